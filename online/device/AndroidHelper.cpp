/*
 * Copies the guest id and shows toasts through the platform bridge, looked up anew in each call.
 */
#include "online/device/AndroidHelper.h"

#include "engine/core/Runtime.h"
#include "foundation/data/PPSocialData.h"
#include "online/device/PlatformBridge.h"

void AndroidHelper::copyToClipboard() {
  IPlatformBridge& bridge = engine::Runtime::current().use<IPlatformBridge>();
  if (!bridge.hasCurrentActivity()) return;
  bridge.setClipboardPlainText(kClipLabel, PPSocialData::getGuestID());
  DisplayToast(kCopiedToast);
}

void AndroidHelper::DisplayToast(const std::string& toast) {
  IPlatformBridge& bridge = engine::Runtime::current().use<IPlatformBridge>();
  if (!bridge.hasCurrentActivity()) return;
  // The text is captured by value because a bridge may run the function after this call returns.
  bridge.runOnUiThread([&bridge, toast] { bridge.toast(toast, 0); });
}
