// The piggy bank's map button and its popup, in the game's art.
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/data/PiggyBankLimits.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/LayoutKit.h"
#include "meta/economy/EconomyLayouts.h"
#include "meta/economy/PiggyBankManager.h"
#include "meta/economy/PiggyBankPopup.h"
#include "meta/economy/PiggyBankState.h"
#include "online/purchases/PurchaseManager.h"

namespace lk = layout_kit;
using engine::Vec2;

namespace economy_layouts {

namespace {

using layout_kit::decor;

// The warning holds because btnClosePressed() sets the stored coins to 0 when the popup is in
// last-call mode.
constexpr const char* kLastCallText = "Last chance! Close it and the coins are gone.";
// The 70, 20 and 48 are plain text here and do not follow PiggyBankLimits, so a change of limits
// means editing this string and the "Opens at 20 coins" pill as well.
constexpr const char* kHelpText =
    "Every star you win puts a gold coin in the Piggy Bank, up to 70.\n\nFrom 20 coins you can open it and keep all "
    "its gold.\n\nOnce it is full you have 48 hours to open it: after that it is offered one last time.";

/// The bar of 70 with its fill, the coins on it and the 20 and 70 marks.
engine::GameObject& progressBar(engine::GameObject& win, PiggyBankPopup& popup) {
  // The size of the bar itself. The box around it is 80 taller (154), and the bar sits 20 above
  // its centre, which leaves room below for the number marks at y -40.
  const Vec2 size{700, 74};
  engine::GameObject& bar = lk::box(win, "ProgressBar", {0, -10}, {size.x, size.y + 80});
  lk::image(bar, "Frame", "reward_bar", {0, 20}, size).raycastTarget = false;
  // 684 by 56, so the frame shows 8 at each end and 9 above and below.
  engine::ui::Image& fill = lk::image(bar, "Fill", "reward_bar_fill", {0, 20}, {size.x - 16, size.y - 18});
  fill.raycastTarget = false;
  // Filled mode uncovers the picture from the left instead of stretching it.
  // PiggyBankPopup::show() writes the fraction: 35 coins give 0.5, which uncovers the left half.
  fill.type = engine::ui::ImageType::Filled;
  fill.fillMethod = engine::ui::FillMethod::Horizontal;
  fill.fillOrigin = engine::ui::FillOrigin::Left;
  popup.progressBarFill = &fill;
  decor(bar, "Coin", "icon_coin", {-size.x / 2 - 10, 20}, {96, 96});
  popup.currentPiggyCoinsAmount =
      &lk::label(bar, "Coins", "0", {0, 22}, {200, 64},
                 {.fontSize = 46, .color = engine::Color::white(), .bold = true, .shadow = true});
  // x counts from the bar's centre, so the left end is -350. The mark for 20 of 70 lies 700 * 20 /
  // 70 = 200 further right, at -150. Multiplying by the width first keeps the division out of
  // whole numbers, where 20 / 70 would be 0.
  const float minX = -size.x / 2 + size.x * PiggyBankLimits::PiggyCoinLimitMin / PiggyBankLimits::PiggyCoinLimitMax;
  lk::image(bar, "MinTick", "pill", {minX, 20}, {6, size.y - 20}).color = engine::Color::white().withAlpha(0.7f);
  // A starting text only, like the "0" and "70" beside it: show() overwrites all three, the marks
  // from PiggyBankLimits.
  popup.minPiggyCoinsAmount = &lk::label(bar, "Min", "20", {minX, -40}, {120, 50}, {.fontSize = 38, .bold = true});
  popup.maxPiggyCoinsAmount =
      &lk::label(bar, "Max", "70", {size.x / 2 - 30, -40}, {120, 50}, {.fontSize = 38, .bold = true});
  return bar;
}

/// The inner help panel, with its own open and close animation.
engine::GameObject& helpPanel(engine::GameObject& win, Vec2 winSize, PiggyBankPopup& popup) {
  engine::ui::Image& panel = lk::image(win, "HelpPanel", "panel", {0, -10}, {winSize.x - 60, winSize.y - 120});
  engine::GameObject& g = panel.gameObject();
  lk::label(g, "Title", "How it works", {0, 470}, {600, 90}, {.fontSize = 64, .bold = true});
  decor(g, "Pig", "piggy_full", {0, 300}, {290, 261});
  lk::label(g, "Text", kHelpText, {0, -80}, {700, 440}, {.fontSize = 40});
  lk::button(g, "OkButton", "button_green", "Got it", {0, -440}, {360, 120},
             lk::action(popup, &PiggyBankPopup::btnHelpClosePressed));
  // The popup plays "Open" and "Close" on this animator, which sits on the panel's own object.
  popup.animatorHelpPopup = engine::Ref<engine::Animator>(&lk::openCloseAnimator(g));
  // Starts hidden; btnHelpPressed() activates the object before it plays "Open".
  g.setActive(false);
  return g;
}

// Creates the parts for all modes at once and fills the popup's references to them. The two pigs
// overlap, as do the bar and the last-call line, so the result is not presentable until
// PiggyBankPopup::show() has switched the unwanted ones off.
void buildPiggyBankPopup(engine::GameObject& g) {
  auto& popup = lk::popupRoot<PiggyBankPopup>(g);
  // The purchase manager lives on the popup's own object. Without this reference onPopupStart()
  // logs an error and the buy button stays disabled.
  popup.purchaseManager = engine::Ref<PurchaseManager>(&g.addComponent<PurchaseManager>());
  const Vec2 size{900, 1280};
  engine::GameObject& win = lk::popupWindow(g, size);
  engine::ui::Image& ribbon = lk::image(win, "TitleRibbon", "streak_ribbon", {0, size.y / 2 - 20}, {640, 130});
  ribbon.raycastTarget = false;
  lk::whiteLabel(ribbon.gameObject(), "Title", "Piggy Bank", {0, 6}, {560, 100}, 70);

  popup.GOPiggyBankNormal =
      engine::Ref<engine::GameObject>(&decor(win, "PiggyNormal", "piggy_normal", {0, 300}, {500, 400}).gameObject());
  popup.GOPiggyBankFull =
      engine::Ref<engine::GameObject>(&decor(win, "PiggyFull", "piggy_full", {0, 280}, {520, 468}).gameObject());
  popup.GOProgressBar = engine::Ref<engine::GameObject>(&progressBar(win, popup));
  // Takes the same spot as the progress bar. That works because popupLook() never shows both: the
  // last call hides the bar, and normal mode leaves this line off.
  popup.GOLastCallText =
      engine::Ref<engine::GameObject>(&lk::label(win, "LastCall", kLastCallText, {0, -10}, {760, 110},
                                                 {.fontSize = 50, .color = engine::Color::hex(0xD8322C), .bold = true})
                                           .gameObject());
  popup.currentPiggyBankDescription =
      &lk::label(win, "Description", piggy_bank_state::kDescriptionFilling, {0, -210}, {780, 240}, {.fontSize = 42});

  // Under the buy button, and covered by it once the bank can be bought.
  engine::ui::Image& locked = lk::image(win, "OpensAt", "pill", {0, -450}, {500, 120});
  locked.color = engine::Color::hex(0xD9C7A8);
  locked.raycastTarget = false;
  lk::label(locked.gameObject(), "Text", "Opens at 20 coins", {0, 2}, {460, 90},
            {.fontSize = 44, .color = engine::Color::hex(0x8A7458), .bold = true});
  AnimatedButton& buy = lk::button(win, "BuyButton", "button_green", "", {0, -450}, {560, 150},
                                   lk::action(popup, &PiggyBankPopup::btnPurchaseCoinsPressed));
  // The popup keeps two references to one button: this one to enable or disable it with the
  // store's answer, the object below to show or hide it with the coin count.
  popup.purchaseButton = engine::Ref<AnimatedButton>(&buy);
  popup.GOPiggyBankOpen = engine::Ref<engine::GameObject>(&buy.gameObject());
  popup.currentPiggyBankPrice = &lk::whiteLabel(buy.gameObject(), "Price", "Unavailable", {0, 4}, {520, 110}, 58);

  lk::button(win, "HelpButton", "button_blue", "?", {-size.x / 2 + 50, size.y / 2 - 50}, {100, 100},
             lk::action(popup, &PiggyBankPopup::btnHelpPressed));
  lk::closeButton(win, size, lk::action(popup, &PiggyBankPopup::btnClosePressed));
  // Built after the other parts of the window, so the open panel lies over them, the buy and close
  // buttons included.
  popup.GOHelpPopup = engine::Ref<engine::GameObject>(&helpPanel(win, size, popup));
}

}  // namespace

// Fills the manager's references while building, since its start() already draws through them. The
// texts set here are placeholders until then.
PiggyBankManager& buildPiggyBankButton(engine::GameObject& parent, Vec2 pos) {
  engine::GameObject& root = lk::box(parent, "PiggyBankButton", pos, {230, 250});
  auto& manager = root.addComponent<PiggyBankManager>();
  // Created before the button so that it lies behind it. setPiggyBankData() switches this object
  // on and off, and its children go with it.
  engine::ui::Image& glow = decor(root, "FullGlow", "light_burst", {0, 20}, {300, 300});
  manager.GOPiggyBankFull = engine::Ref<engine::GameObject>(&glow.gameObject());
  AnimatedButton& b = lk::button(root, "Button", "piggy_normal", "", {0, 30}, {220, 176},
                                 lk::action(manager, &PiggyBankManager::btnPiggyBankPressed));
  if (auto* img = b.gameObject().getComponent<engine::ui::Image>()) img->preserveAspect = true;
  engine::ui::Image& plate = lk::image(root, "Coins", "piggy_coins_bg", {0, -70}, {210, 70});
  // The plate spans y -105 to -35 and the button reaches down to -58, so they overlap. Without
  // this the plate would take taps meant for the button's lower edge.
  plate.raycastTarget = false;
  manager.piggyBankCoinsBG = &plate;
  // Both backgrounds are fetched up front; a coin change then only swaps the plate's sprite.
  manager.piggyBankCoinsNormal = lk::sprite("piggy_coins_bg");
  manager.piggyBankCoinsFull = lk::sprite("piggy_coins_bg_full");
  manager.piggyBankCoins = &lk::whiteLabel(plate.gameObject(), "Text", "00 / 70", {0, 3}, {190, 60}, 38);
  // The countdown sits on the glow, so it shows exactly while the bank is full.
  engine::ui::Image& timer = lk::image(glow.gameObject(), "Timer", "pill", {0, 135}, {220, 60});
  timer.color = lk::kBarTint.withAlpha(0.9f);
  timer.raycastTarget = false;
  decor(timer.gameObject(), "Clock", "icon_timer", {-86, 0}, {58, 58});
  manager.piggyBankTimer = &lk::whiteLabel(timer.gameObject(), "Text", "48:00:00", {18, 2}, {170, 56}, 34);
  return manager;
}

// Uses the same path constant that PiggyBankManager::openPopup() asks for, so the two cannot drift
// apart. It has to run before the popup is first opened.
void registerPiggyBankLayout(engine::Runtime& rt) {
  rt.service<engine::ui::Resources>().add(PiggyBankManager::kPopupPath, {"PiggyBankPopup", buildPiggyBankPopup});
}

}  // namespace economy_layouts
