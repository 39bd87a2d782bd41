// The defaults of the stored data's interface slots, for a runtime where the
// subsystems built on the data have provided nothing.
#include "engine/core/Log.h"
#include "foundation/data/RecipeCatalogue.h"
#include "foundation/data/SaveUploader.h"
#include "foundation/data/SoundSwitches.h"

namespace {

class NoServerUploader final : public ISaveUploader {
 public:
  void saveDataOnServer() override { engine::log::info("Save upload skipped: no server client is linked"); }
};

class SilentSound final : public SoundSwitches {
 public:
  void SetSoundEnabled(bool) override {}
  void SetMusicEnabled(bool) override {}
};

}  // namespace

std::unique_ptr<ISaveUploader> ISaveUploader::makeDefault(engine::Runtime&) {
  return std::make_unique<NoServerUploader>();
}
std::unique_ptr<RecipeCatalogue> RecipeCatalogue::makeDefault(engine::Runtime&) {
  return std::make_unique<ListedRecipeCatalogue>();
}
std::unique_ptr<SoundSwitches> SoundSwitches::makeDefault(engine::Runtime&) { return std::make_unique<SilentSound>(); }
