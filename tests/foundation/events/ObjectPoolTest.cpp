/*
 * Checks ObjectPool's life cycle of creating, handing out, taking back and resetting instances,
 * and the number of random draws ListShuffle makes. Instances carry a PooledObject that leads back
 * to their pool, and several tests look at what happens when that link, the parent or a handle no
 * longer fits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/FrameDriver.h"
#include "foundation/events/ListShuffle.h"
#include "foundation/events/ObjectPool.h"

namespace {

struct Pool : ::testing::Test {
  engine::testing::TestRuntime t;
  // Leaves the pool uninitialized, so a test can call Initialize() itself or let GetObject()
  // create instances on demand.
  ObjectPool& makePool(const char* name, int initial) {
    auto& p = t.runtime.createObject(name).addComponent<ObjectPool>();
    p.templateObject = {std::string(name) + "Item", [](engine::GameObject&) {}};
    p.InitialSize = initial;
    return p;
  }
};

TEST_F(Pool, GrowsWithoutBoundAndReusesLastInFirstOut) {
  auto& pool = makePool("pool", 0);
  pool.Initialize();
  auto* a = pool.GetObject();
  auto* b = pool.GetObject();
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.created(), 2);
  // Returned as a then b, so b comes out first, and created() stays at 2 because both are reused.
  pool.ReturnObject(a);
  pool.ReturnObject(b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.GetObject(), b);
  EXPECT_EQ(pool.GetObject(), a);
  EXPECT_EQ(pool.created(), 2);
  EXPECT_TRUE(a->activeSelf());
  // The template's function adds nothing, so this component comes from the pool.
  EXPECT_EQ(a->getComponent<PooledObject>()->Pool, &pool);
}

TEST_F(Pool, InitializeCreatesInactiveInstancesUnderThePool) {
  auto& pool = makePool("pool", 3);
  pool.Initialize();
  EXPECT_EQ(pool.available(), 3u);
  EXPECT_EQ(pool.gameObject().childCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(pool.gameObject().child(i)->activeSelf());
  // A negative size counts as zero: no instances and no failure.
  auto& none = makePool("empty", -2);
  none.Initialize();
  EXPECT_EQ(none.available(), 0u);
}

struct Part : engine::Component {
  engine::Ref<engine::Component> sibling;  // made by the template, between its own parts
};

TEST_F(Pool, AHandleToAnInstanceReadsEmptyOnceItIsBackAndWhenItComesOutAgain) {
  auto& pool = t.runtime.createObject("pool").addComponent<ObjectPool>();
  pool.templateObject = {"item", [](engine::GameObject& g) {
                           auto& a = g.addComponent<Part>();
                           a.sibling = &g.addComponent<Part>();
                         }};
  engine::GameObject* obj = pool.GetObject();
  Part* part = obj->getComponent<Part>();
  // These handles belong to this one outing. The pool later hands out the same address, so
  // comparing raw pointers could not tell the two uses apart.
  const engine::Ref<engine::GameObject> held(obj);
  const engine::Ref<Part> heldPart(part);
  pool.ReturnObject(obj);
  EXPECT_FALSE(held);
  EXPECT_FALSE(heldPart);
  ASSERT_EQ(pool.GetObject(), obj) << "out again, as something else";
  EXPECT_FALSE(held) << "still empty: it is not what the handle was taken to";
  EXPECT_FALSE(heldPart);
  // This reference was taken while the template was building the object, before it was first
  // handed out, so a return does not empty it.
  EXPECT_TRUE(part->sibling) << "the template's own references survive the round trip";
  pool.ReturnObject(obj);
  pool.ReturnObject(obj);
  EXPECT_EQ(pool.available(), 1u) << "a second return changes nothing";
  EXPECT_TRUE(part->sibling);
}

TEST_F(Pool, DoubleReturnPushesOnce) {
  auto& pool = makePool("pool", 0);
  auto* a = pool.GetObject();
  pool.ReturnObject(a);
  // A second entry for the same object would let two later callers receive one instance.
  pool.ReturnObject(a);
  EXPECT_EQ(pool.available(), 1u);
}

TEST_F(Pool, ResetTakesBackOnlyOwnActiveInstancesStillUnderThePool) {
  auto& pool = makePool("pool", 0);
  auto& other = makePool("other", 0);
  auto* under = pool.GetObject();
  auto* movedOut = pool.GetObject();
  // Still active and still made by this pool, but no longer below it, so Reset() leaves it with
  // whoever moved it.
  movedOut->setParent(nullptr);
  auto* foreign = other.GetObject();
  // Being below the pool is not enough either: Reset() skips this one, and it goes back to neither
  // pool.
  foreign->setParent(under);  // another pool's instance nested in ours
  pool.Reset();
  EXPECT_FALSE(under->activeSelf());
  EXPECT_TRUE(movedOut->activeSelf());
  EXPECT_EQ(pool.available(), 1u);
  EXPECT_EQ(other.available(), 0u);
}

TEST_F(Pool, AnInstanceThatOutlivesItsPoolIsDestroyedWhenGivenBack) {
  auto& pool = makePool("pool", 0);
  engine::Ref<engine::GameObject> kept = pool.GetObject();
  engine::Ref<engine::GameObject> returned = pool.GetObject();
  kept->setParent(nullptr);  // moved out: survives the pool
  auto* pooled = kept->getComponent<PooledObject>();
  t.runtime.destroy(pool.gameObject());
  // Destruction takes effect when the frame is stepped, so the handles are checked after it.
  t.driver.step();
  ASSERT_TRUE(kept);
  EXPECT_FALSE(returned) << "instances under the pool go with it";
  EXPECT_FALSE(pooled->Pool);
  // With its pool gone there is nowhere to return to, so the instance destroys itself.
  pooled->ReturnToPool();
  t.driver.step();
  EXPECT_FALSE(kept);
}

TEST_F(Pool, ReturnToPoolGivesTheInstanceBackWhileThePoolLives) {
  auto& pool = makePool("pool", 0);
  auto* a = pool.GetObject();
  a->getComponent<PooledObject>()->ReturnToPool();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.available(), 1u);
}

struct CountingRng : ListShuffle::Random {
  int draws = 0;
  int Next(int n) override {
    ++draws;
    return n - 1;  // identity swaps keep the list readable
  }
};

TEST(ListShuffle, DrawsExactlyNMinusOneNumbers) {
  struct Case {
    std::size_t n;
    int draws;
  };
  // The last remaining element has no choice left, so 5 elements need 4 draws. Size 0 matters
  // because an unsigned size minus one would wrap around.
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 4}}) {
    auto rng = std::make_unique<CountingRng>();
    // ListShuffle owns the generator after SetRng, so the count must be read before the next
    // SetRng replaces it.
    auto* raw = rng.get();
    ListShuffle::SetRng(std::move(rng));
    std::vector<int> v(c.n, 7);
    ListShuffle::Shuffle(v);
    EXPECT_EQ(raw->draws, c.draws) << "n=" << c.n;
  }
  // Removes the counting generator so it does not reach other tests; Shuffle must still work after
  // a null, as the next test uses it without setting one.
  ListShuffle::SetRng(nullptr);
}

TEST(ListShuffle, KeepsTheElements) {
  std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7};
  ListShuffle::Shuffle(v);
  // The shuffled order is not predictable, so sorting first checks that nothing was lost or
  // doubled.
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
