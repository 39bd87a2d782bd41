// Component lookups by type answer what dynamic_cast answers, whatever the
// concrete type, the base asked for, where that base sits in the object, and
// however many types share the remembered answers.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/FrameDriver.h"

using namespace engine;

namespace {

struct Shape : Component {};
struct Round : Shape {};
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
/// The interface after Component, and before it: the base's offset from the
/// Component is positive in one and negative in the other.
struct TaggedAfter : Component, Tagged {};
struct TaggedBefore : Tagged, Component {};
struct Unrelated : Component {};

/// Many concrete types, so that lookups collide in any table of answers.
template <int N>
struct Numbered : Round {};

template <int... N>
void addNumbered(GameObject& g, std::integer_sequence<int, N...>) {
  (g.addComponent<Numbered<N>>(), ...);
}

template <class T>
void expectLookupsAsCasts(const GameObject& g, const char* what) {
  std::vector<T*> cast;
  for (auto& c : g.components())
    if (auto* t = dynamic_cast<T*>(c.get())) cast.push_back(t);
  EXPECT_EQ(g.getComponents<T>(), cast) << what;
  EXPECT_EQ(g.getComponent<T>(), cast.empty() ? nullptr : cast.front()) << what;
}

TEST(ComponentLookup, AnswersAsDynamicCastForEveryTypeAndBase) {
  engine::testing::TestRuntime t;
  GameObject& g = t.runtime.createObject("g");
  g.addComponent<TaggedAfter>().tag = 1;
  g.addComponent<TaggedBefore>().tag = 2;
  g.addComponent<Unrelated>();
  addNumbered(g, std::make_integer_sequence<int, 300>{});
  g.addComponent<Shape>();
  // Twice: the first pass fills the remembered answers, the second reads them.
  for (int pass = 0; pass < 2; ++pass) {
    expectLookupsAsCasts<Component>(g, "Component");
    expectLookupsAsCasts<Shape>(g, "Shape");
    expectLookupsAsCasts<Round>(g, "Round");
    expectLookupsAsCasts<Tagged>(g, "Tagged");
    expectLookupsAsCasts<TaggedAfter>(g, "TaggedAfter");
    expectLookupsAsCasts<TaggedBefore>(g, "TaggedBefore");
    expectLookupsAsCasts<Unrelated>(g, "Unrelated");
    expectLookupsAsCasts<Numbered<150>>(g, "Numbered<150>");
  }
  std::vector<int> tags;
  for (Tagged* tg : g.getComponents<Tagged>()) tags.push_back(tg->tag);
  EXPECT_EQ(tags, (std::vector<int>{1, 2}));
  EXPECT_EQ(g.getComponents<Shape>().size(), 301u);
}

TEST(ComponentLookup, DestroyedComponentsAreNotFound) {
  engine::testing::TestRuntime t;
  GameObject& g = t.runtime.createObject("g");
  auto& first = g.addComponent<Round>();
  auto& second = g.addComponent<Round>();
  EXPECT_EQ(g.getComponent<Shape>(), &first);
  t.runtime.destroy(first);
  t.driver.step();
  EXPECT_EQ(g.getComponent<Shape>(), &second);
  EXPECT_EQ(g.getComponents<Round>().size(), 1u);
}

}  // namespace
