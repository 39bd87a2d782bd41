#pragma once
// Popup layouts registered by resource path ("Popups/AlertPopup") and loaded
// asynchronously: a load started in one frame is ready in a later one, like a
// packaged resource read from disk. Registrations are process-wide (the app
// registers every layout once at start-up); loads belong to a runtime.
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

class PopupLayouts {
 public:
  /// Adds or replaces the layout at `path`.
  static void Register(const std::string& path, engine::Template layout);
  static bool Has(const std::string& path);
  /// Starts loading `path`. The future is set in the next frame's routine pass:
  /// to the layout, or to null (logged) when nothing is registered there.
  static engine::Future<std::shared_ptr<const engine::Template>> LoadAsync(const std::string& path);

 private:
  static std::map<std::string, std::shared_ptr<const engine::Template>>& table();
};
