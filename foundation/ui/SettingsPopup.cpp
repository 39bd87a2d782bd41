/*
 * Shows the stored sound and music switches and the player id, and passes button presses on to the
 * services that act on them. refresh() reads the switches into currentSound and currentMusic, from
 * which SetupSoundSpriteOnLogin() picks the pictures; a toggle updates its own number and then
 * redraws. Widget references that are empty or gone are skipped.
 */
#include "foundation/ui/SettingsPopup.h"

#include "engine/os/Clipboard.h"
#include "engine/os/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPSocialData.h"
#include "foundation/sound/SoundSwitches.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/SupportLinks.h"

namespace {
// Read again at each use, so the label, the support mail and the clipboard each take the id stored
// at that moment.
std::string guestId() { return PPSocialData::getGuestID(); }
}  // namespace

void SettingsPopup::onPopupStart() { refresh(); }

void SettingsPopup::EFacebookSDKLogout(const nlohmann::json&) { refresh(); }

void SettingsPopup::refresh() {
  currentSound = sound_switches::soundOn() ? 1 : 0;
  currentMusic = sound_switches::musicOn() ? 1 : 0;
  setUpPlayerId();
  SetupSoundSpriteOnLogin();
}

void SettingsPopup::setUpPlayerId() {
  if (auto* t = txtPlayerId.get()) t->text = "Player ID : " + guestId();
}

void SettingsPopup::SetupSoundSpriteOnLogin() {
  if (auto* i = imgSFX.get()) i->sprite = currentSound == 1 ? refSpriteSFXOn : refSpriteSFXOff;
  if (auto* i = imgMusic.get()) i->sprite = currentMusic == 1 ? refSpriteMusicOn : refSpriteMusicOff;
}

void SettingsPopup::OnSoundValueChanged() {
  currentSound = sound_switches::toggleSound() ? 1 : 0;
  SetupSoundSpriteOnLogin();
}

void SettingsPopup::OnMusicValueChanged() {
  currentMusic = sound_switches::toggleMusic() ? 1 : 0;
  SetupSoundSpriteOnLogin();
}

void SettingsPopup::btnHowToPlayPressed() {
  // A popup without a parent screen has nothing to open the layout on, so the press does nothing.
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
