/*
 * Tests the popup classes apart from their shipped layouts: each test builds a bare object, adds
 * the popup component and, where the test needs them, hand-made labels, images and buttons. The
 * handlers are then called directly, as a button would do, and the effects are read from the
 * widgets, the preferences, the URL recorder or the clipboard. References and stored preferences
 * have to be in place before the first idle frame, because the settings popup fills its display
 * then.
 */
#include <gtest/gtest.h>

#include "engine/os/Clipboard.h"
#include "engine/os/UrlOpener.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/ConfirmationPopup.h"
#include "foundation/ui/SettingsPopup.h"
#include "foundation/ui/SupportLinks.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::ui::testing::UiFixture;

TEST(AlertPopupBehaviour, TwoButtonAlertConfirmsWithoutClosing) {
  UiFixture f;
  auto& alert = f.rt.createObject("alert").addComponent<AlertPopup>();
  auto& label = f.box("label", {0, 0}, {10, 10}).addComponent<engine::ui::Text>();
  auto& confirmText = f.box("c", {0, 0}, {10, 10}).addComponent<engine::ui::Text>();
  engine::GameObject& ok = f.box("ok", {0, 0}, {10, 10});
  engine::GameObject& confirm = f.box("confirm", {0, 0}, {10, 10});
  engine::GameObject& cancel = f.box("cancel", {0, 0}, {10, 10});
  // Only the OK button starts active, so the checks after the set-up call show that it really
  // swapped the buttons.
  confirm.setActive(false);
  cancel.setActive(false);
  alert.textLabel = engine::Ref<engine::ui::Text>(&label);
  alert.txtConfirmButton = engine::Ref<engine::ui::Text>(&confirmText);
  alert.GOOkButton = engine::Ref<engine::GameObject>(&ok);
  alert.GOConfirmButton = engine::Ref<engine::GameObject>(&confirm);
  alert.GOCancelButton = engine::Ref<engine::GameObject>(&cancel);
  // Lets the popup have its first frame with its references already set.
  f.idle();

  alert.SetText("Lives Full");
  EXPECT_EQ(label.text, "Lives Full");
  int confirmed = 0;
  alert.setupTwoButtonAlert([&] { ++confirmed; }, "Retry", "Later");
  EXPECT_FALSE(ok.activeSelf());
  EXPECT_TRUE(confirm.activeSelf());
  EXPECT_TRUE(cancel.activeSelf());
  EXPECT_EQ(confirmText.text, "Retry");
  // Confirming runs the callback and leaves the popup open, so a retry can fail and be tried
  // again. Closing is a separate call.
  alert.OnConfirmButtonPressed();
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(alert.closing());
  alert.OnCloseButtonPressed();
  EXPECT_TRUE(alert.closing());
}

TEST(ConfirmationPopupBehaviour, AcceptRunsTheAction) {
  UiFixture f;
  // No labels are wired and no frame is run, so SetInfo has to cope with unset references and the
  // action has to work right after it.
  auto& popup = f.rt.createObject("confirm").addComponent<ConfirmationPopup>();
  int accepted = 0;
  popup.SetInfo("Quit level?", "You will lose a life", [&] { ++accepted; });
  popup.OnAcceptButtonPressed();
  EXPECT_EQ(accepted, 1);
}

// Inheriting UiFixture as well lets the tests call rt, box, image and idle as their own members.
struct Settings : ::testing::Test, UiFixture {
  SettingsPopup* popup = nullptr;
  // The checks compare pointers, so two separate empty sprites are enough to tell on from off.
  engine::SpritePtr on = std::make_shared<engine::Sprite>(), off = std::make_shared<engine::Sprite>();
  engine::ui::Image *sfx = nullptr, *music = nullptr;
  engine::ui::Text* id = nullptr;

