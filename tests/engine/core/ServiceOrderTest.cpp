// Services are found by type in their own runtime, and go newest first when
// their runtime goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

std::vector<std::string>* g_order = nullptr;

struct Older : Service {
  bool alive = true;
  ~Older() override {
    alive = false;
    g_order->push_back("older");
  }
};

/// Uses the older service until it goes itself (a worker thread would).
struct Newer : Service {
  Older* older;
  explicit Newer(Runtime& rt) : older(&rt.service<Older>()) {}
  ~Newer() override { g_order->push_back(older->alive ? "newer, older still there" : "newer after older"); }
};

TEST(Runtime, ServicesGoNewestFirst) {
  std::vector<std::string> order;
  g_order = &order;
  {
    Runtime rt;
    rt.service<Newer>();
  }
  g_order = nullptr;
  EXPECT_EQ(order, (std::vector<std::string>{"newer, older still there", "older"}));
}

/// Looks itself and the older service up while it goes.
struct Looking : Service {
  Runtime* rt;
  explicit Looking(Runtime& r) : rt(&r) { r.service<Older>(); }
  ~Looking() override {
    g_order->push_back(rt->findService<Looking>() ? "finds itself" : "does not find itself");
    g_order->push_back(rt->findService<Older>() ? "finds the older" : "lost the older");
  }
};

TEST(Runtime, ServicesAreFoundByTypeInTheirOwnRuntime) {
  std::vector<std::string> order;
  g_order = &order;
  {
    Runtime a;
    EXPECT_EQ(a.findService<Older>(), nullptr);
    Older& older = a.service<Older>();
    EXPECT_EQ(a.findService<Older>(), &older);
    EXPECT_EQ(&a.service<Older>(), &older) << "made once";
    EXPECT_EQ(a.findService<Looking>(), nullptr);
    {
      Runtime b;
      EXPECT_EQ(b.findService<Older>(), nullptr) << "another runtime has its own";
      Older& other = b.service<Older>();
      EXPECT_NE(&other, &older);
      EXPECT_EQ(b.findService<Older>(), &other);
    }
    EXPECT_EQ(a.findService<Older>(), &older);
    a.service<Looking>();
    order.clear();
  }
  g_order = nullptr;
  EXPECT_EQ(order, (std::vector<std::string>{"does not find itself", "finds the older", "older"}));
}

}  // namespace
