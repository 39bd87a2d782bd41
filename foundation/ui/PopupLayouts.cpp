/*
 * Keeps a map from path to layout and delivers entries through futures. The lookup happens inside
 * LoadAsync and only the delivery waits, so registering or replacing a layout afterwards does not
 * change a load already started.
 */
#include "foundation/ui/PopupLayouts.h"

#include "engine/core/Log.h"

std::map<std::string, std::shared_ptr<const engine::Template>>& PopupLayouts::table() {
  // Built on first use, so a registration made during static start-up still finds a constructed
  // map.
  static std::map<std::string, std::shared_ptr<const engine::Template>> t;
  return t;
}

void PopupLayouts::Register(const std::string& path, engine::Template layout) {
  table()[path] = std::make_shared<const engine::Template>(std::move(layout));
}

bool PopupLayouts::Has(const std::string& path) { return table().count(path) > 0; }

namespace {
// Takes its arguments by value because they must outlive the caller's across the wait.
engine::Routine settle(engine::Future<std::shared_ptr<const engine::Template>> f,
                       std::shared_ptr<const engine::Template> layout, std::string path) {
  co_await engine::NextFrame{};
  if (!layout) engine::log::error("Popup layouts: nothing is registered at '{}'", path);
  f.set(std::move(layout));
}
}  // namespace

engine::Future<std::shared_ptr<const engine::Template>> PopupLayouts::LoadAsync(const std::string& path) {
  engine::Future<std::shared_ptr<const engine::Template>> f;
  auto it = table().find(path);
  std::shared_ptr<const engine::Template> layout = it == table().end() ? nullptr : it->second;
  engine::Runtime::current().startRoutine(settle(f, std::move(layout), path));
  return f;
}
