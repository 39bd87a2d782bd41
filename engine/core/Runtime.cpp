/*
 * Holds the object tree, scenes and services of one game and advances them a frame at a time.
 * Objects live under three hidden roots: the scene, the kept objects that a scene load leaves
 * alone, and an inactive staging root where templates are built. tick() runs input, starts,
 * updates, routines, queued work and rendering in a fixed order; destructions and scene loads
 * asked for on the way wait in queues until its end. secondsUntilDue() reads the same queues to
 * tell how long nothing needs a frame.
 */
#include "engine/core/Runtime.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {
// One per thread: on a thread that made no Runtime this is null, even while another thread has
// one.
thread_local Runtime* g_current = nullptr;

// Destroy hooks may destroy or create objects, which run more hooks: each
// teardown loop gives up after this many rounds instead of spinning forever.
constexpr int kMaxDestroyRounds = 64;
constexpr double kTimeEpsilon = 1e-6;  // frame times summed in double drift a little

void logDestroyRoundsExhausted(const char* during) {
  log::error("Destroy hooks kept destroying or creating objects during {}; stopped after {} rounds", during,
             kMaxDestroyRounds);
}
}  // namespace

Runtime::Runtime(std::unique_ptr<WallClock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SystemWallClock>()), routines_(time_) {
  sceneRoot_ = std::make_unique<GameObject>(*this, "<scene>");
  keptRoot_ = std::make_unique<GameObject>(*this, "<kept>");
  stagingRoot_ = std::make_unique<GameObject>(*this, "<staging>");
  for (auto* r : {sceneRoot_.get(), keptRoot_.get(), stagingRoot_.get()}) r->hiddenRoot_ = true;
  // Being inactive, this root keeps whatever is built under it inactive in the hierarchy until
  // instantiate() moves it out.
  stagingRoot_->activeSelf_ = false;
  // Runtimes nest on a thread: the newest is the current one, and its destructor puts back the one
  // remembered here.
  previous_ = g_current;
  g_current = this;
}

Runtime::~Runtime() {
  // Objects go before services, so destroy hooks still run while the services exist.
  shutdown();
  // Newest first: a service may use the ones made before it until it goes.
  while (!services_.empty()) {
    // The service leaves the list, and its slot is nulled, before it is deleted; no slot points to
    // it while its destructor runs.
    std::unique_ptr<Service> last = std::move(services_.back());
    services_.pop_back();
    for (Service*& slot : serviceBySlot_)
      if (slot == last.get()) slot = nullptr;
    last.reset();
  }
  serviceBySlot_.clear();
  interfaceBySlot_.clear();
  if (g_current == this) g_current = previous_;
}

void requestFrameOfCurrentRuntime() {
  // Without a runtime on this thread the request is dropped.
  if (g_current) g_current->requestFrame();
}

void detail::nothingProvides(const std::type_info& interface) {
  int status = 0;
  // __cxa_demangle allocates the name with malloc, so free releases it; if it fails, the raw type
  // name is printed.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(interface.name(), nullptr, nullptr, &status),
                                              std::free);
  const std::string line = fmt::format("Runtime: nothing provides {} and it has no default",
                                       status == 0 && name ? name.get() : interface.name());
  log::misuse(line);
  // No fallback exists: a release build (or a trap) stops here too.
  std::fprintf(stderr, "%s\n", line.c_str());
  std::abort();
}

std::size_t detail::newServiceSlot() {
  static std::atomic<std::size_t> next{0};
  // Each call gives a number not given before in this process, from 0 up; the atomic keeps that
  // true when two threads ask at once.
  return next++;
}

Runtime& Runtime::current() {
  assert(g_current && "no engine::Runtime exists");
  return *g_current;
}
Runtime* Runtime::currentOrNull() { return g_current; }

// ---- objects ------------------------------------------------------------------

GameObject& Runtime::createObject(std::string name, GameObject* parent) {
  GameObject* target = parent ? parent : sceneRoot_.get();
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  target->adoptChild(std::move(obj), target->children_.size());
  return ref;
}

