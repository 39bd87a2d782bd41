/*
 * Queues layout requests and settles them in a hook on the Input phase. Requests are shared
 * between the caller and the queue, and each receives its own copy of the template, so replacing a
 * layout later leaves finished requests unchanged.
 */
#include "engine/ui/Resources.h"

#include "engine/core/Log.h"

namespace engine::ui {

Resources::Resources(Runtime& rt) : rt_(rt) {
  hook_ = rt.onPhase(
      FramePhase::Input, [this](float) { completePending(); }, -1000);
}

void Resources::add(std::string path, Template layout) { layouts_[std::move(path)] = std::move(layout); }

std::shared_ptr<const LoadRequest> Resources::loadAsync(const std::string& path) {
  auto req = std::make_shared<LoadRequest>();
  req->path_ = path;
  req->frame_ = rt_.time().frameCount;
  pending_.push_back(req);
  return req;
}

void Resources::completePending() {
  // Emptied first, because requests that are still too new are put back into pending_ during the
  // loop.
  auto batch = std::move(pending_);
  pending_.clear();
  for (auto& req : batch) {
    if (req->frame_ >= rt_.time().frameCount && rt_.inFrame()) {  // made earlier in this very frame
      pending_.push_back(req);
      continue;
    }
    auto it = layouts_.find(req->path_);
    if (it == layouts_.end() || !it->second) {
      log::error("Resources: no packaged layout at path '{}'", req->path_);
    } else {
      req->asset_ = it->second;
      req->found_ = true;
    }
    // Set on failure too, so that code waiting on isDone() does not wait forever.
    req->done_ = true;
  }
}

}  // namespace engine::ui
