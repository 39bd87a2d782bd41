#pragma once
// Resources: packaged layouts (object templates) by path, loaded
// asynchronously.
//
//   auto req = rt.service<Resources>().loadAsync("Panels/Confirm");
//   co_await WaitUntil{[req] { return req->isDone(); }};   // or poll per frame
//   if (req->succeeded()) rt.instantiate(*req->asset(), canvas);
//
// A request never completes in the frame that made it: it becomes done at the
// start of the next frame (Input phase). An unknown path completes as failed
// and logs a line naming the path.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine::ui {

class LoadRequest {
 public:
  const std::string& path() const { return path_; }
  bool isDone() const { return done_; }
  /// Done and the path named a layout.
  bool succeeded() const { return done_ && found_; }
  /// The layout once succeeded, else null.
  const Template* asset() const { return succeeded() ? &asset_ : nullptr; }

 private:
  friend class Resources;
  std::string path_;
  std::uint64_t frame_ = 0;
  bool done_ = false, found_ = false;
  Template asset_;
};

class Resources : public Service {
 public:
  explicit Resources(Runtime& rt);

  /// Registers (or replaces) the layout at `path` ("Panels/Confirm").
  void add(std::string path, Template layout);
  bool contains(const std::string& path) const { return layouts_.count(path) > 0; }
  /// Starts loading `path`; the handle is done on a later frame.
  std::shared_ptr<const LoadRequest> loadAsync(const std::string& path);
  /// 0 while a load waits for its frame.
  double secondsUntilDue() const override { return pending_.empty() ? kNever : 0; }
  const char* name() const override { return "resources"; }

 private:
  void completePending();
  Runtime& rt_;
  std::map<std::string, Template> layouts_;
  std::vector<std::shared_ptr<LoadRequest>> pending_;
  ScopedConnection hook_;
};

}  // namespace engine::ui
