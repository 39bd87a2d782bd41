/*
 * Builds the whole menu once, in create(), and from then on only reacts: taps reach the
 * component's methods, which change the counter, the mute state or the popup's visibility. Widgets
 * and music source are held through Ref and checked at each use, so a method called after one of
 * them is gone skips it. Mute state, icon and switch are changed together in setMusicOn(), which
 * keeps them in agreement.
 */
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
#include "foundation/ui/LayoutKit.h"

using namespace engine;

namespace demo_menu {
namespace {

namespace lk = layout_kit;

const Color kBrown = Color::hex(0x6B3B1F);
// Anchors are fractions of the parent with y growing upwards: {0, 1} is its top-left corner and
// {0.5, 0} the middle of its bottom edge.
const Vec2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f};

/// White bold one-line text with a soft drop shadow.
ui::Text& caption(GameObject& parent, const std::string& text, Vec2 pos, Vec2 size, float fontSize) {
  return lk::label(parent, "Label", text, pos, size,
                   {.fontSize = fontSize, .color = Color::white(), .bold = true, .wrap = false, .shadow = true});
}

/// An icon keeping its shape; it takes no taps.
ui::Image& icon(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size) {
  ui::Image& img = lk::image(parent, name, sprite, pos, size);
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

/// An art button (the engine's plain Button) with a caption and an optional icon to its left.
ui::Button& textButton(GameObject& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& text, const char* iconSprite = nullptr) {
  GameObject& g = lk::pin(lk::image(parent, name, sprite, pos, size).gameObject(), anchor);
  // With an icon the caption moves 36 to the right, which leaves the left end of the button free
  // for it.
  caption(g, text, {iconSprite ? 36.f : 0.f, 4}, {size.x - 40, size.y - 20}, 52);
  if (iconSprite) lk::pin(icon(g, "Icon", iconSprite, {70, 4}, {84, 84}).gameObject(), kLeft);
  return g.addComponent<ui::Button>();
}

}  // namespace

DemoMenu& DemoMenu::create(Runtime& rt) {
  GameObject& root = rt.createObject(MenuNames::canvas);
  auto& canvas = root.addComponent<ui::Canvas>();
  canvas.renderMode = ui::RenderMode::ScreenSpaceOverlay;
  // The positions and sizes in build() are in units of this portrait reference, not in screen
  // pixels.
  canvas.referenceResolution = {1080, 1920};
  canvas.sortingLayerName = "UI";
  canvas.sortingOrder = 10;
  auto& menu = root.addComponent<DemoMenu>();
  // Called after the component is attached, because build() uses runtime() and gameObject(). The
  // menu is complete when create() returns.
  menu.build();
  return menu;
}

void DemoMenu::build() {
  Runtime& rt = runtime();
  GameObject& root = gameObject();

  // Top bar: coins, title, music switch.
  ui::Image& coinsPill = lk::image(root, "Coins", "pill", {135, -110}, {210, 96});
  coinsPill.color = Color(0.12f, 0.1f, 0.2f, 0.45f);
  GameObject& coins = lk::pin(coinsPill.gameObject(), kTopLeft);
  lk::pin(icon(coins, "Coin", "icon_coin", {44, 0}, {104, 104}).gameObject(), kLeft);
  // Created empty: refreshCoins() is the one place that writes the number, here and after each
  // tap.
  coinsText_ = &caption(coins, "", {36, 2}, {150, 80}, 50);
  refreshCoins();

  ui::Image& plateImage = lk::image(root, "Title", "button_orange", {0, -110}, {540, 140});
  plateImage.raycastTarget = false;
  GameObject& plate = lk::pin(plateImage.gameObject(), kTop);
  caption(plate, "Quillmoor", {0, 8}, {400, 110}, 68);
  for (float x : {-228.f, 228.f}) icon(plate, "Star", "icon_star", {x, 6}, {58, 58});

  GameObject& toggleObj =
      lk::pin(lk::image(root, MenuNames::musicToggle, "button_blue", {-115, -110}, {130, 130}).gameObject(), kTopRight);
  musicIcon_ = &icon(toggleObj, "Icon", "icon_sound_on", {0, 4}, {96, 96});
  auto& toggle = toggleObj.addComponent<ui::Toggle>();
  // The switch starts on with no click sound or toast, as this setter raises no event. When a
  // muted source is found at the end of build(), setMusicOn() turns the switch off again.
  toggle.setIsOnWithoutNotify(true);
  musicToggle_ = &toggle;
  // The handlers here capture `this` and must not outlive the component, so each connection is
  // handed to own().
  own(toggle.onValueChanged.connect([this](bool on) {
    click();
    setMusicOn(on);
    runtime().service<os::Toast>().show(on ? "Music on" : "Music off");
  }));

  // Two buttons in the open space under the bubbles.
  const Vec2 centre{0.5f, 0.5f};
  auto& coinsButton =
      textButton(root, MenuNames::coinsButton, "button_green", centre, {-230, -230}, {400, 140}, "Coins", "icon_coin");
  // No click() here, since collectCoins() plays a sound of its own.
  own(coinsButton.onClick.connect([this] { collectCoins(); }));
  auto& popupButton =
      textButton(root, MenuNames::popupButton, "button_blue", centre, {230, -230}, {400, 140}, "Popup", "icon_star");
  own(popupButton.onClick.connect([this] {
    click();
    openPopup();
  }));

  // The popup: a dimmer that takes every touch, a panel with a note, a close
  // cross and an OK button. Drawn last, so it covers the menu.
  GameObject& popup = lk::fill(root, MenuNames::popup);
  popup_ = &popup;
  // The zero size does not matter: stretch() makes the dimmer fill the popup.
  lk::stretch(lk::image(popup, "Dimmer", "dimmer", {0, 0}, {0, 0}).gameObject());

  GameObject& panel = lk::image(popup, "Panel", "panel", {0, 40}, {840, 660}).gameObject();
  ui::Image& ribbonImage = lk::image(panel, "Ribbon", "button_orange", {0, 0}, {560, 130});
  ribbonImage.raycastTarget = false;
  GameObject& ribbon = lk::pin(ribbonImage.gameObject(), kTop);
  caption(ribbon, "Hello, chef!", {0, 8}, {520, 100}, 64);
  auto& note = lk::label(panel, "Body",
                         "Pop three bubbles of one colour to clear them.\nFree the birds and collect every recipe!",
                         {0, 40}, {700, 280}, {.fontSize = 44, .color = kBrown});
  note.lineSpacing = 1.15f;

  auto& ok = textButton(panel, MenuNames::popupOk, "button_green", kBottom, {0, 110}, {320, 130}, "OK");
  own(ok.onClick.connect([this] {
    click();
    closePopup();
  }));
  // The icon() helper switches taps off, so they have to be switched on again for this one.
  ui::Image& cross = icon(panel, MenuNames::popupClose, "icon_close", {-30, -30}, {110, 110});
  cross.raycastTarget = true;  // the cross is the button
  GameObject& close = lk::pin(cross.gameObject(), kTopRight);
  auto& closeButton = close.addComponent<ui::Button>();
  own(closeButton.onClick.connect([this] {
    click();
    closePopup();
  }));
  // The popup is built in full and then hidden, so opening and closing it only switch its active
  // state.
  popup.setActive(false);

  // Looping music, switched by the toggle: the game's own music when it already
  // plays (kept across scenes), else a source of the demo's own.
  AudioSource* existing = nullptr;
  // If several music sources are playing, the last one found is used.
  for (AudioSource* s : rt.findAll<AudioSource>())
    if (s->music && s->isPlaying()) existing = s;
  if (existing) {
    music_ = existing;
    // Passing the source's own state leaves the sound as it was and brings the switch into line: a
    // muted source gives setMusicOn(false), which shows icon_sound_off.
    setMusicOn(!existing->mute());
  } else {
    GameObject& musicObj = ui::createUiObject("Music", root);
    auto& music = musicObj.addComponent<AudioSource>();
    music.music = true;
    music.loop = true;
    music_ = &music;
    // The clip may arrive after the scene has gone. The callback therefore holds a Ref to the
    // source, not a pointer or `this`, and does nothing once the source no longer exists.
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
  // A popup that no longer exists counts as closed.
  auto* p = popup_.get();
  return p && p->activeSelf();
}

void DemoMenu::setMusicOn(bool on) {
  if (auto* m = music_.get()) m->setMute(!on);
  if (auto* icon = musicIcon_.get())
    icon->sprite = runtime().service<GameArt>().sprite(on ? "icon_sound_on" : "icon_sound_off");
  // Set without notifying: the switch's own handler calls this method, and an event from here
  // would run it again with a second click and toast.
  if (auto* t = musicToggle_.get()) t->setIsOnWithoutNotify(on);
}

bool DemoMenu::musicOn() const {
  // Without a source the answer is false. True means unmuted, even while the clip is still
  // loading.
  auto* m = music_.get();
  return m && !m->mute();
}

void DemoMenu::collectCoins() {
  // The coins live in this component alone: a new menu starts at 120 and its first tap shows 130.
  coins_ += kCoinsPerTap;
  refreshCoins();
  runtime().service<SoundBank>().play("CoinsPopButton");
  runtime().service<os::Toast>().show("+" + std::to_string(kCoinsPerTap) + " coins!");
}

void DemoMenu::refreshCoins() {
  if (auto* t = coinsText_.get()) t->text = std::to_string(coins_);
}

}  // namespace demo_menu