GameObject& Runtime::instantiate(const Template& t, GameObject* parent, SiblingPlace place) {
  auto obj = std::make_unique<GameObject>(*this, t.name);
  GameObject& ref = *obj;
  // Built in staging first, so the parts see no activation while the tree is half made; activation
  // runs once, after the move to the real parent.
  stagingRoot_->adoptChild(std::move(obj), stagingRoot_->children_.size());
  if (t.build) t.build(ref);
  GameObject* target = parent ? parent : sceneRoot_.get();
  // A parent about to be destroyed would take the new object with it, so the object goes to the
  // scene root instead.
  if (target->destroyPending_) target = sceneRoot_.get();
  auto owned = stagingRoot_->detachChild(&ref);
  target->adoptChild(std::move(owned), place == SiblingPlace::First ? 0 : target->children_.size());
  // Under an inactive parent nothing is activated here.
  if (ref.activeInHierarchy()) ref.propagateActivation(true);
  return ref;
}

void Runtime::destroy(GameObject& obj, float delaySeconds) {
  if (obj.hiddenRoot_) return;
  // Only an immediate destroy marks the object, and a second one is then ignored. A delayed one
  // leaves it unmarked, so it can still be destroyed sooner; the queued Ref then reads null and
  // the late entry does nothing. The same holds for a pooled object that has moved on to another
  // generation since.
  if (delaySeconds <= 0) {
    if (obj.destroyPending_) return;
    obj.destroyPending_ = true;
  }
  pendingDestroy_.push_back({Ref<GameObject>(&obj), {}, time_.time + std::max(0.f, delaySeconds)});
}

void Runtime::destroy(Component& c) {
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  pendingDestroy_.push_back({{}, Ref<Component>(&c), time_.time});
}

