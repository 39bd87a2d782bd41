/*
 * Opens popups from loaded layouts, pairs each with a touch-blocking panel, and turns the back key
 * into a two-press quit. A request runs as a routine that waits for its layout, builds the panel
 * and then the popup in a shared layer, and pushes the pair once the opener's callback has left
 * the popup open. Entries hold Refs, so a popup destroyed elsewhere reads as null until prune
 * drops its pair.
 */
#include "foundation/ui/BaseScreen.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/os/Toast.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Resources.h"
#include "engine/ui/UiObject.h"
#include "foundation/sound/SoundPlayer.h"
#include "foundation/ui/NotificationScheduler.h"
#include "foundation/ui/UiPanels.h"

void BaseScreen::onFirstFrame() {
  SoundPlayer::Initialize();
  onScreenStart();
}

void BaseScreen::update(float dt) {
  handleBackKey();
  onScreenUpdate(dt);
}

// Falls back to the screen's own object when Canvas is unset or its object is gone.
engine::GameObject& BaseScreen::canvasObject() {
  if (engine::GameObject* c = Canvas.get()) return *c;
  return gameObject();
}

// The Ref reads null once the layer is destroyed, so the next popup builds a new one.
engine::GameObject& BaseScreen::popupLayer() {
  if (engine::GameObject* layer = popupLayer_.get()) return *layer;
  engine::GameObject& layer = engine::ui::createUiObject("Popups", canvasObject());
  engine::ui::rectOf(layer).stretchToParent();
  auto& canvas = layer.addComponent<engine::ui::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kPopupSortingOrder;
  popupLayer_ = &layer;
  return layer;
}

void BaseScreen::openPopup(const std::string& path, std::function<void(engine::GameObject&)> onOpened, bool withPanel) {
  startRoutine(openRoutine(path, std::move(onOpened), withPanel));
}

// Takes its arguments by value because the routine outlives the openPopup call that started it.
// Two requests under way at once stack in the order their layouts become ready, not in call order.
engine::Routine BaseScreen::openRoutine(std::string path, std::function<void(engine::GameObject&)> onOpened,
                                        bool withPanel) {
  std::shared_ptr<const engine::ui::LoadRequest> load = runtime().service<engine::ui::Resources>().loadAsync(path);
  while (!load->isDone()) co_await engine::NextFrame{};
  const engine::Template* layout = load->asset();
  if (!layout || !*layout) co_return;  // the loader logged the path

  // Made only after the load has succeeded, so a failed one leaves no blocker behind, and before
  // the popup, so that the popup lands above it as the later sibling.
  DimPanel& panel = makePanel();
  if (withPanel) panel.fadeTo(DimPanel::kDimAlpha, DimPanel::kFadeSeconds);

  engine::GameObject& obj = runtime().instantiate(*layout, &popupLayer(), engine::SiblingPlace::Last);
  Popup* popup = obj.getComponent<Popup>();
  if (!popup) {
    engine::log::error("Popups: layout '{}' has no Popup at its root; not shown", path);
    runtime().destroy(obj);
    runtime().destroy(panel.gameObject());
    co_return;
  }
  popup->ParentScreen = engine::Ref<BaseScreen>(this);
  // Taken before the callback runs, since the callback may destroy the popup and leave the plain
  // pointer dangling.
  engine::Ref<Popup> keep(popup);
  engine::Ref<DimPanel> panelRef(&panel);
  if (onOpened) onOpened(obj);
  // The pair is not on the stack yet, so ClosePopup could not have found this panel; it has to be
  // faded here.
  if (!keep || keep->closing()) {  // the callback closed or destroyed it
    if (DimPanel* p = panelRef.get()) p->fadeOutAndDestroy();
    co_return;
  }
  stack_.push_back({keep, panelRef});
}

DimPanel& BaseScreen::makePanel() {
  engine::GameObject& g = ui_panels::createBlockingPanel("Panel", popupLayer());
  return g.addComponent<DimPanel>();
}

void BaseScreen::prune() {
  // A popup destroyed without Close (its object removed by code) leaves no
  // blocking panel behind.
  for (auto it = stack_.begin(); it != stack_.end();) {
    if (!it->popup) {
      if (DimPanel* p = it->panel.get()) p->fadeOutAndDestroy();
      it = stack_.erase(it);
    } else {
      ++it;
    }
  }
}

// A popup that is not on the stack is no error: the search finds nothing and only the pruning
// runs.
void BaseScreen::ClosePopup(Popup& popup) {
  auto it = std::find_if(stack_.begin(), stack_.end(), [&](const Entry& e) { return e.popup.get() == &popup; });
  if (it != stack_.end()) {
    if (DimPanel* p = it->panel.get()) p->fadeOutAndDestroy();
    stack_.erase(it);
  }
  prune();
}

void BaseScreen::CloseCurrentPopup() {
  // Dead entries go first; otherwise one on top would swallow the call and the live popup beneath
  // would stay open.
  prune();
  if (stack_.empty()) return;
  if (Popup* top = stack_.back().popup.get()) top->Close();
}

std::vector<Popup*> BaseScreen::CurrentPopups() const {
  std::vector<Popup*> out;
  for (const Entry& e : stack_)
    if (Popup* p = e.popup.get()) out.push_back(p);
  return out;
}

// Skips dead popups as CurrentPopups does, so index i in both lists is one pair as long as each
// listed popup still has its panel.
std::vector<DimPanel*> BaseScreen::currentPanels() const {
  std::vector<DimPanel*> out;
  for (const Entry& e : stack_)
    if (e.popup)
      if (DimPanel* p = e.panel.get()) out.push_back(p);
  return out;
}

void BaseScreen::handleBackKey() {
  auto* in = runtime().findService<engine::Input>();
  if (!in || !(in->keyDownThisFrame(engine::Key::Back) || in->keyDownThisFrame(engine::Key::Escape))) return;
  if (quitToasted_) {
    QuitGame();
    return;
  }
  runtime().service<engine::os::Toast>().show(kQuitToastText);
  engine::log::info(kQuitToastText);
  quitToasted_ = true;
  // Reopens the window: after a press at 10 s, one at 11.5 s quits, while one at 12.5 s shows the
  // toast again.
  quitToastTimer_ = invoke(kQuitToastSeconds, [this] { quitToasted_ = false; });
}

namespace {
class NoNotifications final : public INotificationScheduler {
 public:
  void ScheduleNotifications() override { engine::log::info("Quit: no notification service; nothing scheduled"); }
};
}  // namespace

std::unique_ptr<INotificationScheduler> INotificationScheduler::makeDefault(engine::Runtime&) {
  return std::make_unique<NoNotifications>();
}

void BaseScreen::QuitGame() {
  runtime().use<INotificationScheduler>().ScheduleNotifications();
  runtime().requestQuit();
}
