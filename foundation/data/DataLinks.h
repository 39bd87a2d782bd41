#pragma once
// The links from the stored data to the subsystems built on it: the save
// upload, the recipe catalogue and the sound switches. One set per runtime;
// each link falls back to a small default while nothing is set:
//   uploader: logs that no server client is there and sends nothing;
//   recipes:  an empty catalogue;
//   sound:    does nothing (the flags are stored by the caller anyway).
// Implementers set themselves when they start and clear themselves (set null)
// when they are destroyed; the pointers are not owned. Main thread only.
#include "engine/core/Runtime.h"
#include "foundation/data/RecipeCatalogue.h"
#include "foundation/data/SaveUploader.h"
#include "foundation/data/SoundSwitches.h"

class DataLinks : public engine::Service {
 public:
  /// The links of the current runtime.
  static DataLinks& current() { return engine::Runtime::current().service<DataLinks>(); }

  ISaveUploader& uploader() { return uploader_ ? *uploader_ : defaultUploader_; }
  void setUploader(ISaveUploader* u) { uploader_ = u; }
  RecipeCatalogue& recipes() { return recipes_ ? *recipes_ : defaultRecipes_; }
  void setRecipes(RecipeCatalogue* r) { recipes_ = r; }
  SoundSwitches& sound() { return sound_ ? *sound_ : defaultSound_; }
  void setSound(SoundSwitches* s) { sound_ = s; }

 private:
  struct NoServerUploader final : ISaveUploader {
    void saveDataOnServer() override;
  };
  struct SilentSound final : SoundSwitches {
    void SetSoundEnabled(bool) override {}
    void SetMusicEnabled(bool) override {}
  };

  ISaveUploader* uploader_ = nullptr;
  RecipeCatalogue* recipes_ = nullptr;
  SoundSwitches* sound_ = nullptr;
  NoServerUploader defaultUploader_;
  ListedRecipeCatalogue defaultRecipes_;
  SilentSound defaultSound_;
};