GameObject* Runtime::findObject(std::string_view name) const {
  std::vector<GameObject*> stack;
  // Children are pushed in reverse so that the first is popped first: with A (child A1) and B the
  // order is A, A1, B.
  for (GameObject* root : {keptRoot_.get(), sceneRoot_.get()})
    for (auto it = root->children_.rbegin(); it != root->children_.rend(); ++it) stack.push_back(it->get());
  // Scene first: it was pushed last.
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // An inactive object hides its whole subtree from the search.
    if (!g->activeSelf_) continue;
    if (g->name_ == name) return g;
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

std::vector<GameObject*> Runtime::roots() const {
  std::vector<GameObject*> out;
  for (auto& c : sceneRoot_->children_) out.push_back(c.get());
  for (auto& c : keptRoot_->children_) out.push_back(c.get());
  return out;
}

std::size_t Runtime::objectCount() const {
  std::size_t n = 0;
  // Counts inactive objects too, but neither the hidden roots themselves nor anything in staging.
  std::vector<const GameObject*> stack{sceneRoot_.get(), keptRoot_.get()};
  while (!stack.empty()) {
    auto* g = stack.back();
    stack.pop_back();
    for (auto& c : g->children_) {
      ++n;
      stack.push_back(c.get());
    }
  }
  return n;
}

// ---- scenes -------------------------------------------------------------------

void Runtime::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

void Runtime::loadScene(const std::string& name) {
  if (!scenes_.count(name)) {
    log::misuse("Scene '{}' is not registered", name);
    return;
  }
  // One name is held, so of several requests in a frame the last one wins.
  pendingScene_ = name;
  hasPendingScene_ = true;
}

void Runtime::loadSceneNow(const std::string& name) {
  if (inFrame_) {
    // Inside a frame the caller itself may be torn down: wait for the boundary.
    log::warn("Scene '{}' requested during a frame; it loads at the end of the frame", name);
    loadScene(name);
    return;
  }
  if (!scenes_.count(name)) {
    log::misuse("Scene '{}' is not registered", name);
    return;
  }
  performSceneLoad(name);
}

void Runtime::performSceneLoad(const std::string& name) {
  // The old scene goes whole: teardown hooks run, then the builder fills the new one.
  // Objects that destroy hooks create (an effect on death) go with it too.
  for (int round = 0; !sceneRoot_->children_.empty(); ++round) {
    if (round == kMaxDestroyRounds) {
      logDestroyRoundsExhausted("a scene load");
      break;
    }
    // A copy of the list, because destroying a child removes it from children_ during the walk.
    std::vector<Ref<GameObject>> old;
    for (auto& c : sceneRoot_->children_) old.emplace_back(c.get());
    for (auto& r : old)
      if (auto* g = r.get()) destroyObjectNow(*g);
    processDestroys(false, "a scene load");
  }
  activeScene_ = name;
  // Reset before the builder runs, so a scene's idle rate does not carry over and the builder may
  // set its own.
  time_.idleFrameRate = 0;
  auto builder = scenes_[name];  // copy: a builder may register scenes
  builder(*this);
}

// ---- loop ---------------------------------------------------------------------

void Runtime::setClock(std::unique_ptr<WallClock> clock) {
  // Null is ignored, so clock_ stays set.
  if (clock) clock_ = std::move(clock);
}

Connection Runtime::onPhase(FramePhase phase, std::function<void(float)> fn, int order) {
  // Hooks with the same phase and order share one signal, made on first use.
  auto& slot = phases_[phase][order];
  if (!slot) slot = std::make_unique<Signal<float>>();
  return slot->connect(std::move(fn));
}

void Runtime::runPhase(FramePhase p, float dt) {
  auto it = phases_.find(p);
  if (it == phases_.end()) return;
  for (auto& [order, sig] : it->second) sig->emit(dt);
}

void Runtime::requestFrameIn(double seconds) {
  // The earliest request wins: at time 10, asking for 5 s and then 2 s leaves 12. A negative delay
  // counts as 0.
  frameRequestedAt_ = std::min(frameRequestedAt_, time_.time + std::max(0.0, seconds));
}

// Causes that need the very next frame, whatever the time. secondsUntilDue() and dueReason() both
// ask here first, so the two agree.
const char* Runtime::dueAtOnce() const {
  if (frameRequested_) return "a frame was requested";
  if (*steadyHolds_ > 0) return "steady frames are held";
  if (hasPendingScene_) return "a scene load is pending";
  if (dispatcher_.pending() > 0) return "main-thread work is queued";
  return nullptr;
}

const Component* Runtime::waitingToStart() const {
  // Entries that are gone, already started or inactive do not keep the loop awake; startPending()
  // drops them by the same test.
  for (const auto& p : pendingStart_)
    if (const Component* c = p.comp.get(); c && !c->started_ && c->isActiveAndEnabled()) return c;
  return nullptr;
}

double Runtime::secondsUntilDue() const {
  if (dueAtOnce() || waitingToStart()) return 0;
  // The nearest cause decides: a routine due in 1.2 s and a destruction in 3 s give 1.2. Overdue
  // times count as 0.
  double due = std::min(routines_.secondsUntilDue(), std::max(0.0, frameRequestedAt_ - time_.time));
  for (const auto& p : pendingDestroy_) due = std::min(due, std::max(0.0, p.dueTime - time_.time));
  for (const auto& s : services_) due = std::min(due, std::max(0.0, s->secondsUntilDue()));
  return due;
}

std::string Runtime::dueReason(double within) const {
  if (const char* cause = dueAtOnce()) return cause;
  if (const Component* c = waitingToStart()) return "'" + c->gameObject().name() + "' waits to start";
  // Of the timed causes, the nearest.
  double best = within;
  std::string why = routines_.dueReason(within, &best);
  auto consider = [&](double in, const std::string& what) {
    in = std::max(0.0, in);
    // A cause exactly at the limit is accepted while none is known; after that only a strictly
    // nearer one replaces it. With `within` 2, a destruction at 2.0 is reported and a service also
    // at 2.0 does not displace it.
    if (in <= best && (why.empty() || in < best)) {
      best = in;
      why = what;
    }
  };
  consider(frameRequestedAt_ - time_.time, "a frame was requested for then");
  for (const auto& p : pendingDestroy_) consider(p.dueTime - time_.time, "a destruction");
  for (const auto& s : services_) consider(s->secondsUntilDue(), std::string("the service ") + s->name());
  if (why.empty() || best <= 0) return why;
  return why + fmt::format(" (in {:.2f} s)", best);
}

void Runtime::tick(float dt) {
  if (shutDown_) return;
  inFrame_ = true;
  // Cleared before any hook runs, so a request made during this frame counts for the next one.
  frameRequested_ = false;
  time_.deltaTime = dt;
  time_.time += dt;
  // A request for 2.0 counts as reached at 1.9999995, as the gap is below the tolerance; otherwise
  // rounding would cost an extra frame.
  if (frameRequestedAt_ <= time_.time + kTimeEpsilon) frameRequestedAt_ = Service::kNever;
  time_.realTime += dt;
  ++time_.frameCount;

  runPhase(FramePhase::Input, dt);
  startPending();
  updateAll(dt);
  routines_.resumeDue();
  runPhase(FramePhase::LateUpdate, dt);
  // Drained after the updates and before rendering, so what the queued work changes is drawn in
  // this same frame.
  dispatcher_.drain();
  runPhase(FramePhase::Render, dt);
  routines_.resumeEndOfFrame();
  processDestroys(false, "the end of a frame");
  if (hasPendingScene_) {
    // Cleared before the load, so a scene that a destroy hook or the builder asks for stays
    // pending for the next frame's end.
    hasPendingScene_ = false;
    performSceneLoad(pendingScene_);
  }
  inFrame_ = false;
}

void Runtime::startPending() {
  // Components enabled in this frame (by an input hook or a start()) wait for
  // the next one; disabled ones are scheduled again when re-enabled.
  const auto frame = time_.frameCount;
  std::vector<PendingStart> later;
  // Goes by index and reads the size again each turn, because start() may add entries while the
  // loop runs.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    // In frame 7, an entry with fromFrame 8 is kept for later.
    if (pendingStart_[i].fromFrame > frame) {
      later.push_back(pendingStart_[i]);
      continue;
    }
    Component* c = pendingStart_[i].comp.get();
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a second entry for the same component does not start it twice.
    c->started_ = true;
    c->start();
  }
  pendingStart_ = std::move(later);
}

