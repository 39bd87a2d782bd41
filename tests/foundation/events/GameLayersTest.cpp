/*
 * Checks that defining the game's layers gives collider layers fixed indices and sorting layers a
 * fixed back-to-front order. Each test calls define itself, so neither depends on the other having
 * run.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/DrawList.h"
#include "foundation/events/GameLayers.h"

namespace {

TEST(GameLayers, DefinesTheColliderLayersAtTheirIndices) {
  engine::log::Capture cap;
  game_layers::define();
  game_layers::define();  // again: nothing changes, nothing is logged
  EXPECT_EQ(engine::layerFromName("Wall"), 8);
  EXPECT_EQ(engine::layerFromName("Bubble"), 9);
  EXPECT_EQ(engine::layerFromName("TopBound"), 10);
  EXPECT_EQ(engine::layerFromName("UI"), 5);
  EXPECT_EQ(cap.count("Physics:"), 0);
}

TEST(GameLayers, SortingLayersStackBoardArtBelowEffectsBelowCanvases) {
  game_layers::define();
  const char* order[] = {"Background", "Default", "Bubbles", "Effects", "UI", "Overlay"};
  // Compares neighbours only, five pairs for six names; the rest of the order follows from these.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i)
    EXPECT_LT(engine::SortingLayers::value(order[i]), engine::SortingLayers::value(order[i + 1]))
        << order[i] << " below " << order[i + 1];
  // Order alone does not show that a name was registered, so each is looked up too.
  for (const char* name : order) EXPECT_TRUE(engine::SortingLayers::defined(name)) << name;
}

}  // namespace
