#pragma once
// BaseScreen: base of the three screens (one per scene); owns the scene's
// popup stack.
//
// OpenPopup starts a routine that polls the layout load (engine::ui::Resources,
// ready on a later frame) once per frame; when
// it is ready: a "Panel" (full-screen black, alpha 0, blocks touches) goes
// into the popup layer as its last child and fades to DimPanel::kDimAlpha in
// 0.2 s (stays transparent with withPanel false); the layout is instantiated
// as the layer's last child (its awake runs now), ParentScreen is set,
// `onOpened` receives its T component, and the pair (popup, panel) is pushed.
// The popup's first frame, with OnOpen, comes after all of this.
//
// The popup layer ("Popups", made under Canvas with the first popup) is a
// canvas of its own drawn above every other canvas of the scene (sorting
// order kPopupSortingOrder): a panel covers, and takes every touch of,
// everything beneath it, whichever canvas draws it. A canvas meant to show
// over the popups (the game screen's coins) sorts above that order.
//
// Each popup is paired with its own panel: closing one removes that pair
// wherever it sits in the stack, and its panel fades out in 0.2 s and goes.
//
// Every frame: the back key (Escape on desktop). A first press shows "Press
// again to quit!" for 2 s; a second press within them quits the game. It never
// closes a popup.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "foundation/ui/DimPanel.h"
#include "foundation/ui/OnlineEventsListener.h"
#include "foundation/ui/Popup.h"

class BaseScreen : public OnlineEventsListener {
 public:
  static constexpr float kQuitToastSeconds = 2.0f;
  /// Sorting order of the popup layer's canvas (scene canvases draw at 0).
  static constexpr int kPopupSortingOrder = 50;
  static constexpr const char* kQuitToastText = "Press again to quit!";

  /// The scene's UI canvas object; popups and panels go under it.
  engine::Ref<engine::GameObject> Canvas;

  /// Opens the popup at `path` over a dimming panel (transparent but still
  /// blocking with `withPanel` false). `onOpened` runs before the popup's
  /// first frame; it is skipped (logged) when the layout carries no T.
  template <class T>
  void OpenPopup(const std::string& path, std::function<void(T&)> onOpened = {}, bool withPanel = true) {
    std::function<void(engine::GameObject&)> cb;
    if (onOpened)
      cb = [onOpened = std::move(onOpened), path](engine::GameObject& obj) {
        if (T* c = obj.getComponent<T>())
          onOpened(*c);
        else
          engine::log::error("Popups: layout '{}' has no component of the requested type", path);
      };
    openPopup(path, std::move(cb), withPanel);
  }

  /// Takes `popup` and its panel off the stacks (called by Popup::Close).
  void ClosePopup(Popup& popup);
  /// Closes the top popup; nothing when the stack is empty.
  void CloseCurrentPopup();
  /// Schedules the local notifications, then ends the main loop.
  void QuitGame();

  /// Open popups, bottom first (dead entries already pruned).
  std::vector<Popup*> CurrentPopups() const;
  /// Their panels, in the same order.
  std::vector<DimPanel*> currentPanels() const;
  bool quitToasted() const { return quitToasted_; }

  void ESocketConnected(const nlohmann::json& data) override { OnlineEventsListener::ESocketConnected(data); }
  void ESocketDisconnected(const nlohmann::json& data) override { OnlineEventsListener::ESocketDisconnected(data); }

 protected:
  /// The screen's own first-frame work, after the hub hook and SoundPlayer::Initialize.
  virtual void onScreenStart() {}
  /// Every frame, after the back key.
  virtual void onScreenUpdate(float /*dt*/) {}

  void onFirstFrame() final;
  void update(float dt) final;

 private:
  struct Entry {
    engine::Ref<Popup> popup;
    engine::Ref<DimPanel> panel;
  };

  void openPopup(const std::string& path, std::function<void(engine::GameObject&)> onOpened, bool withPanel);
  engine::Routine openRoutine(std::string path, std::function<void(engine::GameObject&)> onOpened, bool withPanel);
  DimPanel& makePanel();
  engine::GameObject& canvasObject();
  /// The popup layer, made on first use.
  engine::GameObject& popupLayer();
  void prune();
  void handleBackKey();

  std::vector<Entry> stack_;
  engine::Ref<engine::GameObject> popupLayer_;
  bool quitToasted_ = false;
  engine::RoutineHandle quitToastTimer_;
};