void Runtime::collectComponents(GameObject& g, std::vector<Ref<Component>>& out, bool activeOnly) {
  // Parents come before their children. With activeOnly, an inactive object cuts off everything
  // below it.
  if (activeOnly && !g.activeSelf_) return;
  for (auto& c : g.components_)
    if (!c->destroyed_ && (!activeOnly || c->enabled_)) out.emplace_back(c.get());
  for (auto& ch : g.children_) collectComponents(*ch, out, activeOnly);
}

void Runtime::updateAll(float dt) {
  // The list is built again only when the tree's version has moved; a frame without changes reuses
  // the last one.
  if (updateVersion_ != treeVersion_) {
    updateList_.clear();
    collectComponents(*sceneRoot_, updateList_, true);
    collectComponents(*keptRoot_, updateList_, true);
    updatePointers_.clear();
    for (const auto& r : updateList_) updatePointers_.push_back(r.get());
    updateVersion_ = treeVersion_;
  }
  // Changes made by the updates show from the next frame on. Until one is
  // made, every listed component is alive, enabled and on an active object.
  auto list = std::move(updateList_);
  auto pointers = std::move(updatePointers_);
  const std::uint64_t listed = updateVersion_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // While the version stands still the raw pointers are valid and need no liveness check. After
    // the first change the rest of the list goes through the Refs and the full test, since an
    // update may have disabled or removed a later component.
    if (treeVersion_ == listed) {
      Component* c = pointers[i];
      if (c->started_ && c->enabledState_) c->update(dt);
    } else if (Component* c = list[i].get(); c && c->started_ && c->enabledState_ && c->isActiveAndEnabled()) {
      c->update(dt);
    }
  }
  // Handed back to keep the storage. updateVersion_ still holds the old number, so a change made
  // above forces a rebuild next time.
  updateList_ = std::move(list);
  updatePointers_ = std::move(pointers);
}

void Runtime::processDestroys(bool all, const char* during) {
  // Destroy hooks may destroy more; loop until nothing due is left.
  for (int round = 0;; ++round) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) {
      if (all || p.dueTime <= time_.time + kTimeEpsilon)
        due.push_back(std::move(p));
      else
        later.push_back(std::move(p));
    }
    // Replaced before any hook runs, so whatever the hooks queue lands here and is picked up in
    // the next round.
    pendingDestroy_ = std::move(later);
    if (due.empty()) return;
    if (round == kMaxDestroyRounds) {
      // What is left waits for the next pass.
      pendingDestroy_.insert(pendingDestroy_.begin(), std::make_move_iterator(due.begin()),
                             std::make_move_iterator(due.end()));
      logDestroyRoundsExhausted(during);
      return;
    }
    for (auto& p : due) {
      // Both Refs read null when the target already went, for example together with its parent;
      // the entry is then skipped.
      if (auto* g = p.obj.get())
        destroyObjectNow(*g);
      else if (auto* c = p.comp.get())
        destroyComponentNow(*c);
    }
  }
}

