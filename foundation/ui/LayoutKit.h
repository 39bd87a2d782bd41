#pragma once
// Small builders for the popup layouts and placeholder screens made in code:
// boxes, images with the game's art, labels and the game's buttons. Positions
// and sizes are canvas units from the parent's centre (1080 x 1920 design).
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vec.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class AnimatedButton;
class Popup;

namespace layout_kit {

/// Text colour on the cream panels.
inline constexpr engine::Color kInk = engine::Color::hex(0x5A3A22);
/// Night blue behind bars of buttons and counters.
inline constexpr engine::Color kBarTint = engine::Color::hex(0x1B2452);
/// Light cream of rows and shaded areas on the panels.
inline constexpr engine::Color kRowTint = engine::Color::hex(0xF2DFBC);

/// The game-art sprite of that name; none for an empty name (a plain colour).
engine::SpritePtr sprite(const std::string& name);

engine::GameObject& box(engine::GameObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size);
/// A box filling its parent.
engine::GameObject& fill(engine::GameObject& parent, const std::string& name);
/// An image of the named sprite (9-sliced when the sprite has borders).
engine::ui::Image& image(engine::GameObject& parent, const std::string& name, const std::string& spriteName,
                         engine::Vec2 pos, engine::Vec2 size);

struct LabelStyle {
  float fontSize = 44;
  engine::Color color = kInk;
  bool bold = false;
  engine::TextAlign align = engine::TextAlign::Center;
  bool wrap = true;
  /// A soft dark copy of the text 4 units below, drawn behind it.
  bool shadow = false;
};
engine::ui::Text& label(engine::GameObject& parent, const std::string& name, const std::string& text, engine::Vec2 pos,
                        engine::Vec2 size, LabelStyle style = {});
/// A white bold label (on buttons and dark bars).
engine::ui::Text& whiteLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                             engine::Vec2 pos, engine::Vec2 size, float fontSize);

/// A button action calling `fn` on `c` while it exists.
template <class C>
std::function<void()> action(C& c, void (C::*fn)()) {
  engine::Ref<C> ref(&c);
  return [ref, fn] {
    if (C* p = ref.get()) (p->*fn)();
  };
}

/// The popup component P on a layout root that fills the canvas.
template <class P>
P& popupRoot(engine::GameObject& root);

/// The game's button: a sprite with a white bold caption (empty: none), an
/// animator with "Idle" and "Pressed", and `onClick` wired.
AnimatedButton& button(engine::GameObject& parent, const std::string& name, const std::string& spriteName,
                       const std::string& caption, engine::Vec2 pos, engine::Vec2 size, std::function<void()> onClick);

/// An image that takes no touches and keeps its sprite's aspect (pictures and ornaments).
engine::ui::Image& decor(engine::GameObject& parent, const std::string& name, const std::string& spriteName,
                         engine::Vec2 pos, engine::Vec2 size);

/// An animator on `g` that plays "Open" (a quick grow) on its first frame,
/// then "Idle"; "Close" shrinks `g` away in 0.2 s and it stays gone.
engine::Animator& openCloseAnimator(engine::GameObject& g);

/// The centred popup window (a cream panel) under a full-screen popup root,
/// with the open and close animations ("Open" on the first frame, then
/// "Idle"; "Close" shrinks it away in less than the popup's half second).
engine::GameObject& popupWindow(engine::GameObject& root, engine::Vec2 size);

/// The round close button in the window's top-right corner.
AnimatedButton& closeButton(engine::GameObject& window, engine::Vec2 windowSize, std::function<void()> onClick);

/// Makes `root` fill its parent.
void stretch(engine::GameObject& root);
/// Anchors `g` at the point `anchor` of its parent ({0, 1} top-left, {1, 0.5}
/// right middle); its position becomes the offset from that point.
engine::GameObject& pin(engine::GameObject& g, engine::Vec2 anchor);

template <class P>
P& popupRoot(engine::GameObject& root) {
  stretch(root);
  return root.template addComponent<P>();
}

}  // namespace layout_kit
