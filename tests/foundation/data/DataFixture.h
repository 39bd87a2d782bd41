/*
 * Gives the data tests a common setup: a runtime with an uploader, sound switches and a recipe
 * list registered in it before the test body runs. The uploader and sound fakes contact nothing;
 * they note each call, and tests compare the notes afterwards.
 */
#pragma once
// A runtime on a fake clock with the stored-data links replaced by fakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/data/PPSaveData.h"
#include "foundation/data/RecipeCatalogue.h"
#include "foundation/data/SaveUploader.h"
#include "foundation/data/SoundSwitches.h"

/// Records each upload with the game time and the record it would send.
struct FakeUploader final : ISaveUploader {
  engine::Runtime* rt = nullptr;
  std::vector<double> times;
  std::vector<nlohmann::ordered_json> records;
  void saveDataOnServer() override {
    times.push_back(rt->time().time);
    records.push_back(PPSaveData::getSavedData());
  }
  int count() const { return static_cast<int>(times.size()); }
};

struct FakeSound final : SoundSwitches {
  std::vector<std::string> calls;
  void SetSoundEnabled(bool on) override { calls.push_back(on ? "sound on" : "sound off"); }
  void SetMusicEnabled(bool on) override { calls.push_back(on ? "music on" : "music off"); }
};

class DataTest : public ::testing::Test {
 protected:
  // Tests rely on these names: a recipe or cuisine that is not listed here is not stored when a
  // record is applied.
  DataTest() : recipes({{"Italian", {"Pizza", "Pasta"}}, {"Indian", {"Curry"}}, {"Empty", {}}}) {
    // Needed before the first upload, because the fake reads the game time through this pointer.
    uploader.rt = &t.runtime;
    t.runtime.provide<ISaveUploader>(uploader);
    t.runtime.provide<RecipeCatalogue>(recipes);
    t.runtime.provide<SoundSwitches>(sound);
  }

  engine::Store& store() { return engine::prefs(); }
  std::int64_t now() const { return t.clock->unixSeconds(); }

  engine::testing::TestRuntime t;
  FakeUploader uploader;
  FakeSound sound;
  ListedRecipeCatalogue recipes;
};
