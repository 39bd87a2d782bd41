/*
 * Builds UI objects in layers: box makes a placed object, image and label add a component to one,
 * and button, decor and popupWindow add behaviour to an image. The animation states set up here
 * carry the names that the buttons and popups play, so renaming one breaks the link. The helpers
 * return references to what they built, for the caller to adjust further.
 */
#include "foundation/ui/LayoutKit.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Clips.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/art/GameArt.h"
#include "foundation/sound/PlaySound.h"
#include "foundation/ui/AnimatedButton.h"

namespace layout_kit {

// A null sprite is a valid result here: image checks for it before asking about slicing.
engine::SpritePtr sprite(const std::string& name) {
  if (name.empty()) return nullptr;
  return engine::Runtime::current().service<GameArt>().sprite(name);
}

engine::GameObject& box(engine::GameObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject& g = engine::ui::createUiObject(name, parent);
  auto& r = engine::ui::rectOf(g);
  r.sizeDelta = size;
  r.setAnchoredPosition(pos);
  return g;
}

engine::GameObject& fill(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& g = engine::ui::createUiObject(name, parent);
  engine::ui::rectOf(g).stretchToParent();
  return g;
}

engine::ui::Image& image(engine::GameObject& parent, const std::string& name, const std::string& spriteName,
                         engine::Vec2 pos, engine::Vec2 size) {
  auto& img = box(parent, name, pos, size).addComponent<engine::ui::Image>();
  img.sprite = sprite(spriteName);
  if (img.sprite && img.sprite->sliced()) img.type = engine::ui::ImageType::Sliced;
  return img;
}

// The shadow is a separate label made by a recursive call, with its own shadow flag cleared to end
// the recursion. It comes first so that it lies behind as the earlier sibling. Its text is copied
// once: changing the returned label's text later leaves the shadow's as it was.
engine::ui::Text& label(engine::GameObject& parent, const std::string& name, const std::string& text, engine::Vec2 pos,
                        engine::Vec2 size, LabelStyle style) {
  if (style.shadow) {
    LabelStyle under = style;
    under.shadow = false;
    under.color = {0.f, 0.f, 0.f, 0.3f};
    label(parent, name + " Shadow", text, {pos.x, pos.y - 4}, size, under);
  }
  auto& t = box(parent, name, pos, size).addComponent<engine::ui::Text>();
  t.text = text;
  t.fontSize = style.fontSize;
  t.color = style.color;
  t.bold = style.bold;
  t.alignment = style.align;
  t.wrap = style.wrap;
  // Lets a touch on a caption reach the button beneath it.
  t.raycastTarget = false;
  return t;
}

engine::ui::Text& whiteLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                             engine::Vec2 pos, engine::Vec2 size, float fontSize) {
  return label(parent, name, text, pos, size, {.fontSize = fontSize, .color = engine::Color::white(), .bold = true});
}

void stretch(engine::GameObject& root) { engine::ui::rectOf(root).stretchToParent(); }

// Reads the offset before moving the anchors and writes it back afterwards, so the numbers given
// at creation now count from the new anchor. A box made at {40, -40} and pinned to {0, 1} sits 40
// units right of and 40 below the parent's top-left corner.
engine::GameObject& pin(engine::GameObject& g, engine::Vec2 anchor) {
  auto& r = engine::ui::rectOf(g);
  const engine::Vec2 offset = r.anchoredPosition();
  r.setAnchors(anchor, anchor);
  r.setAnchoredPosition(offset);
  return g;
}

AnimatedButton& button(engine::GameObject& parent, const std::string& name, const std::string& spriteName,
                       const std::string& caption, engine::Vec2 pos, engine::Vec2 size, std::function<void()> onClick) {
  engine::ui::Image& img = image(parent, name, spriteName, pos, size);
  engine::GameObject& g = img.gameObject();
  // The caption can change behaviour: AnimatedButton pulses for as long as it exists when its
  // child text reads "Play".
  if (!caption.empty()) {
    // The font follows the button's height up to a cap: a height of 100 gives size 42, and from
    // about 124 upwards it stays at 52.
    engine::ui::Text& t =
        label(g, "Text", caption, {0, 4}, {size.x - 24, size.y - 16},
              {.fontSize = std::min(52.f, size.y * 0.42f), .color = engine::Color::white(), .bold = true});
    (void)t;
  }
  auto& anim = g.addComponent<engine::Animator>();
  anim.addState(engine::clips::rest("Idle"));
  // AnimatedButton plays this state by name on a press. It lasts 0.2 s, so onClick, fired after
  // 0.1 s, arrives while it is still running.
  anim.addState(engine::clips::scalePulse("Pressed", 0.2f, 0.9f));
  auto& b = g.addComponent<AnimatedButton>();
  // The click sound comes first so it is heard even when the action changes scene.
  auto& sound = g.addComponent<PlaySound>();
  engine::Ref<PlaySound> soundRef(&sound);
  b.onClick.connect([soundRef] {
    if (PlaySound* p = soundRef.get()) p->Play("ButtonClick");
  });
  if (onClick) b.onClick.connect(std::move(onClick));
  return b;
}

// The second argument of addState names the state that follows: "Open" leads to "Idle" and "Close"
// to "Gone".
engine::Animator& openCloseAnimator(engine::GameObject& g) {
  auto& anim = g.addComponent<engine::Animator>();
  anim.addState(engine::clips::scaleTo("Open", 0.2f, 0.7f, 1.0f), "Idle");
  anim.addState(engine::clips::rest("Idle"));
  anim.addState(engine::clips::scaleTo("Close", 0.2f, 1.0f, 0.0f), "Gone");
  // Loops with no follower and keeps writing a zero scale, so the closed object cannot spring back
  // to full size.
  anim.addState({.name = "Gone",
                 .lengthSeconds = 1,
                 .loop = true,
                 .apply = [](engine::GameObject& o, const engine::Pose&, float) {
                   o.transform().localScale = {0, 0, 1};
                 }});
  anim.setDefaultState("Open");
  return anim;
}

// The animator sits on the window rather than the root, so opening and closing scale the panel and
// its children while the full-screen root keeps its size.
engine::GameObject& popupWindow(engine::GameObject& root, engine::Vec2 size) {
  engine::ui::Image& win = image(root, "Window", "panel", {0, 0}, size);
  engine::GameObject& g = win.gameObject();
  openCloseAnimator(g);
  return g;
}

engine::ui::Image& decor(engine::GameObject& parent, const std::string& name, const std::string& spriteName,
                         engine::Vec2 pos, engine::Vec2 size) {
  engine::ui::Image& img = image(parent, name, spriteName, pos, size);
  img.raycastTarget = false;
  img.preserveAspect = true;
  return img;
}

// The centre lies 40 units in from both edges, but half the button is 55, so it overhangs the
// corner by 15. For a 900 x 1200 window the position is {410, 560}.
AnimatedButton& closeButton(engine::GameObject& window, engine::Vec2 windowSize, std::function<void()> onClick) {
  return button(window, "CloseButton", "icon_close", "", {windowSize.x / 2 - 40, windowSize.y / 2 - 40}, {110, 110},
                std::move(onClick));
}

}  // namespace layout_kit
