#include "app/demo/DemoMenu.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/os/Toast.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObject.h"
#include "foundation/art/GameArt.h"
#include "foundation/sound/SoundLibrary.h"

using namespace engine;

namespace demo_menu {
namespace {

using ui::createUiObject;
using ui::rectOf;

const Color kBrown = Color::hex(0x6B3B1F);
const Color kShadow{0.f, 0.f, 0.f, 0.3f};

/// A child rectangle anchored at `anchor` of the parent, its centre `pos`
/// units from that anchor.
GameObject& place(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& g = createUiObject(name, parent);
  auto& r = rectOf(g);
  r.setAnchors(anchor, anchor);
  r.sizeDelta = size;
  r.setAnchoredPosition(pos);
  return g;
}

ui::Image& image(GameObject& g, const SpritePtr& sprite, bool sliced) {
  auto& img = g.addComponent<ui::Image>();
  img.sprite = sprite;
  img.type = sliced ? ui::ImageType::Sliced : ui::ImageType::Simple;
  img.preserveAspect = !sliced;
  return img;
}

/// One line of text filling `parent`, with an optional soft drop shadow below it.
ui::Text& label(GameObject& parent, const std::string& text, float size, Color color, bool bold, bool shadow) {
  auto make = [&](const char* name, Color c, Vec2 offset) -> ui::Text& {
    GameObject& g = createUiObject(name, parent);
    auto& r = rectOf(g);
    r.stretchToParent();
    r.setAnchoredPosition(offset);
    auto& t = g.addComponent<ui::Text>();
    t.text = text;
    t.fontSize = size;
    t.bold = bold;
    t.color = c;
    t.wrap = false;
    t.raycastTarget = false;
    return t;
  };
  if (shadow) make("Label Shadow", kShadow, {0, -4});
  return make("Label", color, {0, 0});
}

/// A 9-sliced art button with a label and an optional icon to its left.
ui::Button& textButton(GameArt& art, GameObject& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 pos,
                       Vec2 size, const std::string& text, const char* icon = nullptr) {
  GameObject& g = place(parent, name, anchor, pos, size);
  image(g, art.sprite(sprite), true);
  auto& b = g.addComponent<ui::Button>();
  GameObject& face = place(g, "Face", {0.5f, 0.5f}, {icon ? 36.f : 0.f, 4}, {size.x - 40, size.y - 20});
  label(face, text, 52, Color::white(), true, true);
  if (icon) {
    GameObject& ic = place(g, "Icon", {0, 0.5f}, {70, 4}, {84, 84});
    image(ic, art.sprite(icon), false).raycastTarget = false;
  }
  return b;
}

}  // namespace

DemoMenu& DemoMenu::create(Runtime& rt) {
  GameObject& root = rt.createObject(MenuNames::canvas);
  auto& canvas = root.addComponent<ui::Canvas>();
  canvas.renderMode = ui::RenderMode::ScreenSpaceOverlay;
  canvas.referenceResolution = {1080, 1920};
  canvas.sortingLayerName = "UI";
  canvas.sortingOrder = 10;
  auto& menu = root.addComponent<DemoMenu>();
  menu.build();
  return menu;
}

void DemoMenu::build() {
  Runtime& rt = runtime();
  auto& art = rt.service<GameArt>();
  GameObject& root = gameObject();
  const Vec2 top{0.5f, 1}, topLeft{0, 1}, topRight{1, 1}, centre{0.5f, 0.5f};

  // Top bar: coins, title, music switch.
  GameObject& coins = place(root, "Coins", topLeft, {135, -110}, {210, 96});
  image(coins, art.sprite("pill"), true).color = Color(0.12f, 0.1f, 0.2f, 0.45f);
  image(place(coins, "Coin", {0, 0.5f}, {44, 0}, {104, 104}), art.sprite("icon_coin"), false).raycastTarget = false;
  GameObject& coinsFace = place(coins, "Count", centre, {36, 2}, {150, 80});
  coinsText_ = &label(coinsFace, "", 50, Color::white(), true, true);
  refreshCoins();

  GameObject& plate = place(root, "Title", top, {0, -110}, {540, 140});
  image(plate, art.sprite("button_orange"), true).raycastTarget = false;
  GameObject& titleFace = place(plate, "Face", centre, {0, 8}, {400, 110});
  label(titleFace, "Quillmoor", 68, Color::white(), true, true);
  for (float x : {-228.f, 228.f})
    image(place(plate, "Star", centre, {x, 6}, {58, 58}), art.sprite("icon_star"), false).raycastTarget = false;

  GameObject& toggleObj = place(root, MenuNames::musicToggle, topRight, {-115, -110}, {130, 130});
  image(toggleObj, art.sprite("button_blue"), true);
  GameObject& iconObj = place(toggleObj, "Icon", centre, {0, 4}, {96, 96});
  musicIcon_ = &image(iconObj, art.sprite("icon_sound_on"), false);
  musicIcon_->raycastTarget = false;
  auto& toggle = toggleObj.addComponent<ui::Toggle>();
  toggle.setIsOnWithoutNotify(true);
  musicToggle_ = &toggle;
  own(toggle.onValueChanged.connect([this](bool on) {
    click();
    setMusicOn(on);
    runtime().service<os::Toast>().show(on ? "Music on" : "Music off");
  }));

  // Two buttons in the open space under the bubbles.
  auto& coinsButton = textButton(art, root, MenuNames::coinsButton, "button_green", centre, {-230, -230}, {400, 140},
                                 "Coins", "icon_coin");
  own(coinsButton.onClick.connect([this] { collectCoins(); }));
  auto& popupButton = textButton(art, root, MenuNames::popupButton, "button_blue", centre, {230, -230}, {400, 140},
                                 "Popup", "icon_star");
  own(popupButton.onClick.connect([this] {
    click();
    openPopup();
  }));

  // The popup: a dimmer that takes every touch, a panel with a note, a close
  // cross and an OK button. Drawn last, so it covers the menu.
  GameObject& popup = createUiObject(MenuNames::popup, root);
  rectOf(popup).stretchToParent();
  popup_ = &popup;
  GameObject& dim = createUiObject("Dimmer", popup);
  rectOf(dim).stretchToParent();
  image(dim, art.sprite("dimmer"), false).preserveAspect = false;

  GameObject& panel = place(popup, "Panel", centre, {0, 40}, {840, 660});
  image(panel, art.sprite("panel"), true);
  GameObject& ribbon = place(panel, "Ribbon", top, {0, 0}, {560, 130});
  image(ribbon, art.sprite("button_orange"), true).raycastTarget = false;
  label(place(ribbon, "Face", centre, {0, 8}, {520, 100}), "Hello, chef!", 64, Color::white(), true, true);
  GameObject& body = place(panel, "Body", centre, {0, 40}, {700, 280});
  auto& note = label(body, "Pop three bubbles of one colour to clear them.\nFree the birds and collect every recipe!",
                     44, kBrown, false, false);
  note.wrap = true;
  note.lineSpacing = 1.15f;

  auto& ok = textButton(art, panel, MenuNames::popupOk, "button_green", {0.5f, 0}, {0, 110}, {320, 130}, "OK");
  own(ok.onClick.connect([this] {
    click();
    closePopup();
  }));
  GameObject& close = place(panel, MenuNames::popupClose, topRight, {-30, -30}, {110, 110});
  image(close, art.sprite("icon_close"), false);
  auto& closeButton = close.addComponent<ui::Button>();
  own(closeButton.onClick.connect([this] {
    click();
    closePopup();
  }));
  popup.setActive(false);

  // Looping music, switched by the toggle: the game's own music when it already
  // plays (kept across scenes), else a source of the demo's own.
  AudioSource* existing = nullptr;
  for (AudioSource* s : rt.findAll<AudioSource>())
    if (s->music && s->isPlaying()) existing = s;
  if (existing) {
    music_ = existing;
    setMusicOn(!existing->mute());
  } else {
    GameObject& musicObj = createUiObject("Music", root);
    auto& music = musicObj.addComponent<AudioSource>();
    music.music = true;
    music.loop = true;
    music_ = &music;
    Ref<AudioSource> ref(&music);
    rt.service<SoundBank>().whenReady(sound_library::kMusic, [ref](ClipPtr clip) {
      if (AudioSource* m = ref.get()) {
        m->clip = std::move(clip);
        m->play();
      }
    });
  }
}

void DemoMenu::click() { runtime().service<SoundBank>().play("ButtonClick"); }

void DemoMenu::openPopup() {
  if (auto* p = popup_.get()) p->setActive(true);
}

void DemoMenu::closePopup() {
  if (auto* p = popup_.get()) p->setActive(false);
}

bool DemoMenu::popupOpen() const {
  auto* p = popup_.get();
  return p && p->activeSelf();
}

void DemoMenu::setMusicOn(bool on) {
  if (auto* m = music_.get()) m->setMute(!on);
  if (auto* icon = musicIcon_.get())
    icon->sprite = runtime().service<GameArt>().sprite(on ? "icon_sound_on" : "icon_sound_off");
  if (auto* t = musicToggle_.get()) t->setIsOnWithoutNotify(on);
}

bool DemoMenu::musicOn() const {
  auto* m = music_.get();
  return m && !m->mute();
}

void DemoMenu::collectCoins() {
  coins_ += kCoinsPerTap;
  refreshCoins();
  runtime().service<SoundBank>().play("CoinsPopButton");
  runtime().service<os::Toast>().show("+" + std::to_string(kCoinsPerTap) + " coins!");
}

void DemoMenu::refreshCoins() {
  if (auto* t = coinsText_.get()) t->text = std::to_string(coins_);
}

}  // namespace demo_menu
