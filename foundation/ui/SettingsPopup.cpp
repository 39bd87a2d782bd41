/*
 * Shows the stored sound and music flags as icons and routes the buttons to the parent screen or
 * to OS services. Flags travel from the preferences into currentSound and currentMusic, and the
 * icons are drawn from those fields. A toggle works from the stored value, not the field, then
 * updates the player, the preferences and the icons in that order.
 */
#include "foundation/ui/SettingsPopup.h"

#include "engine/os/Clipboard.h"
#include "engine/os/UrlOpener.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPSocialData.h"
#include "foundation/sound/SoundPlayer.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/SupportLinks.h"

namespace {
// Feeds the label, the support mail and the clipboard, so all three carry the same id.
std::string guestId() { return PPSocialData::getGuestID(); }

// Any stored value other than 1 flips to 1: 1 gives 0, while 0 or 2 gives 1.
int toggled(const char* key) { return engine::prefs().getInt(key, 0) != 1 ? 1 : 0; }
}  // namespace

void SettingsPopup::onPopupStart() { refresh(); }

void SettingsPopup::EFacebookSDKLogout(const nlohmann::json&) { refresh(); }

void SettingsPopup::refresh() {
  currentSound = engine::prefs().getInt("sound_enabled", 1);
  currentMusic = engine::prefs().getInt("music_enabled", 1);
  setUpPlayerId();
  SetupSoundSpriteOnLogin();
}

void SettingsPopup::setUpPlayerId() {
  if (auto* t = txtPlayerId.get()) t->text = "Player ID : " + guestId();
}

void SettingsPopup::SetupSoundSpriteOnLogin() {
  // Reads the fields, not the preferences, so callers must update currentSound and currentMusic
  // first.
  if (auto* i = imgSFX.get()) i->sprite = currentSound == 1 ? refSpriteSFXOn : refSpriteSFXOff;
  if (auto* i = imgMusic.get()) i->sprite = currentMusic == 1 ? refSpriteMusicOn : refSpriteMusicOff;
}

void SettingsPopup::OnSoundValueChanged() {
  currentSound = toggled("sound_enabled");
  SoundPlayer::SetSoundEnabled(currentSound == 1);
  engine::prefs().setInt("sound_enabled", currentSound);
  SetupSoundSpriteOnLogin();
}

void SettingsPopup::OnMusicValueChanged() {
  currentMusic = toggled("music_enabled");
  SoundPlayer::SetMusicEnabled(currentMusic == 1);
  engine::prefs().setInt("music_enabled", currentMusic);
  SetupSoundSpriteOnLogin();
}

void SettingsPopup::btnHowToPlayPressed() {
  // Without a parent screen, as in a popup placed by hand, the press does nothing.
  if (BaseScreen* s = ParentScreen.get()) s->OpenPopup<Popup>(kHowToPopupPath);
}

void SettingsPopup::btnSupportPressed() {
  runtime().service<engine::os::UrlOpener>().open(
      SupportLinks::SupportMailUrl(SupportLinks::Get().supportMailAddress, guestId()));
}

void SettingsPopup::btnTOSPressed() {
  runtime().service<engine::os::UrlOpener>().open(SupportLinks::Get().termsOfServiceUrl);
}

void SettingsPopup::btnPrivacyPolicyPressed() {
  runtime().service<engine::os::UrlOpener>().open(SupportLinks::Get().privacyPolicyUrl);
}

void SettingsPopup::copyToClipboard() { runtime().service<engine::os::Clipboard>().setText(guestId()); }
