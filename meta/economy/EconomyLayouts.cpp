/*
 * Builds the economy's interface in code. Each builder adds the component that owns the behaviour,
 * creates the images, labels and buttons around it, and stores references to them in the
 * component's fields. The component comes before its buttons because their actions are bound to
 * it. The currency bar and the widgets are built straight into the caller's object, while the
 * popups are registered with Resources as builder functions under their paths.
 */
#include "meta/economy/EconomyLayouts.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/sound/PlaySound.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/LayoutKit.h"
#include "meta/economy/BuyCoinsWidget.h"
#include "meta/economy/BuyLivesPopup.h"
#include "meta/economy/BuyLivesWidget.h"
#include "meta/economy/CurrencyBar.h"
#include "meta/economy/EconomyPopups.h"
#include "meta/economy/EconomyText.h"
#include "meta/economy/StorePopup.h"
#include "meta/economy/desktop/StandIns.h"
#include "online/purchases/PurchaseManager.h"

namespace lk = layout_kit;
using engine::Vec2;

namespace economy_layouts {

namespace {

using layout_kit::decor;

engine::ui::Text& whiteText(engine::GameObject& parent, const std::string& name, const std::string& text, Vec2 pos,
                            Vec2 size, float fontSize) {
  return lk::label(parent, name, text, pos, size,
                   {.fontSize = fontSize, .color = engine::Color::white(), .bold = true});
}

/// A dark rounded bar that is also a button (the whole bar takes the tap).
AnimatedButton& pillButton(engine::GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                           std::function<void()> onClick) {
  AnimatedButton& b = lk::button(parent, name, "pill", "", pos, size, std::move(onClick));
  // The tint goes on the button's own image, with an alpha of 0.85 so that a little of the
  // background shows through.
  if (auto* img = b.gameObject().getComponent<engine::ui::Image>()) img->color = lk::kBarTint.withAlpha(0.85f);
  return b;
}

/// The small green "+" at a bar's right end.
void plusBadge(engine::GameObject& pill, float pillWidth) {
  // Measured from the pill's centre: on a 290 wide bar the badge is centred at 145 - 30 = 115 and,
  // being 68 wide, ends at 149, 4 units past the pill's edge.
  engine::ui::Image& badge = lk::image(pill, "Plus", "button_green", {pillWidth / 2 - 30, 0}, {68, 68});
  // Keeps the badge out of hit testing, so a tap on it reaches the pill's button.
  badge.raycastTarget = false;
  whiteText(badge.gameObject(), "Text", "+", {0, 3}, {60, 60}, 52);
}

// ---- currency bar -------------------------------------------------------------

constexpr Vec2 kBarPill{290, 92};
// Leaves room for what overhangs the pills. A coin icon sticks out 30 units on the left and a plus
// badge 4 on the right, so 16 units stay free between the gold badge and the ad coin.
constexpr float kBarGap = 50;

}  // namespace

CurrencyBar& buildCurrencyBar(engine::GameObject& canvas) {
  // Three pills and two gaps make 3 * 290 + 2 * 50 = 970 units, which leaves 55 on each side of
  // the 1080 wide design.
  engine::GameObject& root = lk::box(canvas, "CurrencyBar", {0, -40}, {3 * kBarPill.x + 2 * kBarGap, 130});
  auto& rect = engine::ui::rectOf(root);
  rect.setAnchors({0.5f, 1}, {0.5f, 1});
  rect.pivot = {0.5f, 1};
  // Anchors and pivot are now both at the top centre, so this puts the bar's upper edge 34 units
  // below the canvas top. It replaces the position given to lk::box above.
  rect.setAnchoredPosition({0, -34});
  auto& bar = root.addComponent<CurrencyBar>();
  // 290 + 50 = 340, so the pills are centred at -340, 0 and 340.
  const float step = kBarPill.x + kBarGap;
  // -145 + 26 = -119, close to the pill's left edge: the 128 wide heart runs from -183 to -55, and
  // the time text, which starts at -50, just clears it.
  const float iconX = -kBarPill.x / 2 + 26;
  const Vec2 textPos{30, 2};
  const Vec2 textSize{160, 80};

  // Lives: the heart with the count on it, the countdown beside it.
  AnimatedButton& lives =
      pillButton(root, "LivesButton", {-step, -65}, kBarPill, lk::action(bar, &CurrencyBar::btnLivesPressed));
  engine::GameObject& l = lives.gameObject();
  decor(l, "Heart", "icon_heart", {iconX, 0}, {128, 118});
  bar.txtAmountLives = &whiteText(l, "LivesCount", "5", {iconX, 4}, {100, 80}, 54);
  engine::ui::Image& inf = decor(l, "Infinite", "icon_infinity", {iconX, 6}, {88, 48});
  bar.imageInfiniteLives = engine::Ref<engine::GameObject>(&inf.gameObject());
  // The bar is built in the counted look; CurrencyBar::start() switches it when unlimited lives
  // are active.
  inf.gameObject().setActive(false);
  bar.txtTimeLives = &whiteText(l, "LivesTime", economy_text::kFull, textPos, textSize, 44);
  // Shares its place and size with the countdown, so only one of the two may be active at a time.
  bar.txtTimeUnlimitedLives = &whiteText(l, "UnlimitedTime", "", textPos, textSize, 44);
  bar.txtTimeUnlimitedLives->gameObject().setActive(false);

  // Gold coins.
  AnimatedButton& gold =
      pillButton(root, "GoldCoinsButton", {0, -65}, kBarPill, lk::action(bar, &CurrencyBar::btnGoldCoinsPressed));
  engine::ui::Image& goldIcon = decor(gold.gameObject(), "GoldCoin", "icon_coin", {iconX, 0}, {112, 112});
  bar.goldCoin = engine::Ref<engine::GameObject>(&goldIcon.gameObject());
  // Moved 24 units left of the lives text to make room for the plus badge: the label spans -74 to
  // 86 where it would otherwise reach 110, under the badge.
  bar.txtAmountGoldCoins = &whiteText(gold.gameObject(), "GoldAmount", "0", {textPos.x - 24, 2}, textSize, 42);
  plusBadge(gold.gameObject(), kBarPill.x);

  // Ad coins.
  AnimatedButton& ad =
      pillButton(root, "AdCoinsButton", {step, -65}, kBarPill, lk::action(bar, &CurrencyBar::btnAdCoinsPressed));
  engine::ui::Image& adIcon = decor(ad.gameObject(), "AdCoin", "icon_ad_coin", {iconX, 0}, {112, 112});
  bar.adCoin = engine::Ref<engine::GameObject>(&adIcon.gameObject());
  bar.txtAmountAdCoins = &whiteText(ad.gameObject(), "AdAmount", "0", {textPos.x - 24, 2}, textSize, 42);
  plusBadge(ad.gameObject(), kBarPill.x);
  return bar;
}

// ---- widgets --------------------------------------------------------------------

BuyLivesWidget& buildBuyLivesWidget(engine::GameObject& parent, Vec2 pos) {
  const Vec2 size{320, 96};
  engine::GameObject& root = lk::box(parent, "BuyLivesWidget", pos, size);
  auto& widget = root.addComponent<BuyLivesWidget>();
  AnimatedButton& b = pillButton(root, "Button", {0, 0}, size, lk::action(widget, &BuyLivesWidget::btnPressed));
  // -160 + 10 = -150, so the 124 wide heart hangs 52 units over the left edge and ends at -88,
  // clear of the time text that starts at -61.
  const float iconX = -size.x / 2 + 10;
  decor(b.gameObject(), "Heart", "icon_heart", {iconX, 0}, {124, 114});
  widget.numLivesText = &whiteText(b.gameObject(), "LivesCount", "5", {iconX, 4}, {100, 80}, 52);
  widget.timeToNextLifeText = &whiteText(b.gameObject(), "LivesTime", economy_text::kFull, {34, 2}, {190, 80}, 44);
  return widget;
}

BuyCoinsWidget& buildBuyCoinsWidget(engine::GameObject& parent, Vec2 pos, bool gold) {
  const Vec2 size{300, 92};
  engine::GameObject& root = lk::box(parent, gold ? "BuyGoldCoinsWidget" : "BuyAdCoinsWidget", pos, size);
  auto& widget = root.addComponent<BuyCoinsWidget>();
  widget.isGoldCoinsWidget = gold;
  // Both sprites are handed over whichever currency is chosen, and isGoldCoinsWidget tells them
  // apart. The image below already starts with the matching one.
  widget.refGoldCoin = lk::sprite("icon_coin");
  widget.refAdCoin = lk::sprite("icon_ad_coin");
  AnimatedButton& b = pillButton(root, "Button", {0, 0}, size, lk::action(widget, &BuyCoinsWidget::btnPressed));
  widget.imgCoin =
      &decor(b.gameObject(), "Coin", gold ? "icon_coin" : "icon_ad_coin", {-size.x / 2 + 8, 0}, {112, 112});
  widget.numCoinsText = &whiteText(b.gameObject(), "Amount", "0", {10, 2}, {170, 80}, 42);
  plusBadge(b.gameObject(), size.x);
  return widget;
}

// ---- popups -----------------------------------------------------------------------

namespace {

/// A refill button: "Refill", the coin icon and the price.
engine::GameObject& refillButton(engine::GameObject& win, const std::string& name, const std::string& sprite,
                                 const std::string& coin, Vec2 pos, std::function<void()> onClick,
                                 engine::Ref<engine::ui::Text>& price) {
  // The button's own text stays empty because the caption, the coin and the price are separate
  // children spread across its width.
  AnimatedButton& b = lk::button(win, name, sprite, "", pos, {600, 130}, std::move(onClick));
  engine::GameObject& g = b.gameObject();
  whiteText(g, "Caption", "Refill", {-120, 4}, {260, 90}, 54);
  decor(g, "Coin", coin, {70, 0}, {90, 90});
  // Written through the reference parameter straight into the popup's field, such as
  // txtRefillCostGold; "0" is only the starting text.
  price = &whiteText(g, "Price", "0", {190, 4}, {150, 90}, 52);
  return g;
}

void buildBuyLivesPopup(engine::GameObject& g) {
  // The root fills its parent, while the window inside it keeps a fixed size.
  engine::ui::rectOf(g).stretchToParent();
  auto& popup = g.addComponent<BuyLivesPopup>();
  const Vec2 size{860, 1060};
  engine::GameObject& win = lk::popupWindow(g, size);
  lk::label(win, "Title", "Lives", {0, 440}, {640, 110}, {.fontSize = 76, .bold = true});

  decor(win, "Heart", "icon_heart", {0, 250}, {250, 230});
  popup.txtLivesCount = &whiteText(win, "LivesCount", "5", {0, 262}, {200, 140}, 110);
  engine::ui::Image& strip = lk::image(win, "UnlimitedStrip", "pill", {0, 215}, {380, 104});
  strip.color = engine::Color::hex(0xF08A24);
  // The strip and the symbol on it are decoration laid across the lower part of the heart, so they
  // take no taps.
  strip.raycastTarget = false;
  decor(strip.gameObject(), "Infinite", "icon_infinity", {0, 2}, {150, 76});
  popup.ImageUnlimitedLifeStrip = engine::Ref<engine::GameObject>(&strip.gameObject());
  popup.txtLivesStatus =
      &lk::label(win, "LivesStatus", economy_text::kFull, {0, 70}, {640, 100}, {.fontSize = 68, .bold = true});

  // The chef shares its area with the buttons: it spans -430 to -70 vertically, and the three
  // buttons together span -465 to -25. The popup gets a separate reference to each, so it can show
  // one or the other.
  engine::ui::Image& chef = decor(win, "Chef", "chef", {0, -250}, {330, 360});
  popup.GOChef = engine::Ref<engine::GameObject>(&chef.gameObject());

  popup.GOButtonBuyGoldCoins = engine::Ref<engine::GameObject>(
      &refillButton(win, "RefillGoldButton", "button_green", "icon_coin", {0, -90},
                    lk::action(popup, &BuyLivesPopup::btnRefillWithGoldCoinsPressed), popup.txtRefillCostGold));
  popup.GOButtonBuyAdCoins = engine::Ref<engine::GameObject>(
      &refillButton(win, "RefillAdButton", "button_orange", "icon_ad_coin", {0, -245},
                    lk::action(popup, &BuyLivesPopup::btnRefillWithAdCoinsPressed), popup.txtRefillCostAd));
  AnimatedButton& ask = lk::button(win, "AskFriendsButton", "button_blue", "Ask Friends", {0, -400}, {600, 130},
                                   lk::action(popup, &BuyLivesPopup::btnAskFriendsPressed));
  popup.GOButtonAskFriends = engine::Ref<engine::GameObject>(&ask.gameObject());
  // Popup is named as the template argument because Close belongs to the base class, while `popup`
  // is a BuyLivesPopup.
  lk::closeButton(win, size, lk::action<Popup>(popup, &Popup::Close));
}

/// The loader: a coin turning on its edge, and a line of text.
engine::GameObject& loader(engine::GameObject& win) {
  engine::GameObject& box = lk::box(win, "Loader", {0, 0}, {600, 400});
  engine::ui::Image& coin = decor(box, "Coin", "icon_coin", {0, 60}, {170, 170});
  auto& anim = coin.gameObject().addComponent<engine::Animator>();
  anim.addState({.name = "Spin",
                 .lengthSeconds = 1.2f,
                 .loop = true,
                 .apply = [](engine::GameObject& o, const engine::Pose& rest, float t) {
                   // A coin seen turning about its vertical axis.
                   const float c = std::cos(t * 6.2831853f);
                   // The width follows the cosine: full at t = 0, edge-on at 0.25, full again at
                   // 0.5, where abs() prevents a mirrored coin. The floor of 0.08 keeps a thin
                   // edge visible. Scaling from the rest pose stops the frames from compounding,
                   // and t = 1 matches t = 0, so the loop does not jump.
                   o.transform().localScale = {rest.scale.x * std::max(0.08f, std::abs(c)), rest.scale.y, 1};
                 }});
  anim.setDefaultState("Spin");
  lk::label(box, "Text", "Connecting to the store...", {0, -110}, {640, 80}, {.fontSize = 46, .bold = true});
  return box;
}

engine::GameObject& storeRow(engine::GameObject& list, StorePopup& popup, const std::string& name, float y,
                             const std::string& productId, engine::Ref<PurchasableItem>& slot) {
  engine::ui::Image& row = lk::image(list, name, "pill", {0, y}, {740, 230});
  row.color = lk::kRowTint;
  row.raycastTarget = false;
  engine::GameObject& r = row.gameObject();
  auto& item = r.addComponent<PurchasableItem>();
  item.productID = productId;
  slot = engine::Ref<PurchasableItem>(&item);

  // Stays 0 when no configured pack has this product id, and the row then shows that amount. With
  // duplicate ids the last pack wins, since the loop does not stop at a match.
  int coins = 0;
  for (const IAPItem& pack : popup.GameConfig->IapItems)
    if (pack.productID == productId) coins = pack.rewardCoins;
  decor(r, "Coin", "icon_coin", {-280, 14}, {130, 130});
  decor(r, "Coin2", "icon_coin", {-250, -26}, {120, 120});
  lk::label(r, "Amount", economy_text::formatCoins(coins), {-40, 24}, {280, 80}, {.fontSize = 64, .bold = true});
  lk::label(r, "Caption", "Gold Coins", {-40, -44}, {280, 60}, {.fontSize = 40});

  // The tap handler holds a Ref and its own copy of the product id, so a tap after the popup is
  // gone does nothing.
  engine::Ref<StorePopup> ref(&popup);
  AnimatedButton& buy = lk::button(r, "BuyButton", "button_green", "", {225, 0}, {250, 120}, [ref, productId] {
    if (StorePopup* p = ref.get()) p->btnPurchaseCoinsPressed(productId);
  });
  item.txtPrice = &whiteText(buy.gameObject(), "Price", "", {0, 4}, {230, 100}, 48);
  return r;
}

void buildStorePopup(engine::GameObject& g) {
  engine::ui::rectOf(g).stretchToParent();
  auto& popup = g.addComponent<StorePopup>();
  // The sound player and the purchase manager sit on the popup's own object, so they share its
  // lifetime.
  popup.playSound = engine::Ref<PlaySound>(&g.addComponent<PlaySound>());
  popup.purchaseManager = engine::Ref<PurchaseManager>(&g.addComponent<PurchaseManager>());
  const Vec2 size{880, 1000};
  engine::GameObject& win = lk::popupWindow(g, size);
  lk::label(win, "Title", "Coin Store", {0, 400}, {640, 110}, {.fontSize = 76, .bold = true});

  popup.GOLoader = engine::Ref<engine::GameObject>(&loader(win));
  engine::GameObject& list = lk::box(win, "Coins", {0, -40}, {760, 640});
  // The rows are 230 high and centred at 140 and -140, which leaves a gap of 50 between them.
  storeRow(list, popup, "Item1", 140, kStoreItem1Product, popup.item1);
  storeRow(list, popup, "Item2", -140, kStoreItem2Product, popup.item2);
  popup.GOCoins = engine::Ref<engine::GameObject>(&list);
  // The list overlaps the loader in the middle of the window, so it starts hidden and the loader
  // is what shows first. The popup can reveal it through GOCoins.
  list.setActive(false);
  // Closing goes through the store's own handler, not directly to Popup::Close as in the lives
  // popup.
  lk::closeButton(win, size, lk::action(popup, &StorePopup::OnCloseButtonPressed));
}

}  // namespace

void registerEconomyLayouts(engine::Runtime& rt) {
  auto& res = rt.service<engine::ui::Resources>();
  res.add(kBuyLivesPopupPath, {"BuyLivesPopup", buildBuyLivesPopup});
  res.add(kStorePopupPath, {"StorePopup", buildStorePopup});
  registerPiggyBankLayout(rt);
  stand_ins::registerStandInPopups(rt);
}

}  // namespace economy_layouts
