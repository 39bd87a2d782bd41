// Feeds arbitrary bytes, read as JSON, to the save-record parser and apply path
// on an in-memory store. Beyond "no crash, no sanitizer report" it checks that
// an applied record is a fixed point: building, applying and building again
// gives the same record.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "foundation/data/DateEncoding.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPRewardData.h"
#include "foundation/data/PPSaveData.h"
#include "foundation/data/RecipeCatalogue.h"
#include "foundation/data/SDIUpdatedSaveData.h"
#include "foundation/data/SaveUploader.h"

namespace {

struct NoUpload final : ISaveUploader {
  void saveDataOnServer() override {}
};

struct World {
  engine::Runtime runtime{std::make_unique<engine::FakeWallClock>()};
  NoUpload uploader;
  ListedRecipeCatalogue recipes{{{"Italian", {"Pizza", "Pasta"}}, {"Indian", {"Curry"}}}};
  World() {
    spdlog::set_level(spdlog::level::off);
    runtime.provide<ISaveUploader>(uploader);
    runtime.provide<RecipeCatalogue>(recipes);
  }
};

World& world() {
  static World w;
  return w;
}

[[noreturn]] void fail(const char* what) {
  fprintf(stderr, "fuzz_save_record: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  world();
  auto& store = engine::prefs();
  store.deleteAll();
  PPLevelData::setNextLevel(5);
  PPLevelData::setGoldenPinStatusForLevel(2);

  const auto value = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    // Not JSON: still exercise the text readers on the raw bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)DateEncoding::decodeNextLifeTime(text);
    (void)DateEncoding::parseLocalDateTime(text, std::chrono::seconds{3600});
    PPRewardData::UpdateUnlockedChapterRewards({text});
    return 0;
  }

  const auto before = store.keys();
  const bool parsed = SDIUpdatedSaveData::parse(value).has_value();
  const bool applied = PPSaveData::updateSavedData(nlohmann::json{{"data", value}});
  if (parsed != applied) fail("parse and apply disagree");
  if (!applied) {
    if (store.keys() != before) fail("a rejected record changed the store");
    (void)PPSaveData::updateSavedData(value);  // the input as a whole reply
    return 0;
  }

  const auto first = PPSaveData::getSavedData();
  if (!PPSaveData::updateSavedData(nlohmann::json{{"data", nlohmann::json(first)}}))
    fail("a built record was rejected");
  if (PPSaveData::getSavedData() != first) fail("build, apply, build is not stable");
  return 0;
}
