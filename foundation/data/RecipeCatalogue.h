#pragma once
// The recipe and cuisine catalogue, as the reward state and the save record
// need it: an interface slot of the runtime (`rt.use<RecipeCatalogue>()`).
// The recipe manager provides it over its assets; ListedRecipeCatalogue is a
// plain list (empty, the slot's default; and the tests' catalogue).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

class RecipeCatalogue {
 public:
  virtual ~RecipeCatalogue() = default;
  /// Names of the unlocked recipes, in catalogue order.
  virtual std::vector<std::string> GetUnlockedRecipeNames() const = 0;
  /// Names of the cuisines whose collection reward is claimed, in catalogue order.
  virtual std::vector<std::string> GetCollectionRewardClaimed() const = 0;
  /// Stores every listed recipe that the catalogue knows as unlocked (flags only:
  /// no event, no upload); never locks one. Unknown names are ignored.
  virtual void UpdateRecipeUnlocks(const std::vector<std::string>& recipeNames) = 0;
  /// Stores every listed cuisine that the catalogue knows as claimed (flag only).
  virtual void UpdateCollectionRewardClaimed(const std::vector<std::string>& cuisineNames) = 0;
  /// The name of the first cuisine holding the recipe, or none.
  virtual std::optional<std::string> cuisineOfRecipe(std::string_view recipeName) const = 0;
  /// The recipe names of a cuisine (FindCuisine); empty for an unknown name.
  virtual std::vector<std::string> recipesOfCuisine(std::string_view cuisineName) const = 0;
  /// Every recipe of the cuisine is unlocked (true for a cuisine without recipes).
  virtual bool isCuisineComplete(std::string_view cuisineName) const;
  /// The slot's default: an empty catalogue.
  static std::unique_ptr<RecipeCatalogue> makeDefault(engine::Runtime& rt);
};

/// A catalogue given as data; unlock state lives in the store (PPRewardData).
class ListedRecipeCatalogue final : public RecipeCatalogue {
 public:
  struct Cuisine {
    std::string name;
    std::vector<std::string> recipes;
  };
  ListedRecipeCatalogue() = default;
  explicit ListedRecipeCatalogue(std::vector<Cuisine> cuisines) : cuisines_(std::move(cuisines)) {}

  std::vector<std::string> GetUnlockedRecipeNames() const override;
  std::vector<std::string> GetCollectionRewardClaimed() const override;
  void UpdateRecipeUnlocks(const std::vector<std::string>& recipeNames) override;
  void UpdateCollectionRewardClaimed(const std::vector<std::string>& cuisineNames) override;
  std::optional<std::string> cuisineOfRecipe(std::string_view recipeName) const override;
  std::vector<std::string> recipesOfCuisine(std::string_view cuisineName) const override;

 private:
  std::vector<Cuisine> cuisines_;
};
