#pragma once
// SettingsPopup: sound and music switches, the player id, how-to-play, the
// support mail, the terms and privacy pages and copying the id.
//
// Display reads "sound_enabled" / "music_enabled" with absent as on; a toggle
// reads the stored flag with absent as off and stores the opposite, telling
// SoundPlayer first.
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "foundation/ui/Popup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class SettingsPopup : public Popup {
 public:
  static constexpr const char* kHowToPopupPath = "Popups/HowToPopup";

  /// The login button and its parts, driven by the login button component.
  engine::Ref<engine::GameObject> GOLoginButton;
  engine::Ref<engine::ui::Text> txtLoginButton;
  engine::Ref<engine::ui::Image> imgSFX;
  engine::SpritePtr refSpriteSFXOn, refSpriteSFXOff;
  engine::Ref<engine::ui::Image> imgMusic;
  engine::SpritePtr refSpriteMusicOn, refSpriteMusicOff;
  engine::Ref<engine::ui::Text> txtPlayerId;
  int currentSound = 1;
  int currentMusic = 1;

  void EFacebookSDKLogout(const nlohmann::json& data) override;
  /// The image refresh alone.
  void SetupSoundSpriteOnLogin();
  /// The player-id text alone: "Player ID : {0}" with the stored guest id.
  void setUpPlayerId();
  void OnSoundValueChanged();
  void OnMusicValueChanged();
  void btnHowToPlayPressed();
  void btnSupportPressed();
  void btnTOSPressed();
  void btnPrivacyPolicyPressed();
  void copyToClipboard();

 protected:
  void onPopupStart() override;

 private:
  void refresh();
};
