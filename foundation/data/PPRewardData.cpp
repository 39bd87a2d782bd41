/*
 * Keeps chest, recipe and cuisine rewards as flags under formatted keys, and the not-read recipes
 * as one text joined by ';'. The operations that raise events write through their PP counterparts
 * first, then signal and request the upload. GetUnlockedChapterRewards and
 * UpdateUnlockedChapterRewards turn chest flags into "chapter:tierNumber" texts and back. Recipe
 * unlocking and the per-cuisine check need the RecipeCatalogue in the current runtime.
 */
#include "foundation/data/PPRewardData.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "foundation/data/DateEncoding.h"
#include "foundation/data/PPChapterData.h"
#include "foundation/data/PlayerPrefsManager.h"
#include "foundation/data/RecipeCatalogue.h"

namespace {

// Fills "{0}" and "{1}" of a key format.
std::string formatKey(std::string_view format, std::string_view a, std::string_view b = {}) {
  std::string out;
  // A single pass over the format, so braces inside an inserted name are not replaced in turn.
  // "RecipeUnlocked{0}" with "Soup" gives "RecipeUnlockedSoup".
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += a;
      // Together with the loop's own step this skips the three characters of the placeholder.
      i += 2;
    } else if (format.compare(i, 3, "{1}") == 0) {
      out += b;
      i += 2;
    } else
      out += format[i];
  }
  return out;
}

using ChapterRewards::ChestTier;

std::string chestKey(int chapter, ChestTier tier) {
  // The key holds the tier's name, while the exported texts hold its number, so renaming a tier
  // loses stored chests and reordering tiers changes what the texts mean.
  return formatKey(PPRewardData::chapterRewardKey, std::to_string(chapter), EnumName(tier));
}
std::string recipeKey(std::string_view name) { return formatKey(PPRewardData::recipeUnlockKey, name); }
std::string cuisineKey(std::string_view name) { return formatKey(PPRewardData::CuisineRewardReceived, name); }

bool flag(const std::string& key) { return engine::prefs().getInt(key) == 1; }
void setFlag(const std::string& key, bool on) { engine::prefs().setInt(key, on ? 1 : 0); }

// The stored not-read list split at ';' ("" gives one empty entry).
std::vector<std::string> notReadEntries() {
  const std::string stored = engine::prefs().getString(PPRewardData::recipeReadKey);
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t sep = stored.find(';', start);
    // For the last entry sep is npos, and substr cuts the oversized length at the end of the text.
    // ";A;B" gives "", "A" and "B".
    out.push_back(stored.substr(start, sep - start));
    if (sep == std::string::npos) break;
    start = sep + 1;
  }
  return out;
}

}  // namespace

void PPRewardData::SetChestTierOpened(int chapter, ChestTier tier, bool status) {
  // Stored before the signal, so a listener that asks GetChestTierOpened gets the new state.
  SetChapterRewardPP(chapter, tier, status);
  if (status) RewardChestOpened(chapter, std::string(EnumName(tier)));
  PlayerPrefsManager::requestUpload();
}
bool PPRewardData::GetChestTierOpened(int chapter, ChestTier tier) { return flag(chestKey(chapter, tier)); }
void PPRewardData::SetChapterRewardPP(int chapter, ChestTier tier, bool status) {
  setFlag(chestKey(chapter, tier), status);
}

void PPRewardData::SetRecipeUnlock(const std::string& name, bool status) {
  SetRecipeUnlockPP(name, status);
  // Clearing the flag ends here: the name stays in the not-read list if it was there, and no
  // upload is requested.
  if (!status) return;
  // Done before RecipeUnlocked so its listeners find the recipe both unlocked and not read;
  // onNotReadChanged is therefore raised first.
  SetRecipeNotRead(name, true);
  RecipeUnlocked(name);
  auto& recipes = engine::Runtime::current().use<RecipeCatalogue>();
  if (auto cuisine = recipes.cuisineOfRecipe(name); cuisine && recipes.isCuisineComplete(*cuisine))
    CollectionCompleted(*cuisine);
  PlayerPrefsManager::requestUpload();
}
bool PPRewardData::GetRecipeUnlock(std::string_view name) { return flag(recipeKey(name)); }
void PPRewardData::SetRecipeUnlockPP(std::string_view name, bool status) { setFlag(recipeKey(name), status); }