  // Kept out of the constructor so that a test can write preferences first. Each call builds a
  // further popup and points the members at the newest one.
  void make() {
    engine::GameObject& g = rt.createObject("settings");
    popup = &g.addComponent<SettingsPopup>();
    sfx = &image("sfx", {0, 0}, {10, 10});
    music = &image("music", {0, 0}, {10, 10});
    id = &box("id", {0, 0}, {10, 10}).addComponent<engine::ui::Text>();
    popup->imgSFX = engine::Ref<engine::ui::Image>(sfx);
    popup->imgMusic = engine::Ref<engine::ui::Image>(music);
    popup->txtPlayerId = engine::Ref<engine::ui::Text>(id);
    // Both switches share one pair of sprites, so an image shows its state but not which switch it
    // belongs to. The separate sfx and music images tell them apart.
    popup->refSpriteSFXOn = popup->refSpriteMusicOn = on;
    popup->refSpriteSFXOff = popup->refSpriteMusicOff = off;
    idle();
  }
};

TEST_F(Settings, FirstFrameShowsTheStoredSwitchesAndId) {
  struct Case {
    const char* what;
    int sound;  // -1: absent
    int music;
    bool sfxOn, musicOn;
  };
  const Case cases[] = {
      {"fresh install shows both on", -1, -1, true, true},
      {"sound off", 0, 1, false, true},
      {"music off", 1, 0, true, false},
  };
  for (const Case& c : cases) {
    // Removes what the previous case stored. It wipes the guest id too, so that has to be written
    // again afterwards.
    engine::prefs().deleteAll();
    engine::prefs().setString("guest_id", "g-42");
    // A negative value leaves the key out altogether, which is a different state from storing -1
    // or 0.
    if (c.sound >= 0) engine::prefs().setInt("sound_enabled", c.sound);
    if (c.music >= 0) engine::prefs().setInt("music_enabled", c.music);
    make();
    EXPECT_EQ(sfx->sprite, c.sfxOn ? on : off) << c.what;
    EXPECT_EQ(music->sprite, c.musicOn ? on : off) << c.what;
    EXPECT_EQ(id->text, "Player ID : g-42");
  }
}

TEST_F(Settings, TogglesFlipTheStoredFlagsAbsentCountingAsOff) {
  make();
  // Absent reads as on for display, as off for the toggle: the first tap turns it on.
  popup->OnSoundValueChanged();
  // The fallback of -1 separates a key that was never written from a stored 0. A result of 1 needs
  // the flag to start absent or 0.
  EXPECT_EQ(engine::prefs().getInt("sound_enabled", -1), 1);
  popup->OnSoundValueChanged();
  EXPECT_EQ(engine::prefs().getInt("sound_enabled", -1), 0);
  EXPECT_EQ(sfx->sprite, off);
  // Starting from a stored 1, the first tap gives 0 and the second gives 1 again, so both sprites
  // are seen.
  engine::prefs().setInt("music_enabled", 1);
  popup->OnMusicValueChanged();
  EXPECT_EQ(engine::prefs().getInt("music_enabled", -1), 0);
  EXPECT_EQ(music->sprite, off);
  popup->OnMusicValueChanged();
  EXPECT_EQ(music->sprite, on);
}

TEST_F(Settings, LinksGoThroughTheUrlOpenerAndTheIdToTheClipboard) {
  engine::prefs().setString("guest_id", "id 7");
  auto& opener = rt.service<engine::os::UrlOpener>();
  // The recorder replaces the real opener before any button is pressed, so no browser or mail
  // program starts and the addresses are kept in call order.
  opener.setBackend(std::make_unique<engine::os::RecordingUrlBackend>());
  make();
  popup->btnSupportPressed();
  popup->btnTOSPressed();
  popup->btnPrivacyPolicyPressed();
  popup->copyToClipboard();
  // Four handlers ran but only three open a link. An assertion is used because the lines below
  // index into the list.
  ASSERT_EQ(opener.recorder()->opened.size(), 3u);
  EXPECT_EQ(opener.recorder()->opened[0], SupportLinks::SupportMailUrl(SupportLinks::Get().supportMailAddress, "id 7"));
  EXPECT_EQ(opener.recorder()->opened[1], SupportLinks::Get().termsOfServiceUrl);
  EXPECT_EQ(opener.recorder()->opened[2], SupportLinks::Get().privacyPolicyUrl);
  // The clipboard gets the id as stored, with its plain space, while the mail link carries it in
  // encoded form.
  EXPECT_EQ(rt.service<engine::os::Clipboard>().text(), "id 7");
}

}  // namespace
