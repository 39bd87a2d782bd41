#include "foundation/data/SaveWarning.h"

#include "engine/os/Toast.h"
#include "engine/store/Store.h"

SaveWarning::SaveWarning(engine::Runtime& rt) {
  // Made first, so the toasts outlive this service at teardown.
  auto& toast = rt.service<engine::os::Toast>();
  failed_ = rt.service<engine::Store>().savingFailed.connect(
      [&toast](const std::string&) { toast.show(kText, kToastSeconds); });
}