void PPRewardData::SetRecipeNotRead(const std::string& name, bool value) {
  // A ';' would split the name into two entries at the next read, and an empty name would match
  // the empty entry that leads the list.
  if (name.empty() || name.find(';') != std::string::npos) {
    engine::log::warn("Rewards: recipe name \"{}\" cannot stand in the not-read list", engine::log::escaped(name, 80));
    return;
  }
  auto entries = notReadEntries();
  auto it = std::find(entries.begin(), entries.end(), name);
  // Adding a listed name or removing an absent one leaves the entries alone, yet the text is still
  // written and the signal raised.
  if (!value && it != entries.end()) entries.erase(it);
  if (value && it == entries.end()) entries.push_back(name);
  std::string joined;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The leading empty entry survives the join: "" and "A" become ";A", and removing "A" brings
    // back "".
    if (i) joined += ';';
    joined += entries[i];
  }
  engine::prefs().setString(recipeReadKey, joined);
  onNotReadChanged();
}

bool PPRewardData::GetRecipeNotRead(std::string_view name) {
  // The empty leading entry would otherwise make this true for an empty name.
  if (name.empty()) return false;
  auto entries = notReadEntries();
  return std::find(entries.begin(), entries.end(), name) != entries.end();
}

bool PPRewardData::GetCuisineNotRead(std::string_view cuisineName) {
  auto recipes = engine::Runtime::current().use<RecipeCatalogue>().recipesOfCuisine(cuisineName);
  // False for a cuisine with no recipes.
  return std::any_of(recipes.begin(), recipes.end(), [](const std::string& r) { return GetRecipeNotRead(r); });
}

// The empty leading entry is counted too: "" has one entry and gives false, ";A" has two and gives
// true.
bool PPRewardData::GetAnyRecipeNotRead() { return notReadEntries().size() > 1; }

void PPRewardData::setCuisineRewardReceived(std::string_view name, bool status) {
  setCuisineRewardReceivedPP(name, status);
  PlayerPrefsManager::requestUpload();
  // Raised for a cleared flag as well, so listeners have to read the state themselves.
  onCuisineRewardReceived();
}
bool PPRewardData::getCuisineRewardReceived(std::string_view name) { return flag(cuisineKey(name)); }
void PPRewardData::setCuisineRewardReceivedPP(std::string_view name, bool status) { setFlag(cuisineKey(name), status); }

engine::Json PPRewardData::GetUnlockedChapterRewards() {
  auto out = engine::Json::array();
  // A stored count of 0 or less leaves the loop unentered and gives an empty array.
  const int chapters = std::min(PPChapterData::GetChapterCount(), maxChapters);
  for (int c = 1; c <= chapters; ++c)
    for (int i = 0; i < EnumInfo<ChestTier>::count; ++i)
      if (GetChestTierOpened(c, static_cast<ChestTier>(i))) out.push_back(std::to_string(c) + ":" + std::to_string(i));
  return out;
}

int PPRewardData::UpdateUnlockedChapterRewards(const std::vector<std::string>& entries) {
  int stored = 0;
  std::size_t refused = 0;
  const std::string* firstRefused = nullptr;
  for (const std::string& e : entries) {
    // "3:2" splits into chapter 3 and tier number 2; with no ':' both numbers stay empty and the
    // entry is refused below.
    const std::size_t sep = e.find(':');
    std::optional<std::int64_t> chapter, tierNumber;
    if (sep != std::string::npos) {
      chapter = DateEncoding::parseInteger(std::string_view(e).substr(0, sep));
      tierNumber = DateEncoding::parseInteger(std::string_view(e).substr(sep + 1));
    }
    const auto tier = tierNumber ? EnumFromInt<ChestTier>(*tierNumber) : std::nullopt;
    // The empty checks come before the values are read, and the upper bound keeps the cast to int
    // below from changing the chapter number.
    if (!chapter || !tier || *chapter < 1 || *chapter > std::numeric_limits<int>::max()) {
      // Points into the caller's list, which outlives its use in the log line.
      if (!firstRefused) firstRefused = &e;
      ++refused;
      continue;
    }
    // The PP form raises no RewardChestOpened and requests no upload for these entries. A repeated
    // entry is stored and counted again.
    SetChapterRewardPP(static_cast<int>(*chapter), *tier, true);
    ++stored;
  }
  // One line for the whole list, however many entries it refuses.
  if (firstRefused)
    engine::log::warn(
        "Rewards: skipped {} of {} chapter rewards (expected chapter:tier with chapter >= 1, tier 0-2); the first: "
        "\"{}\"",
        refused, entries.size(), engine::log::escaped(*firstRefused, 80));
  return stored;
}
