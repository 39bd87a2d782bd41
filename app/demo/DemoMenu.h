#pragma once
// The demo's screen-space menu over the board: a coin counter, the title, a
// music switch, a button that collects coins (a sound and a toast) and one
// that opens a small popup over a dimmer.
//
// The background music ("BackgroundMusic") starts looping when the menu is
// created; the switch mutes and unmutes it. Objects are named (see kNames)
// so tests and tools can find and tap them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {
class AudioSource;
}

namespace engine::ui {
class Text;
class Image;
class Toggle;
}  // namespace engine::ui

namespace demo_menu {

/// Names of the menu's objects.
struct MenuNames {
  static constexpr const char* canvas = "Menu Canvas";
  static constexpr const char* coinsButton = "Coins Button";
  static constexpr const char* popupButton = "Popup Button";
  static constexpr const char* musicToggle = "Music Toggle";
  static constexpr const char* popup = "Popup";
  static constexpr const char* popupClose = "Popup Close";
  static constexpr const char* popupOk = "Popup OK";
};

class DemoMenu : public engine::Component {
 public:
  static constexpr int kStartCoins = 120;
  static constexpr int kCoinsPerTap = 10;

  /// Builds the menu's canvas as a new root of the loaded scene and returns
  /// its controller (on the canvas object).
  static DemoMenu& create(engine::Runtime& rt);

  void openPopup();
  void closePopup();
  bool popupOpen() const;

  /// Music audible (true) or muted; the switch shows the matching icon.
  void setMusicOn(bool on);
  bool musicOn() const;

  /// Adds kCoinsPerTap coins, plays "CoinsPopButton" and shows a toast.
  void collectCoins();
  int coins() const { return coins_; }

 private:
  void build();
  void refreshCoins();
  void click();

  int coins_ = kStartCoins;
  engine::Ref<engine::GameObject> popup_;
  engine::Ref<engine::ui::Text> coinsText_;
  engine::Ref<engine::ui::Image> musicIcon_;
  engine::Ref<engine::ui::Toggle> musicToggle_;
  engine::Ref<engine::AudioSource> music_;
};

}  // namespace demo_menu
