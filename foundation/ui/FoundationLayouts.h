#pragma once
// The popup layouts of the foundation, registered with the runtime's
// resources: "Popups/AlertPopup", "Popups/ConfirmationPopup",
// "Popups/SettingsPopup".
#include "engine/core/Runtime.h"

void registerFoundationLayouts(engine::Runtime& rt);
