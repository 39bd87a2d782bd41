/*
 * Advances root nodes by the game time since their last step, and finds them for killing and
 * counting. add() stamps a node with the clock and queues it, update() steps the queue and then
 * drops what ended. A node that gained a parent is skipped and dropped here, because its sequence
 * drives it from then on.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine::tween {

TweenManager::TweenManager(Runtime& rt) : rt_(rt) {
  hook_ = rt_.onPhase(FramePhase::LateUpdate, [this](float) { update(); });
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::current() { return Runtime::current().service<TweenManager>(); }

void TweenManager::add(std::shared_ptr<detail::Node> node) {
  // Without this stamp the first step would advance the tween by the whole runtime clock instead
  // of the time since it was added.
  node->lastRunTime = rt_.time().time;
  roots_.push_back(std::move(node));
}

void TweenManager::update() {
  const double now = rt_.time().time;
  // Indexes: callbacks may add tweens, which get their first step in this pass.
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    // The copy keeps the node valid when a callback adds a tween and roots_ reallocates.
    std::shared_ptr<detail::Node> n = roots_[i];
    if (n->parent || n->killed || n->completed) continue;
    const double dt = std::max(0.0, now - n->lastRunTime);
    // Stamped before the paused check, so paused time is discarded and play() does not jump ahead.
    n->lastRunTime = now;
    if (!n->alive()) {
      n->kill();  // paused ones too: the target is gone
      continue;
    }
    if (n->paused) continue;
    n->goTo(n->position + dt);
  }
  std::erase_if(roots_, [](const auto& n) { return n->parent || n->killed || n->completed; });
}

template <class Pred>
int TweenManager::killMatching(Pred pred, bool complete) {
  auto snapshot = roots_;  // keeps every node alive while callbacks run
  std::vector<detail::Node*> hits;
  for (auto& root : snapshot) {
    if (root->parent || root->killed || root->completed) continue;
    root->visit([&](detail::Node& n) {
      if (!n.killed && pred(n)) hits.push_back(&n);
    });
  }
  int count = 0;
  for (detail::Node* n : hits) {
    // An earlier hit may have ended this one: once a sequence is killed, its matching steps are
    // inactive and not counted.
    if (!n->active()) continue;
    ++count;
    if (complete)
      n->finish();
    else
      n->kill();
  }
  return count;
}

int TweenManager::killTweensOf(const TweenTarget& target, bool complete) {
  // Unbound nodes share the null id, so an unbound target would otherwise match them all.
  if (!target.bound()) return 0;
  return killMatching([&](const detail::Node& n) { return n.target.id == target.id; }, complete);
}

int TweenManager::killById(std::string_view id, bool complete) {
  return killMatching([&](const detail::Node& n) { return !n.id.empty() && n.id == id; }, complete);
}

int TweenManager::killAll(bool complete) {
  return killMatching([](const detail::Node& n) { return n.parent == nullptr; }, complete);
}

bool TweenManager::isTweening(const TweenTarget& target) const {
  if (!target.bound()) return false;
  bool found = false;
  for (auto& root : roots_) {
    if (root->parent || !root->active()) continue;
    root->visit([&](detail::Node& n) {
      if (!n.killed && n.target.id == target.id) found = true;
    });
    if (found) return true;
  }
  return false;
}

std::size_t TweenManager::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(roots_.begin(), roots_.end(), [](const auto& n) { return !n->parent && n->active(); }));
}

}  // namespace engine::tween
