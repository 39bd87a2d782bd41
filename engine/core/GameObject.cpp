/*
 * Keeps the tree of objects, where each parent owns its children, and runs the component hooks
 * that follow from changes to it. Top-level objects hang under hidden roots, so internal code
 * walks parent_ while callers of parent() see null there. setParent() and dontDestroyOnLoad() move
 * an object with detachChild() and adoptChild(), which run no hooks. Like setActive(), they
 * compare activeInHierarchy() before and after, and call propagateActivation() only when it
 * changed.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(Runtime& rt, std::string name) : runtime_(&rt), name_(std::move(name)), transform_(*this) {}

// Clearing by hand sets the order: members are destroyed in reverse of declaration, which would
// free components_ before children_.
GameObject::~GameObject() {
  // Children and components go with the object; hooks ran in Runtime::teardown.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::parent() const { return (parent_ && !parent_->hiddenRoot_) ? parent_ : nullptr; }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

// The walk starts at the parent, so an object is not its own child.
bool GameObject::isChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = parent_; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

bool GameObject::isKeptAlive() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g == runtime_->keptRoot_.get();
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.owner_ = this;
  ref.setGeneration(generation());  // a part added later belongs to the object's current generation
  runtime_->treeChanged();
  // Stored before the hooks run, so awake() can already find the component on its object. On an
  // inactive object the hooks wait for propagateActivation().
  components_.push_back(std::move(c));
  if (activeInHierarchy()) {
    ref.runAwake();
    // Checked again because awake() may have destroyed or disabled the component, or deactivated
    // the object.
    if (!ref.destroyed_ && ref.enabled_ && activeInHierarchy()) ref.runEnable();
  }
}

void GameObject::startNewGeneration() {
  const std::uint32_t next = generation() + 1;
  setGeneration(next);
  for (auto& c : components_) c->setGeneration(next);
}

// Hands ownership to the caller, who must adopt the child or it is destroyed; null when `child` is
// not a direct child.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
  runtime_->treeChanged();
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == child) {
      auto owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      return owned;
    }
  }
  return nullptr;
}

void GameObject::adoptChild(std::unique_ptr<GameObject> child, std::size_t index) {
  runtime_->treeChanged();
  child->parent_ = this;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
  GameObject* target = newParent ? newParent : runtime_->sceneRoot_.get();
  // An object under its own descendant would form a cycle of owners cut off from the tree.
  if (target == this || target->isChildOf(this)) {
    log::misuse("Cannot parent '{}' under its own subtree", name_);
    return;
  }
  if (!parent_) return;  // a hidden root
  const bool wasActive = activeInHierarchy();
  // World values depend on the chain of parents, so they are read before the object is detached.
  Vec3 worldPos = transform_.position();
  float worldRot = transform_.rotationZ();
  Vec3 worldScale = transform_.lossyScale();

  auto self = parent_->detachChild(this);
  target->adoptChild(std::move(self), target->children_.size());

  if (worldPositionStays) {
    transform_.setPosition(worldPos);
    transform_.setRotationZ(worldRot);
    Vec3 ps = transform_.parent() ? transform_.parent()->lossyScale() : Vec3::one();
    // World scale 6 under a parent of scale 2 gives local 3. With a parent scale near zero the
    // world value itself becomes the local one, avoiding a division by zero.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-20f ? a / b : a; };
    transform_.localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) propagateActivation(nowActive);
}

std::size_t GameObject::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return i;
  return 0;
}

void GameObject::setSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  std::size_t cur = siblingIndex();
  runtime_->treeChanged();
  auto self = std::move(sib[cur]);
  sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(cur));
  // The index counts positions after removal: moving A to 2 in A B C D leaves B C D, then gives B
  // C A D. setAsLastSibling() passes 4, clamped here to 3.
  index = std::min(index, sib.size());
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::setAsLastSibling() {
  if (parent_) setSiblingIndex(parent_->children_.size());
}

// An empty path gives this object, and a trailing slash is ignored. Among children of equal name
// the first is followed, with no return to the others if the rest of the path fails there.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  runtime_->treeChanged();
  // Under an inactive ancestor both states are false, so only the flag changes; the hooks run when
  // that ancestor is activated.
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) propagateActivation(nowActive);
}

void GameObject::propagateActivation(bool nowActive) {
  if (nowActive) {
    // Parents first. Hooks may change the tree: re-check state as we go.
    if (!activeInHierarchy() || destroyPending_) return;
    // Walked by index because a hook may add components, which can reallocate the vector and
    // invalidate iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      c->runAwake();
      if (!activeInHierarchy()) return;
      if (c->enabled_ && !c->destroyed_) c->runEnable();
      if (!activeInHierarchy()) return;
    }
    // A hook may destroy or move a sibling, so the children are held as Refs and each is checked
    // to be still here. Those with activeSelf_ off are skipped, as their effective state does not
    // change.
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
      if (GameObject* g = k.get(); g && g->parent_ == this && g->activeSelf_) g->propagateActivation(true);
  } else {
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
      if (GameObject* g = k.get(); g && g->parent_ == this && g->activeSelf_) g->propagateActivation(false);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->runDisable(true);
  }
}

void GameObject::dontDestroyOnLoad() {
  if (parent()) {
    log::warn("dontDestroyOnLoad: '{}' is not a root object; moving it to the root", name_);
  }
  const bool wasActive = activeInHierarchy();
  // Uses parent_, since parent() is null for a root object. Local position, rotation and scale
  // stay as they are.
  auto self = parent_->detachChild(this);
  runtime_->keptRoot_->adoptChild(std::move(self), runtime_->keptRoot_->children_.size());
  if (wasActive != activeInHierarchy()) propagateActivation(activeInHierarchy());
}

}  // namespace engine
