#pragma once
// GameObject: a name, a transform, a tree of children and a list of components.
// Owned by its parent (or by the scene / the kept-alive set when it is a root);
// everyone else holds a Ref or a plain pointer for the current call only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Runtime;

class GameObject final : public Object {
 public:
  GameObject(Runtime& rt, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Runtime& runtime() const { return *runtime_; }

  // ---- tree -----------------------------------------------------------------
  /// The parent, or null for a root object.
  GameObject* parent() const;
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  /// Moves this object under `newParent` (null: the scene root), as its last
  /// child. With `worldPositionStays` the world position, rotation and scale are
  /// kept; otherwise the local values are. Moving under a descendant is refused.
  void setParent(GameObject* newParent, bool worldPositionStays = true);
  std::size_t siblingIndex() const;
  void setSiblingIndex(std::size_t index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  /// Direct child by name, or a path "a/b/c" of names.
  GameObject* find(std::string_view path) const;
  bool isChildOf(const GameObject* ancestor) const;

  // ---- activity -------------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Shows or hides this subtree: enable/disable hooks run for every component
  /// whose effective state changes, parents first on enable, children first on disable.
  void setActive(bool active);

  // ---- components -------------------------------------------------------------
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = componentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = componentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  /// Calls `f(T&)` for each of this object's components of type T, in order,
  /// without collecting them first; `f` must not add or remove components here.
  template <class T, class F>
  void forEachComponent(F&& f) const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = componentCast<T>(c.get())) f(*t);
  }
  /// Depth-first, this object first; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  /// This object, then its ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent())
      if (auto* t = g->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Keeps this root object across scene loads (re-parented to the root first).
  void dontDestroyOnLoad();
  bool isKeptAlive() const;
  /// True once destroy() has been called on it or an ancestor.
  bool destroyPending() const { return destroyPending_; }

  /// Starts this object's next generation, and its components' (not its
  /// children's): handles taken in an earlier generation, other than 0, read
  /// empty from now on (see Ref.h). An object pool calls it when an instance
  /// comes in, so nothing keeps a handle to what the instance was.
  void startNewGeneration();

 private:
  friend class Runtime;
  friend class Component;

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = componentCast<T>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }

  void attach(std::unique_ptr<Component> c);
  std::unique_ptr<GameObject> detachChild(GameObject* child);
  void adoptChild(std::unique_ptr<GameObject> child, std::size_t index);
  // Activation cascade helpers; `wasActive`/`nowActive` are hierarchy states.
  void propagateActivation(bool nowActive);

  Runtime* runtime_;
  std::string name_;
  Transform transform_;
  GameObject* parent_ = nullptr;  // may be one of the runtime's hidden roots
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool hiddenRoot_ = false;
};

// ---- Component templates needing GameObject ------------------------------------
template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool inc) const {
  return owner_->getComponentInChildren<T>(inc);
}
template <class T>
T* Component::getComponentInParent() const {
  return owner_->getComponentInParent<T>();
}

}  // namespace engine
