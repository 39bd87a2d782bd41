// Services go newest first when their runtime goes.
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

}  // namespace
