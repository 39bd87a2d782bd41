/*
 * Answers recipe and cuisine questions by walking a fixed list of cuisines, while the unlocked and
 * claimed flags themselves stay in PPRewardData. Queries and updates both loop over the catalogue,
 * so results follow its order and names it does not list have no effect.
 */
#include "foundation/data/RecipeCatalogue.h"

#include <algorithm>

#include "foundation/data/PPRewardData.h"

// Works through the virtual recipesOfCuisine, so it serves other catalogues too. An unknown
// cuisine yields an empty list there and so also counts as complete.
bool RecipeCatalogue::isCuisineComplete(std::string_view cuisineName) const {
  auto recipes = recipesOfCuisine(cuisineName);
  return std::all_of(recipes.begin(), recipes.end(),
                     [](const std::string& r) { return PPRewardData::GetRecipeUnlock(r); });
}

// A recipe listed under two cuisines appears twice in the result once it is unlocked.
std::vector<std::string> ListedRecipeCatalogue::GetUnlockedRecipeNames() const {
  std::vector<std::string> out;
  for (auto& c : cuisines_)
    for (auto& r : c.recipes)
      if (PPRewardData::GetRecipeUnlock(r)) out.push_back(r);
  return out;
}

std::vector<std::string> ListedRecipeCatalogue::GetCollectionRewardClaimed() const {
  std::vector<std::string> out;
  for (auto& c : cuisines_)
    if (PPRewardData::getCuisineRewardReceived(c.name)) out.push_back(c.name);
  return out;
}

// Absence from the list changes nothing: a recipe already unlocked stays so. Repeated names do no
// harm, as the search stops at the first match.
void ListedRecipeCatalogue::UpdateRecipeUnlocks(const std::vector<std::string>& names) {
  for (auto& c : cuisines_)
    for (auto& r : c.recipes)
      if (std::find(names.begin(), names.end(), r) != names.end()) PPRewardData::SetRecipeUnlockPP(r, true);
}

void ListedRecipeCatalogue::UpdateCollectionRewardClaimed(const std::vector<std::string>& names) {
  for (auto& c : cuisines_)
    if (std::find(names.begin(), names.end(), c.name) != names.end())
      PPRewardData::setCuisineRewardReceivedPP(c.name, true);
}

std::optional<std::string> ListedRecipeCatalogue::cuisineOfRecipe(std::string_view recipe) const {
  for (auto& c : cuisines_)
    if (std::find(c.recipes.begin(), c.recipes.end(), recipe) != c.recipes.end()) return c.name;
  return std::nullopt;
}

std::vector<std::string> ListedRecipeCatalogue::recipesOfCuisine(std::string_view cuisine) const {
  for (auto& c : cuisines_)
    if (c.name == cuisine) return c.recipes;
  return {};
}
