#include "foundation/data/SaveWarning.h"

#include "engine/os/Toast.h"
#include "engine/store/Store.h"

SaveWarning::SaveWarning(engine::Runtime& rt) {
  // Made first, so the toasts outlive this service at teardown.
  auto& toast = rt.service<engine::os::Toast>();
  auto& store = rt.service<engine::Store>();
  failed_ = store.savingFailed.connect([&toast](const std::string&) { toast.show(kText, kToastSeconds); });
  // A store that opened unable to write has failed before anyone listened.
  if (!store.saving()) toast.show(kText, kToastSeconds);
}
