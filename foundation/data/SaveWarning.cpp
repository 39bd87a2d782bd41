#include "foundation/data/SaveWarning.h"

#include "engine/os/Toast.h"
#include "engine/store/Store.h"

SaveWarning::SaveWarning(engine::Runtime& rt) {
  failed_ = rt.service<engine::Store>().savingFailed.connect(
      [&rt](const std::string&) { rt.service<engine::os::Toast>().show(kText, kToastSeconds); });
}
