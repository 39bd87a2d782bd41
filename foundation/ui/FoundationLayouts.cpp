/*
 * Builds the alert, confirmation and settings popups in code and registers each builder under a
 * resource path. A builder gets the popup's root object, fills the canvas with it, adds the popup
 * component, hangs a window below it and ties the buttons to the component's methods. Texts,
 * images and objects that the component works with later are handed to it as engine::Ref fields
 * while the layout is made.
 */
#include "foundation/ui/FoundationLayouts.h"

#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/ConfirmationPopup.h"
#include "foundation/ui/LayoutKit.h"
#include "foundation/ui/SettingsPopup.h"

namespace lk = layout_kit;
using engine::Vec2;

namespace {

// Shared by the registered builder and buildAlertLayout, so both ways of making an alert give the
// same objects. The alert starts in its one-button form: OK is visible, while Yes and No are built
// but hidden.
AlertPopup& alertLayout(engine::GameObject& g) {
  auto& popup = lk::popupRoot<AlertPopup>(g);
  const Vec2 size{880, 620};
  engine::GameObject& win = lk::popupWindow(g, size);
  popup.textLabel = engine::Ref<engine::ui::Text>(
      &lk::label(win, "Message", "", {0, 90}, {760, 300}, {.fontSize = 50, .bold = true}));

  // OK spans x from -190 to 190 and Yes from -370 to -30 on the same row, so OK and the Yes/No
  // pair overlap and are meant to be shown one or the other.
  AnimatedButton& ok = lk::button(win, "OkButton", "button_green", "OK", {0, -190}, {380, 140},
                                  lk::action(popup, &AlertPopup::OnCloseButtonPressed));
  AnimatedButton& confirm = lk::button(win, "ConfirmButton", "button_green", "Yes", {-200, -190}, {340, 140},
                                       lk::action(popup, &AlertPopup::OnConfirmButtonPressed));
  AnimatedButton& cancel = lk::button(win, "CancelButton", "button_orange", "No", {200, -190}, {340, 140},
                                      lk::action(popup, &AlertPopup::OnCloseButtonPressed));
  popup.GOOkButton = engine::Ref<engine::GameObject>(&ok.gameObject());
  popup.GOConfirmButton = engine::Ref<engine::GameObject>(&confirm.gameObject());
  popup.GOCancelButton = engine::Ref<engine::GameObject>(&cancel.gameObject());
  // lk::button makes the text child only for a non-empty caption, so "Yes" and "No" must not
  // become empty strings or there is no text here to refer to.
  popup.txtConfirmButton =
      engine::Ref<engine::ui::Text>(confirm.gameObject().getComponentInChildren<engine::ui::Text>(true));
  popup.txtCancelButton =
      engine::Ref<engine::ui::Text>(cancel.gameObject().getComponentInChildren<engine::ui::Text>(true));
  // Hidden last, once the popup holds references to the buttons and their captions.
  confirm.gameObject().setActive(false);
  cancel.gameObject().setActive(false);
  return popup;
}

// Drops the returned popup, so that the function has the same form as the other builders in the
// registration table.
void buildAlert(engine::GameObject& g) { alertLayout(g); }

// Only Yes reaches the ConfirmationPopup's own handler; No and the corner button both go straight
// to Popup::Close.
void buildConfirmation(engine::GameObject& g) {
  auto& popup = lk::popupRoot<ConfirmationPopup>(g);
  const Vec2 size{880, 720};
  engine::GameObject& win = lk::popupWindow(g, size);
  popup.primaryText = engine::Ref<engine::ui::Text>(
      &lk::label(win, "PrimaryText", "Are you sure?", {0, 200}, {760, 120}, {.fontSize = 60, .bold = true}));
  popup.secondaryText =
      engine::Ref<engine::ui::Text>(&lk::label(win, "SecondaryText", "", {0, 20}, {760, 220}, {.fontSize = 42}));
  lk::button(win, "AcceptButton", "button_green", "Yes", {-200, -220}, {340, 140},
             lk::action(popup, &ConfirmationPopup::OnAcceptButtonPressed));
  // The template argument is spelled out because Close belongs to Popup while the object is a
  // ConfirmationPopup; the compiler could not deduce one class from the two.
  lk::button(win, "CancelButton", "button_orange", "No", {200, -220}, {340, 140},
             lk::action<Popup>(popup, &Popup::Close));
  lk::closeButton(win, size, lk::action<Popup>(popup, &Popup::Close));
}

// The window reaches 620 units above and below its centre. The rows run from the title, whose top
// is at 585, down to the Copy ID button, whose bottom is at -565, so a new row needs the others
// moved or the window made taller.
void buildSettings(engine::GameObject& g) {
  auto& popup = lk::popupRoot<SettingsPopup>(g);
  const Vec2 size{900, 1240};
  engine::GameObject& win = lk::popupWindow(g, size);
  lk::label(win, "Title", "Settings", {0, 530}, {700, 110}, {.fontSize = 70, .bold = true});

  // Both pictures of each switch are looked up here and kept in the popup; the icons made below
  // start with the "on" picture.
  popup.refSpriteSFXOn = lk::sprite("icon_sound_on");
  popup.refSpriteSFXOff = lk::sprite("icon_sound_off");
  popup.refSpriteMusicOn = lk::sprite("icon_music_on");
  popup.refSpriteMusicOff = lk::sprite("icon_music_off");
  AnimatedButton& sfx = lk::button(win, "SoundButton", "button_blue", "", {-170, 330}, {220, 220},
                                   lk::action(popup, &SettingsPopup::OnSoundValueChanged));
  popup.imgSFX =
      engine::Ref<engine::ui::Image>(&lk::image(sfx.gameObject(), "Icon", "icon_sound_on", {0, 0}, {150, 150}));
  // The icon covers the middle of its button, so it is kept out of hit tests to let the tap land
  // on the button itself.
  popup.imgSFX->raycastTarget = false;
  lk::label(win, "SoundLabel", "Sound", {-170, 185}, {260, 60}, {.fontSize = 40, .bold = true});
  AnimatedButton& mus = lk::button(win, "MusicButton", "button_blue", "", {170, 330}, {220, 220},
                                   lk::action(popup, &SettingsPopup::OnMusicValueChanged));
  popup.imgMusic =
      engine::Ref<engine::ui::Image>(&lk::image(mus.gameObject(), "Icon", "icon_music_on", {0, 0}, {150, 150}));
  popup.imgMusic->raycastTarget = false;
  lk::label(win, "MusicLabel", "Music", {170, 185}, {260, 60}, {.fontSize = 40, .bold = true});

  lk::button(win, "HowToPlayButton", "button_green", "How to Play", {0, 40}, {620, 130},
             lk::action(popup, &SettingsPopup::btnHowToPlayPressed));
  lk::button(win, "SupportButton", "button_blue", "Support", {0, -110}, {620, 130},
             lk::action(popup, &SettingsPopup::btnSupportPressed));
  lk::button(win, "TermsButton", "button_grey", "Terms", {-165, -255}, {300, 110},
             lk::action(popup, &SettingsPopup::btnTOSPressed));
  lk::button(win, "PrivacyButton", "button_grey", "Privacy", {165, -255}, {300, 110},
             lk::action(popup, &SettingsPopup::btnPrivacyPolicyPressed));

  // The login button is driven by the social login; hidden until it exists.
  AnimatedButton& login = lk::button(win, "LoginButton", "button_blue", "Log in", {0, -380}, {620, 120}, {});
  // With the empty action passed above, a tap only plays the click sound until something else
  // connects to the button.
  popup.GOLoginButton = engine::Ref<engine::GameObject>(&login.gameObject());
  popup.txtLoginButton =
      engine::Ref<engine::ui::Text>(login.gameObject().getComponentInChildren<engine::ui::Text>(true));
  login.gameObject().setActive(false);

  popup.txtPlayerId = engine::Ref<engine::ui::Text>(
      &lk::label(win, "PlayerId", "Player ID : ", {0, -430}, {800, 60}, {.fontSize = 34}));
  lk::button(win, "CopyIdButton", "button_orange", "Copy ID", {0, -520}, {300, 90},
             lk::action(popup, &SettingsPopup::copyToClipboard));
  lk::closeButton(win, size, lk::action<Popup>(popup, &Popup::Close));
}

}  // namespace

AlertPopup& buildAlertLayout(engine::GameObject& root) { return alertLayout(root); }

// The paths are the keys by which popups are opened: the settings button of the placeholder scenes
// asks for "Popups/SettingsPopup", so a path changed here must change there too.
void registerFoundationLayouts(engine::Runtime& rt) {
  auto& res = rt.service<engine::ui::Resources>();
  res.add("Popups/AlertPopup", {"AlertPopup", buildAlert});
  res.add("Popups/ConfirmationPopup", {"ConfirmationPopup", buildConfirmation});
  res.add("Popups/SettingsPopup", {"SettingsPopup", buildSettings});
}
