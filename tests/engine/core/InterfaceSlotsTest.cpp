// Interface slots and events, per runtime: the provided implementation serves,
// else the declaring library's default; owned implementations go with the
// services; an event is heard only in the runtime that raised it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Destruction log shared by the Named and LateUser destructors. While it is null, Named goes
// unrecorded, so a test opts in by pointing it at its own vector.
std::vector<std::string>* g_gone = nullptr;

/// An interface whose library gives a default.
class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual std::string greet() const = 0;
  static std::unique_ptr<Greeter> makeDefault(Runtime& rt);
};

class Named final : public Greeter {
 public:
  explicit Named(std::string name) : name_(std::move(name)) {}
  ~Named() override {
    if (g_gone) g_gone->push_back(name_);
  }
  std::string greet() const override { return name_; }

 private:
  std::string name_;
};

// A global outlives each test, so a test that checks this count has to zero it first.
int g_defaultsMade = 0;
std::unique_ptr<Greeter> Greeter::makeDefault(Runtime&) {
  ++g_defaultsMade;
  return std::make_unique<Named>("default");
}

/// An interface without a default: someone must provide it.
class Required {
 public:
  virtual ~Required() = default;
};

TEST(InterfaceSlots, TheProvidedImplementationServesElseTheDefault) {
  g_defaultsMade = 0;
  Runtime rt;
  EXPECT_EQ(rt.provided<Greeter>(), nullptr);
  EXPECT_EQ(rt.use<Greeter>().greet(), "default");
  EXPECT_EQ(rt.provided<Greeter>(), nullptr) << "a default is not a provided implementation";
  // Passed by reference, these stay owned by the test. They are declared after rt and so die
  // before it, which is why the one still serving is withdrawn before the end.
  Named real("real"), other("other");
  rt.provide<Greeter>(real);
  EXPECT_EQ(rt.use<Greeter>().greet(), "real");
  EXPECT_EQ(rt.provided<Greeter>(), &real);
  rt.provide<Greeter>(other);
  EXPECT_EQ(rt.use<Greeter>().greet(), "other") << "a second provide replaces the first";
  rt.withdraw<Greeter>(real);
  EXPECT_EQ(rt.use<Greeter>().greet(), "other") << "withdrawing what no longer serves changes nothing";
  rt.withdraw<Greeter>(other);
  EXPECT_EQ(rt.use<Greeter>().greet(), "default");
  // The default served twice, before the first provide and after the last withdraw, yet the count
  // is 1: the second use got the same object back.
  EXPECT_EQ(g_defaultsMade, 1) << "the default is made once per runtime";
}

TEST(InterfaceSlots, EachRuntimeHasItsOwnSlots) {
  Runtime a;
  Named inA("a");
  a.provide<Greeter>(inA);
  {
    Runtime b;
    EXPECT_EQ(b.use<Greeter>().greet(), "default");
    Named inB("b");
    b.provide<Greeter>(inB);
    EXPECT_EQ(b.use<Greeter>().greet(), "b");
    EXPECT_EQ(a.use<Greeter>().greet(), "a");
    // inB is destroyed before b, so it leaves the slot while both are still alive.
    b.withdraw<Greeter>(inB);
  }
  EXPECT_EQ(a.use<Greeter>().greet(), "a");
  a.withdraw<Greeter>(inA);
}

/// Uses the slot until it goes itself.
struct LateUser : Service {
  Runtime& rt;
  explicit LateUser(Runtime& r) : rt(r) {}
  // Dereferences the log without a null check, so a LateUser may only be destroyed while g_gone is
  // set.
  ~LateUser() override { g_gone->push_back("user sees " + rt.use<Greeter>().greet()); }
};

TEST(InterfaceSlots, OwnedImplementationsGoWithTheServicesNewestFirst) {
  std::vector<std::string> gone;
  g_gone = &gone;
  {
    Runtime rt;
    rt.provide<Greeter>(std::make_unique<Named>("first"));
    Greeter& second = rt.provide<Greeter>(std::make_unique<Named>("second"));
    EXPECT_EQ(gone, std::vector<std::string>{"first"}) << "replaced, so destroyed at once";
    EXPECT_EQ(&rt.use<Greeter>(), &second);
    rt.service<LateUser>();
  }
  // Cleared only after the inner scope has closed, because the runtime's teardown writes the last
  // two entries, and before the vector itself goes away.
  g_gone = nullptr;
  // The user came after the owned implementation, so it goes first and still sees it.
  EXPECT_EQ(gone, (std::vector<std::string>{"first", "user sees second", "second"}));
}

TEST(InterfaceSlots, UsingAnInterfaceNobodyProvidesNamesItAndStops) {
  Runtime rt;
  // The death test runs the call in a child process and matches its error output; the .* leaves
  // room for a qualifier before the type name.
  EXPECT_DEATH(rt.use<Required>(), "nothing provides .*Required and it has no default");
}

struct Scored : Event<int, const std::string&> {};

TEST(RuntimeEvents, ARuntimeHearsOnlyItsOwnEvents) {
  std::vector<std::string> heard;
  Runtime a;
  Runtime b;
  ScopedConnection inA = a.signal<Scored>().connect(
      [&](int n, const std::string& who) { heard.push_back("a: " + who + " " + std::to_string(n)); });
  ScopedConnection inB = b.signal<Scored>().connect(
      [&](int n, const std::string& who) { heard.push_back("b: " + who + " " + std::to_string(n)); });
  a.signal<Scored>().emit(3, "chef");
  b.signal<Scored>().emit(5, "bird");
  // Both runtimes listen for the same event type, so a leak between them would add a third entry
  // such as "b: chef 3".
  EXPECT_EQ(heard, (std::vector<std::string>{"a: chef 3", "b: bird 5"}));
}

TEST(RuntimeEvents, ListenersOutlivingTheirRuntimeAreInert) {
  // Declared outside the block so that it outlives rt; disconnecting it afterwards must do no
  // harm.
  ScopedConnection left;
  {
    Runtime rt;
    left = rt.signal<Scored>().connect([](int, const std::string&) {});
    EXPECT_TRUE(left.connected());
  }
  EXPECT_FALSE(left.connected());
  left.disconnect();
}

}  // namespace
