#pragma once
// The popup layouts of the foundation, registered with the runtime's
// resources: "Popups/AlertPopup", "Popups/ConfirmationPopup",
// "Popups/SettingsPopup".
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

class AlertPopup;

void registerFoundationLayouts(engine::Runtime& rt);

/// Builds the alert's layout on `root` (what "Popups/AlertPopup" makes), for
/// other paths that show an alert of their own.
AlertPopup& buildAlertLayout(engine::GameObject& root);
