/*
 * Builds small object trees in a Runtime, steps it frame by frame and compares which component
 * hooks ran, in what order, with the exact expected sequence. Most tests attach components that
 * either append each hook to a string journal or run a lambda from it, then act on the tree and
 * step the frame driver again. Creation and activation hooks run inside the call that causes them,
 * while start, update and requested destruction need a step. The journal is therefore often
 * cleared between the setup and the act under test, so that setup hooks stay out of the
 * comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/testing/FrameDriver.h"

using namespace engine;

namespace {

/// Writes every hook it receives into a shared journal as "<name>.<hook>".
class Recorder : public Component {
 public:
  // The journal is kept by reference, so it must outlive the component, including hooks that run
  // at shutdown. An empty tag makes the entries use name(), as in "a.awake"; a tag tells two
  // recorders on one object apart.
  explicit Recorder(std::vector<std::string>& journal, std::string tag = {}) : j_(journal), tag_(std::move(tag)) {}
  int updates = 0;

 protected:
  void awake() override { log("awake"); }
  void onEnable() override { log("enable"); }
  void start() override { log("start"); }
  void update(float) override {
    // Counted even while recordUpdates is off, so a test can check the number of updates and still
    // find the last other hook at the back of the journal.
    ++updates;
    if (recordUpdates) log("update");
  }
  void onDisable() override { log("disable"); }
  void onDestroy() override { log("destroy"); }
  void onApplicationPause(bool p) override { log(p ? "pause" : "resume"); }
  void onApplicationQuit() override { log("quit"); }

 public:
  bool recordUpdates = false;

 private:
  void log(const char* hook) { j_.push_back((tag_.empty() ? name() : tag_) + "." + hook); }
  std::vector<std::string>& j_;
  std::string tag_;
};

/// Runs the given functions from its hooks.
class Hooks : public Component {
 public:
  // An empty function is skipped. The lambdas usually capture test locals by reference, so those
  // must live as long as the hook can still run; for onDestroyFn that can be as late as the
  // runtime's shutdown.
  std::function<void(Hooks&)> onStart, onUpdate, onDestroyFn;
  int starts = 0, updates = 0;

 protected:
  void start() override {
    // Counted before the callback, so the callback already sees the current call in the number.
    ++starts;
    if (onStart) onStart(*this);
  }
  void update(float) override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void onDestroy() override {
    if (onDestroyFn) onDestroyFn(*this);
  }
};

struct Lifecycle : ::testing::Test {
  std::vector<std::string> j;  // outlives the runtime: shutdown hooks still write to it
  engine::testing::TestRuntime t;
  // Refers into t, so it has to stay declared after it.
  Runtime& rt = t.runtime;
};

TEST_F(Lifecycle, HooksRunInContractOrder) {
  auto& obj = rt.createObject("a");
  auto& r = obj.addComponent<Recorder>(j);
  r.recordUpdates = true;
  EXPECT_EQ(j, (std::vector<std::string>{"a.awake", "a.enable"}));
  t.driver.step();
  t.driver.step();
  // This only requests the destruction. The third step still updates the object and then disables
  // and destroys it, which is why three updates come before "a.disable" although only two steps
  // precede the request.
  rt.destroy(obj);
  EXPECT_EQ(j.back(), "a.update");  // destruction waits for the end of the frame
  t.driver.step();
  EXPECT_EQ(j, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.update", "a.update",
                                         "a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, DeactivationCascadesChildrenFirstAndActivationParentsFirst) {
  auto& p = rt.createObject("p");
  p.addComponent<Recorder>(j);
  auto& c = rt.createObject("c", &p);
  c.addComponent<Recorder>(j);
  j.clear();
  // Only the parent is switched, yet the child's recorder hears of it too. The child goes first,
  // so its onDisable still runs before the parent's.
  p.setActive(false);
  EXPECT_EQ(j, (std::vector<std::string>{"c.disable", "p.disable"}));
  j.clear();
  p.setActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"p.enable", "c.enable"}));
}

TEST_F(Lifecycle, AwakeWaitsForFirstActivation) {
  auto& p = rt.createObject("p");
  p.setActive(false);
  // The child is never deactivated itself; the inactive parent alone holds back its awake, even
  // across a whole frame.
  auto& c = rt.createObject("c", &p);
  c.addComponent<Recorder>(j);
  EXPECT_TRUE(j.empty());
  t.driver.step();
  EXPECT_TRUE(j.empty());
  p.setActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c.awake", "c.enable"}));
  // Activation ran awake and enable at once, inside setActive(), but start still takes a step.
  t.driver.step();
  EXPECT_EQ(j.back(), "c.start");
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  struct Spawner : Component {
    std::vector<std::string>* j;
    bool done = false;
    void update(float) override {
      if (done) return;
      // Set before spawning, so the second step does not create another object and add its hooks
      // to the journal.
      done = true;
      auto& r = runtime().createObject("late").addComponent<Recorder>(*j);
      // Awake and enable have already run inside addComponent(). Setting the flag afterwards is
      // still in time, because the new component gets no update during this pass.
      r.recordUpdates = true;
    }
  };
  auto& s = rt.createObject("s").addComponent<Spawner>();
  s.j = &j;
  t.driver.step();
  EXPECT_EQ(j, (std::vector<std::string>{"late.awake", "late.enable"}));
  t.driver.step();
  EXPECT_EQ(j, (std::vector<std::string>{"late.awake", "late.enable", "late.start", "late.update"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringStartIsNotUpdatedInThatFrame) {
  auto& a = rt.createObject("a").addComponent<Hooks>();
  Hooks* made = nullptr;
  // Assigned after addComponent(), which works because start waits for the first step. The new
  // component comes into being while that frame is still starting others, before its updates.
  a.onStart = [&](Hooks&) { made = &rt.createObject("b").addComponent<Hooks>(); };
  t.driver.step();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->updates, 0);
  t.driver.step();
  EXPECT_EQ(made->starts, 1);
  EXPECT_EQ(made->updates, 1);
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateButKeepsItsObjectActive) {
  auto& r = rt.createObject("a").addComponent<Recorder>(j);
  t.driver.step();
  r.setEnabled(false);
  t.driver.stepFrames(3);
  // The one update is from the step before the disabling; the three frames after it add none.
  // Enabling again brings the count to 2 with the next step.
  EXPECT_EQ(r.updates, 1);
  EXPECT_EQ(j.back(), "a.disable");
  r.setEnabled(true);
  t.driver.step();
  EXPECT_EQ(r.updates, 2);
}

// The update pass keeps its list of components between frames: every change
// of the tree, of an object's activity or of a component's enabled state made
// after frames have run shows in the next frame's updates.
TEST_F(Lifecycle, UpdatesFollowEveryChangeOfTheTreeFromTheNextFrame) {
  struct Scene {
    // These point into a runtime built anew for each case, so a change made by one case cannot
    // affect the next.
    GameObject *a, *b, *c, *hidden;
    Recorder *rb, *rc, *off;
  };
  struct Case {
    const char* what;
    std::function<void(Runtime&, Scene&, std::vector<std::string>&)> change;
    std::vector<std::string> updates;  // the next frame's, in order
  };
  // The unchanged order is a, c, b: an object comes before its children, and a whole subtree
  // before the next sibling. "off" and "hidden" are missing because they begin disabled or
  // inactive. Deactivating or destroying a therefore takes c along and leaves only b, while moving
  // c to the root puts it after b.
  const Case cases[] = {
      {"nothing", [](Runtime&, Scene&, auto&) {}, {"a", "c", "b"}},
      {"component disabled", [](Runtime&, Scene& s, auto&) { s.rc->setEnabled(false); }, {"a", "b"}},
      {"component enabled", [](Runtime&, Scene& s, auto&) { s.off->setEnabled(true); }, {"a", "c", "b", "off"}},
      {"object deactivated", [](Runtime&, Scene& s, auto&) { s.a->setActive(false); }, {"b"}},
      {"object activated", [](Runtime&, Scene& s, auto&) { s.hidden->setActive(true); }, {"a", "c", "b", "hidden"}},
      {"sibling order", [](Runtime&, Scene& s, auto&) { s.b->setAsFirstSibling(); }, {"b", "a", "c"}},
      {"moved under an inactive parent", [](Runtime&, Scene& s, auto&) { s.c->setParent(s.hidden); }, {"a", "b"}},
      {"moved to the end", [](Runtime&, Scene& s, auto&) { s.c->setParent(nullptr); }, {"a", "b", "c"}},
      {"component destroyed", [](Runtime& scene, Scene& s, auto&) { scene.destroy(*s.rb); }, {"a", "c"}},
      {"object destroyed", [](Runtime& scene, Scene& s, auto&) { scene.destroy(*s.a); }, {"b"}},
      {"component added",
       [](Runtime&, Scene& s, std::vector<std::string>& journal) {
         s.b->addComponent<Recorder>(journal, "added").recordUpdates = true;
       },
       {"a", "c", "b", "added"}},
      {"object created",
       [](Runtime& scene, Scene&, std::vector<std::string>& journal) {
         scene.createObject("d").addComponent<Recorder>(journal).recordUpdates = true;
       },
       {"a", "c", "b", "d"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> journal;
    engine::testing::TestRuntime run;
    Runtime& r = run.runtime;
    Scene s;
    s.a = &r.createObject("a");
    // Made before b on purpose: the expected order a, c, b then shows that updates follow the
    // tree. Were b updated by age it would also come last, but the sibling and parent changes in
    // the table tell the two apart.
    s.c = &r.createObject("c", s.a);
    s.b = &r.createObject("b");
    s.hidden = &r.createObject("hidden");
    s.hidden->setActive(false);
    Recorder* ra = &s.a->addComponent<Recorder>(journal);
    s.rb = &s.b->addComponent<Recorder>(journal);
    s.rc = &s.c->addComponent<Recorder>(journal);
    s.off = &s.b->addComponent<Recorder>(journal, "off");
    s.off->setEnabled(false);
    Recorder* rh = &s.hidden->addComponent<Recorder>(journal);
    // Turned on for the disabled and the inactive recorder as well, so an update that wrongly
    // reaches them would show in the journal.
    for (Recorder* rec : {ra, s.rb, s.rc, s.off, rh}) rec->recordUpdates = true;
    // Lets every active component start and the list of components settle before the change, so
    // the case tests a change to an existing list and not its first build.
    run.driver.stepFrames(3);
    c.change(r, s, journal);
    run.driver.step();  // starts what was added; destruction happens at its end
    // Drops the setup and the frame right after the change, where start, disable and destroy
    // entries mix with updates. Only the next frame is compared.
    journal.clear();
    run.driver.step();
    std::vector<std::string> updated;
    const std::string suffix = ".update";
    // Keeps the entries that end in ".update" and cuts that ending off, so "a.update" becomes "a"
    // and hooks such as "late.start" are passed over.
    for (const std::string& e : journal)
      if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
        updated.push_back(e.substr(0, e.size() - suffix.size()));
    EXPECT_EQ(updated, c.updates) << c.what;
    r.shutdown();
  }
}

// An update that changes what comes after it in the same pass: what it
// disables or deactivates is not updated, what it destroys still is (the
// destruction waits for the end of the frame), what it creates is not yet.
TEST_F(Lifecycle, AnUpdateChangingLaterComponentsActsOnTheSamePass) {
  struct Case {
    const char* what;
    std::function<void(Runtime&, GameObject& later, Recorder& laterRecorder)> change;
    std::vector<std::string> updates;
  };
  // In each case "first" makes the change from its own update, with "later" still to come in the
  // pass. Destroying it leaves "later" in the expected list, followed by disable and destroy
  // entries that the filter below drops.
  const Case cases[] = {
      {"disables it", [](Runtime&, GameObject&, Recorder& r) { r.setEnabled(false); }, {"first"}},
      {"deactivates it", [](Runtime&, GameObject& g, Recorder&) { g.setActive(false); }, {"first"}},
      {"destroys it", [](Runtime& scene, GameObject& g, Recorder&) { scene.destroy(g); }, {"first", "later"}},
      {"adds beside it",
       [this](Runtime& scene, GameObject&, Recorder&) {
         scene.createObject("new").addComponent<Recorder>(j).recordUpdates = true;
       },
       {"first", "later"}},
  };
  for (const Case& c : cases) {
    engine::testing::TestRuntime run;
    Runtime& r = run.runtime;
    // Created before "later", so its update comes earlier in the pass; the other way round, the
    // change could not affect an update that had already run.
    auto& first = r.createObject("first").addComponent<Hooks>();
    GameObject& later = r.createObject("later");
    Recorder& rec = later.addComponent<Recorder>(j);
    rec.recordUpdates = true;
    // onUpdate is still empty here, so these frames only get both components started and updating.
    run.driver.stepFrames(3);
    bool changed = false;
    first.onUpdate = [&](Hooks&) {
      if (changed) return;
      changed = true;
      // Hooks writes nothing to the journal by itself. The entry is made by hand, and before the
      // change, so that it stands ahead of whatever the change logs.
      j.push_back("first.update");
      c.change(r, later, rec);
    };
    j.clear();
    run.driver.step();
    std::vector<std::string> updated;
    // The ending ".update" has 7 characters, so "later.update" leaves "later".
    for (const std::string& e : j)
      if (e.ends_with(".update")) updated.push_back(e.substr(0, e.size() - 7));
    EXPECT_EQ(updated, c.updates) << c.what;
    r.shutdown();
  }
}

TEST_F(Lifecycle, DestroyedSubtreeRunsChildrenBeforeParentAndRefsReadNull) {
  auto& p = rt.createObject("p");
  p.addComponent<Recorder>(j);
  auto& c = rt.createObject("c", &p);
  auto& rc = c.addComponent<Recorder>(j);
  Ref<Recorder> ref(rc);
  Ref<GameObject> childRef(c);
  t.driver.step();
  j.clear();
  rt.destroy(p);
  EXPECT_TRUE(ref);  // still alive until the end of the frame
  t.driver.step();
  // The whole subtree is disabled before anything in it is destroyed, so no onDestroy here runs
  // while another part of the subtree is still enabled.
  EXPECT_EQ(j, (std::vector<std::string>{"c.disable", "p.disable", "c.destroy", "p.destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(rt.objectCount(), 0u);
}

TEST_F(Lifecycle, ANewGenerationEmptiesTheHandlesTakenInTheLastOne) {
  auto& obj = rt.createObject("pooled");
  auto& part = obj.addComponent<Hooks>();
  auto& child = rt.createObject("art", &obj);
  const Ref<Hooks> builtIn(part);  // taken in generation 0, as a template's parts are
  obj.startNewGeneration();
  // Handles taken from here on belong to the generation after 0, which the second
  // startNewGeneration() ends. The objects themselves live on; only what these handles read
  // changes.
  const Ref<GameObject> objRef(obj);
  const Ref<Hooks> partRef(part);
  // Made from partRef and not from the component, so the generation has to be carried over along
  // with the pointer. Taking the current one instead would revive an old handle on conversion.
  const Ref<Component> asBase(partRef);
  const Ref<GameObject> childRef(child);
  auto& later = obj.addComponent<Hooks>();
  const Ref<Hooks> laterRef(later);
  ASSERT_TRUE(objRef && partRef && asBase && laterRef);

  obj.startNewGeneration();
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(partRef);
  EXPECT_FALSE(asBase) << "a converted handle keeps the generation it was taken in";
  EXPECT_FALSE(laterRef) << "a part added later belongs to the generation it was added in";
  EXPECT_TRUE(builtIn) << "generation 0 handles ignore generations";
  EXPECT_TRUE(childRef) << "children keep their own generations";
  EXPECT_EQ(Ref<Hooks>(part).get(), &part) << "a handle taken now reads";
  rt.destroy(obj);
  t.driver.step();
  // Ignoring generations does not mean outliving the target: once the component is really
  // destroyed, this handle reads empty as well.
  EXPECT_FALSE(builtIn);
}

TEST_F(Lifecycle, ComponentDestroyingItsObjectFromUpdateIsSafe) {
  auto& a = rt.createObject("a").addComponent<Hooks>();
  Ref<Hooks> ref(&a);
  // Asks for the object and then for the component it owns, both from inside that component's
  // update. The two requests overlap, and the one step must finish the update and remove
  // everything once.
  a.onUpdate = [&](Hooks& h) {
    rt.destroy(h.gameObject());
    rt.destroy(h);
  };
  t.driver.step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(rt.objectCount(), 0u);
}

TEST_F(Lifecycle, ObjectSpawnedByOnDestroyAtShutdownStillGetsItsOnDestroy) {
  // Declared outside the inner block because the lambdas hold it by reference, and so it can be
  // read again after the local runtime is gone.
  int spawnedDestroys = 0;
  {
    engine::testing::TestRuntime local;
    auto& a = local.runtime.createObject("a").addComponent<Hooks>();
    a.onDestroyFn = [&](Hooks& h) {
      // This object is born during shutdown and never sees a frame, but its destroy hook must
      // still run and the object count must still reach zero.
      auto& fx = h.runtime().createObject("fx").addComponent<Hooks>();
      fx.onDestroyFn = [&](Hooks&) { ++spawnedDestroys; };
    };
    local.runtime.shutdown();
    EXPECT_EQ(spawnedDestroys, 1);
    EXPECT_EQ(local.runtime.objectCount(), 0u);
  }
  // Checked again after the runtime's destructor, which follows the explicit shutdown and must not
  // run the hook a second time.
  EXPECT_EQ(spawnedDestroys, 1);
}

TEST_F(Lifecycle, DelayedDestroyHappensAfterTheDelay) {
  auto& obj = rt.createObject("popup");
  Ref<GameObject> ref(obj);
  rt.destroy(obj, 0.5f);
  // 0.45 s is short of the 0.5 s delay, and 0.1 s more makes 0.55 s. Both checks keep away from
  // the exact moment, so rounding to whole frames does not decide the result.
  t.driver.runFor(0.45);
  EXPECT_TRUE(ref);
  t.driver.runFor(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyTwiceIsHarmless) {
  auto& obj = rt.createObject("x");
  obj.addComponent<Recorder>(j);
  rt.destroy(obj);
  // The first request is still pending here, so the second meets an object that is alive but
  // already due to go.
  rt.destroy(obj);
  t.driver.step();
  EXPECT_EQ(std::count(j.begin(), j.end(), "x.destroy"), 1);
}

TEST_F(Lifecycle, TemplateBuildsBeforeActivationAndPlacesFirstOrLast) {
  auto& parent = rt.createObject("parent");
  rt.createObject("existing", &parent);
  Template tpl{"made", [&](GameObject& g) {
                 g.addComponent<Recorder>(j, "first");
                 g.addComponent<Recorder>(j, "second");
                 j.push_back("built");
               }};
  auto& last = rt.instantiate(tpl, &parent);
  // "built" comes first because the builder runs before the new object is activated. Activation
  // then goes component by component, awake followed by enable, and not all awakes first.
  EXPECT_EQ(j, (std::vector<std::string>{"built", "first.awake", "first.enable", "second.awake", "second.enable"}));
  EXPECT_EQ(parent.child(1), &last);
  // The parent now holds the new object, "existing" and the earlier instance, in that order. A
  // default placement appends, which put the earlier one at index 1.
  auto& first = rt.instantiate(tpl, &parent, SiblingPlace::First);
  EXPECT_EQ(parent.child(0), &first);
  EXPECT_EQ(parent.childCount(), 3u);
}

TEST_F(Lifecycle, FindsComponentsAndObjects) {
  struct Marker : Component {};
  auto& root = rt.createObject("root");
  auto& hidden = rt.createObject("hidden", &root);
  // This marker sits earlier in the tree than the one on "deep", so the searches below find the
  // right one only if they skip inactive objects.
  hidden.addComponent<Marker>();
  hidden.setActive(false);
  auto& deep = rt.createObject("deep", &rt.createObject("mid", &root));
  auto& m = deep.addComponent<Marker>();
  EXPECT_EQ(rt.findFirst<Marker>(), &m);
  EXPECT_EQ(rt.findAll<Marker>().size(), 1u);
  EXPECT_EQ(rt.findAll<Marker>(true).size(), 2u);
  EXPECT_EQ(root.getComponentInChildren<Marker>(), &m);
  // The search starts at the object itself: "deep" carries the marker, and none of its parents
  // does.
  EXPECT_EQ(deep.getComponentInParent<Marker>(), &m);
  EXPECT_EQ(rt.findObject("deep"), &deep);
  EXPECT_EQ(rt.findObject("hidden"), nullptr);
  // The path starts below the object it is asked of, so "root" is not part of it.
  EXPECT_EQ(root.find("mid/deep"), &deep);
}

TEST_F(Lifecycle, SetParentKeepsWorldPositionOrLocalLayout) {
  auto& a = rt.createObject("a");
  a.transform().localPosition = {2, 3, 0};
  a.transform().localScale = {2, 2, 1};
  auto& b = rt.createObject("b");
  b.transform().localPosition = {4, 5, 0};
  b.setParent(&a, true);
  EXPECT_NEAR(b.transform().position().x, 4, 1e-5);
  // Keeping the world position means solving for the local one: the parent is at x 2 with scale 2,
  // so (4 - 2) / 2 = 1.
  EXPECT_NEAR(b.transform().localPosition.x, 1, 1e-5);
  auto& c = rt.createObject("c");
  c.transform().localPosition = {1, 1, 0};
  c.setParent(&a, false);
  // Here the local position stays (1, 1) and the world position follows from the parent: x is 2 +
  // 2 * 1 = 4 and y is 3 + 2 * 1 = 5.
  EXPECT_NEAR(c.transform().position().x, 4, 1e-5);
  EXPECT_NEAR(c.transform().position().y, 5, 1e-5);
}

TEST_F(Lifecycle, SceneLoadReplacesSceneAndKeepsKeptObjects) {
  int built = 0;
  rt.registerScene("Map", [&](Runtime& r) {
    ++built;
    r.createObject("mapObject").addComponent<Recorder>(j);
  });
  auto& old = rt.createObject("old");
  old.addComponent<Recorder>(j);
  auto& kept = rt.createObject("kept");
  kept.addComponent<Recorder>(j);
  kept.dontDestroyOnLoad();
  j.clear();
  rt.loadScene("Map");
  EXPECT_EQ(built, 0);  // at the frame boundary, not at once
  t.driver.step();
  EXPECT_EQ(built, 1);
  EXPECT_EQ(rt.activeSceneName(), "Map");
  // The frame runs normally first, so even "old" gets its start. The old scene is then torn down
  // before the new one is built, and "mapObject" has no start yet because that needs another
  // frame. "kept" logs neither disable nor destroy.
  EXPECT_EQ(j, (std::vector<std::string>{"old.start", "kept.start", "old.disable", "old.destroy", "mapObject.awake",
                                         "mapObject.enable"}));
  EXPECT_EQ(rt.findObject("kept"), &kept);
  EXPECT_EQ(rt.findObject("old"), nullptr);
}

TEST_F(Lifecycle, ObjectSpawnedByOnDestroyDuringASceneLoadDoesNotLeakIntoTheNewScene) {
  rt.registerScene("level", [](Runtime& r) {
    auto& a = r.createObject("a").addComponent<Hooks>();
    a.onDestroyFn = [](Hooks& h) { h.runtime().createObject("fx"); };
  });
  rt.loadSceneNow("level");
  // Loads the same scene over itself. During the step the first "a" is destroyed and its hook
  // creates "fx", which must be removed before the builder makes the second "a".
  rt.loadScene("level");
  t.driver.step();
  EXPECT_EQ(rt.findObject("fx"), nullptr);
  EXPECT_NE(rt.findObject("a"), nullptr);
}

TEST_F(Lifecycle, MisuseIsReportedAndChangesNothing) {
  auto& a = rt.createObject("a");
  auto& b = rt.createObject("b", &a);
  struct Case {
    const char* line;
    std::function<void()> misuse;
  };
  const Case cases[] = {
      {"Scene 'Nope' is not registered", [&] { rt.loadScene("Nope"); }},
      {"Scene 'Nope' is not registered", [&] { rt.loadSceneNow("Nope"); }},
      {"Cannot parent 'a' under its own subtree", [&] { a.setParent(&b); }},
      {"Cannot parent 'a' under its own subtree", [&] { a.setParent(&a); }},
  };
  for (const Case& c : cases) {
    // Collects the reports, which would otherwise stop a debug build. A new trap for each case
    // lets the check demand exactly one line.
    engine::log::MisuseTrap trap;
    c.misuse();
    // A load that was wrongly accepted would take place at the frame boundary, so the tree is
    // checked only after a step.
    t.driver.step();
    EXPECT_EQ(trap.lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(rt.findObject("a"), &a);  // the scene stays, the tree is unchanged
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.parent(), nullptr);
  }
}

// Its destroy hook makes its successor, up to `left` generations; `chain` also
// destroys the successor at once, so the end-of-frame pass keeps finding more.
class Successor : public Component {
 public:
  int left = 0;
  bool chain = false;

 protected:
  void onDestroy() override {
    if (left <= 0) return;
    auto& next = runtime().createObject("successor").addComponent<Successor>();
    // Each successor gets one less, so the series would end by itself after `left` objects if
    // nothing stopped it earlier.
    next.left = left - 1;
    next.chain = chain;
    if (chain) runtime().destroy(next.gameObject());
  }
};

TEST_F(Lifecycle, DestroyHooksThatKeepMakingObjectsStopAfterABoundWithOneLine) {
  struct Case {
    const char* during;
    bool chain;
    std::function<void(GameObject&)> run;
  };
  // Shutdown must stay the last case, since all of them share one runtime. Only the first case
  // chains: a frame's end destroys what was asked for, while the other two also take objects that
  // a hook merely left behind.
  const Case cases[] = {
      {"the end of a frame", true,
       [&](GameObject& g) {
         rt.destroy(g);
         t.driver.step();
       }},
      {"a scene load", false, [&](GameObject&) { rt.loadSceneNow("Empty"); }},
      {"shutdown", false, [&](GameObject&) { rt.shutdown(); }},
  };
  rt.registerScene("Empty", [](Runtime&) {});
  for (const Case& c : cases) {
    auto& first = rt.createObject("successor").addComponent<Successor>();
    // Above the bound of 64 rounds, so the pass ends at its limit and not because the successors
    // ran out.
    first.left = 100;
    first.chain = c.chain;
    engine::log::Capture cap;
    c.run(first.gameObject());
    // The first count rules out the same report from any other pass; the second ties the single
    // line to the phase being tested.
    EXPECT_EQ(cap.count("stopped after 64 rounds"), 1) << c.during;
    EXPECT_EQ(cap.count(std::string("during ") + c.during + "; stopped after 64 rounds"), 1) << c.during;
  }
}

TEST(LifecycleDeathTest, MisuseStopsADebugBuild) {
  // This style runs the death test in a freshly started process instead of going on from a bare
  // fork, which matters if other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engine::testing::TestRuntime t;
  // Without debug checks (NDEBUG defined) the macro just executes the statement and expects no
  // death.
  EXPECT_DEBUG_DEATH(t.runtime.loadScene("Nope"), "API misuse: Scene 'Nope' is not registered");
}

TEST_F(Lifecycle, PauseResumeAndQuitReachEveryAwokenComponent) {
  rt.createObject("a").addComponent<Recorder>(j);
  auto& off = rt.createObject("off");
  off.addComponent<Recorder>(j);
  // Deactivated only after its recorder was awake, so it still hears pause, resume and quit;
  // activity does not matter for these hooks.
  off.setActive(false);
  j.clear();
  rt.setPaused(true);
  rt.setPaused(true);  // repeats ignored
  rt.setPaused(false);
  EXPECT_EQ(j, (std::vector<std::string>{"a.pause", "off.pause", "a.resume", "off.resume"}));
  j.clear();
  int quitHooks = 0;
  auto c = rt.onPhase(FramePhase::Quit, [&](float) {
    ++quitHooks;
    j.push_back("quit-hook");
  });
  rt.shutdown();
  rt.shutdown();
  EXPECT_EQ(quitHooks, 1);
  ASSERT_GE(j.size(), 3u);
  EXPECT_EQ(j[0], "a.quit");
  EXPECT_EQ(j[1], "off.quit");
  EXPECT_EQ(j[2], "quit-hook");
  // Components hear quit first, then the Quit phase callbacks run, and only then are objects torn
  // down. The second shutdown() adds nothing, so quitHooks stays 1.
  EXPECT_EQ(j.back(), "off.destroy");
}

TEST_F(Lifecycle, LoadSceneNowDuringAFrameWaitsForTheFrameBoundary) {
  rt.registerScene("Next", [](Runtime& r) { r.createObject("next"); });
  struct Loader : Component {
    bool after = false;
    void update(float) override {
      // Outside a frame this call loads at once. Called from an update it must be put off, or the
      // component would be destroyed while its own method is still running.
      runtime().loadSceneNow("Next");
      after = true;  // still alive: the load waits for the end of the frame
    }
  };
  auto& l = rt.createObject("loader").addComponent<Loader>();
  t.driver.step();  // start
  t.driver.step();
  EXPECT_TRUE(rt.findObject("next"));
  EXPECT_FALSE(rt.findObject("loader"));
  (void)l;
}

}  // namespace
