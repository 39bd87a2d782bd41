#pragma once
// The popup layouts of the foundation, registered with PopupLayouts:
// "Popups/AlertPopup", "Popups/ConfirmationPopup", "Popups/SettingsPopup".
void registerFoundationLayouts();