// Runs the hooks for a whole subtree but frees nothing; destroyObjectNow() does that afterwards.
void Runtime::teardown(GameObject& obj) {
  obj.destroyPending_ = true;
  // Disable first (children first), then destroy hooks, children before parent.
  treeChanged();
  if (obj.activeInHierarchy()) {
    obj.activeSelf_ = false;
    obj.propagateActivation(false);
  }
  std::vector<Ref<GameObject>> kids;
  for (auto& ch : obj.children_) kids.emplace_back(ch.get());
  for (auto& k : kids)
    if (auto* g = k.get()) teardown(*g);
  // The size is read on each turn, as a destroy hook may change the component list.
  for (std::size_t i = 0; i < obj.components_.size(); ++i) obj.components_[i]->runDestroy();
}

void Runtime::destroyObjectNow(GameObject& obj) {
  Ref<GameObject> self(&obj);
  teardown(obj);
  // Empty when a hook has already ended this object; `obj` must not be touched after that.
  if (!self) return;
  // Mark the whole subtree dead before freeing it so Refs read null in destructors.
  std::vector<GameObject*> stack{&obj};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->markDead();
    for (auto& ch : g->children_) stack.push_back(ch.get());
  }
  if (obj.parent_) {
    // Detaching hands over ownership, so the reset frees the object and its subtree.
    auto owned = obj.parent_->detachChild(&obj);
    owned.reset();
  }
}

void Runtime::destroyComponentNow(Component& c) {
  GameObject* owner = c.owner_;
  treeChanged();
  // The hook runs while the component is still in its owner's list. The list is searched only
  // afterwards, so changes the hook makes to it do no harm to the iterator.
  c.runDestroy();
  auto& list = owner->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      list.erase(it);
      break;
    }
}

// Reaches inactive objects and disabled components as well. The targets are gathered first as
// Refs, so `fn` may change the tree; one that dies before its turn is skipped.
void Runtime::broadcast(const std::function<void(Component&)>& fn) {
  std::vector<Ref<Component>> all;
  collectComponents(*sceneRoot_, all, false);
  collectComponents(*keptRoot_, all, false);
  for (auto& r : all)
    if (auto* c = r.get(); c && c->awoken_ && !c->destroyed_) fn(*c);
}

void Runtime::setPaused(bool paused) {
  // Components hear of a change only; setting the same state again is silent.
  if (paused_ == paused) return;
  paused_ = paused;
  broadcast([paused](Component& c) { c.onApplicationPause(paused); });
}

void Runtime::shutdown() {
  if (shutDown_) return;
  // Quit callbacks and the Quit phase come first, while all objects are still there. Once
  // shutDown_ is set, tick() and a second shutdown() return at once.
  broadcast([](Component& c) { c.onApplicationQuit(); });
  runPhase(FramePhase::Quit, 0);
  shutDown_ = true;
  hasPendingScene_ = false;
  // Destroy hooks may create objects (an effect on death): destroy those too.
  for (int round = 0;; ++round) {
    if (round == kMaxDestroyRounds) {
      logDestroyRoundsExhausted("shutdown");
      break;
    }
    bool any = false;
    for (GameObject* root : {sceneRoot_.get(), keptRoot_.get(), stagingRoot_.get()}) {
      std::vector<Ref<GameObject>> all;
      for (auto& c : root->children_) all.emplace_back(c.get());
      for (auto& r : all)
        if (auto* g = r.get()) {
          destroyObjectNow(*g);
          any = true;
        }
    }
    // Passing true ignores due times: a destruction still 5 s away happens now.
    processDestroys(true, "shutdown");
    // A round that met no object under the roots ends the loop; otherwise another one looks for
    // what the hooks created.
    if (!any) break;
  }
  pendingStart_.clear();
  // Also ends routines started without an owner, which the end of a component does not stop.
  routines_.stopAll();
}

}  // namespace engine
