/*
 * Recognises an open popup by its object's name, for callers that do not know its type.
 */
#include "meta/economy/EconomyPopups.h"

#include "engine/core/GameObject.h"

bool isPopupOpenAt(const BaseScreen& screen, std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // A path without a slash is taken whole as the name.
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (Popup* p : screen.CurrentPopups())
    if (p->gameObject().name() == name && !p->closing()) return true;
  return false;
}
