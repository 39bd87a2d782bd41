/*
 * Both calls fetch the bridge anew each time, so a bridge set later is picked up.
 */
#include "online/device/AndroidHelper.h"

#include "foundation/data/PPSocialData.h"
#include "online/device/DeviceLinks.h"

void AndroidHelper::copyToClipboard() {
  IPlatformBridge& bridge = DeviceLinks::current().bridge();
  if (!bridge.hasCurrentActivity()) return;
  bridge.setClipboardPlainText(kClipLabel, PPSocialData::getGuestID());
  DisplayToast(kCopiedToast);
}

void AndroidHelper::DisplayToast(const std::string& toast) {
  IPlatformBridge& bridge = DeviceLinks::current().bridge();
  if (!bridge.hasCurrentActivity()) return;
  // The text is captured by copy because a bridge may run the function after this call has
  // returned.
  bridge.runOnUiThread([&bridge, toast] { bridge.toast(toast, 0); });
}
