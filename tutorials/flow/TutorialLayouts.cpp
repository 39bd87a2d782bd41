/*
 * Builds the object trees of the booster tutorials and the help popups in code, and registers the
 * builders under their popups' paths. A builder puts its popup component on the root, adds
 * children through layout_kit and TutorialArt, and stores references to the ones the popup needs
 * in its fields. The help popup is driven by the table in sections(): each entry becomes a header
 * whose toggle shows or hides a scrolling list of buttons, and each button calls a HowToPopup
 * method.
 */
#include "tutorials/flow/TutorialLayouts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiObject.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/LayoutKit.h"
#include "tutorials/flow/HelpWidgets.h"
#include "tutorials/flow/HowToPopup.h"
#include "tutorials/flow/IGBSelection.h"
#include "tutorials/flow/PGBDemonstrations.h"
#include "tutorials/flow/PGBHowToPlay.h"
#include "tutorials/flow/PGBSelectionTutorial.h"
#include "tutorials/flow/RecipeTutorialScript.h"
#include "tutorials/flow/TutorialArt.h"
#include "tutorials/flow/TutorialManager.h"

namespace lk = layout_kit;
using engine::GameObject;
using engine::Vec2;

namespace tutorial_layouts {

namespace {

/// A hand hanging upside down over its fingertip, tapping (HandTapAnimationScript).
GameObject& tappingHand(GameObject& parent, const std::string& name) {
  // The 1 x 1 holder serves as a point: moving it moves the ring and the hand together.
  GameObject& g = lk::box(parent, name, {0, 0}, {1, 1});
  engine::ui::Image& ring = TutorialArt::picture(g, "Ring", "tutorial_touch", {0, 0}, {120, 120});
  engine::ui::Image& hand = TutorialArt::picture(g, "Hand", "tutorial_hand", {0, 0}, {120, 150});
  // With the pivot on the fingertip and the position at {0, 0}, the finger and not the picture's
  // middle lands on the ring's centre.
  engine::ui::rectOf(hand.gameObject()).pivot = TutorialArt::kFingertip;
  auto& tap = g.addComponent<HandTapAnimationScript>();
  tap.GOHand2 = engine::Ref<GameObject>(&hand.gameObject());
  tap.GOTouch2 = engine::Ref<GameObject>(&ring.gameObject());
  return g;
}

/// The swinging hint: a chevron pointing down, in a holder at `pos`.
GameObject& hint(GameObject& parent, Vec2 pos) {
  GameObject& holder = lk::box(parent, "HintHolder", pos, {1, 1});
  engine::ui::Image& arrow = TutorialArt::picture(holder, "GOImage", "tutorial_arrow", {0, 0}, {90, 90});
  arrow.transform().localEulerAngles.z = 90;
  // The caller gets the arrow, not the holder, so its local position starts at {0, 0} whatever
  // `pos` was.
  return arrow.gameObject();
}

void buildIGBSelection(GameObject& root) {
  auto& popup = lk::popupRoot<IGBSelection>(root);
  // A touch beside the window must not close this popup; unlike the help popups further down, this
  // builder adds no close button either.
  popup.closeOnOutsideTouch = false;
  GameObject& banner = lk::popupWindow(root, {900, 440});
  // With a centred pivot the 440-high banner covers 40 to 480 units above its anchor, which leaves
  // the lower part of the screen in view.
  engine::ui::rectOf(banner).setAnchoredPosition({0, 260});
  lk::label(banner, "Title", "New Booster!", {0, 140}, {800, 90}, {.fontSize = 64, .bold = true});
  // The text starts empty because one layout serves every in-game booster; the popup reaches the
  // label through txtDescription.
  popup.txtDescription = engine::Ref<engine::ui::Text>(
      &lk::label(banner, "Description", "", {0, -20}, {820, 220}, {.fontSize = 50, .color = lk::kInk}));
  popup.GOImage = engine::Ref<GameObject>(&hint(banner, {0, -170}));
  // Parented to the root and not to the banner, so its position is in the popup's space and does
  // not carry the banner's offset of 260.
  popup.GOHand = engine::Ref<GameObject>(&tappingHand(root, "GOHand"));
}

void buildPGBSelection(GameObject& root) {
  auto& popup = lk::popupRoot<PGBSelectionTutorial>(root);
  popup.closeOnOutsideTouch = false;
  GameObject& window = lk::popupWindow(root, {900, 860});
  engine::ui::rectOf(window).setAnchoredPosition({0, 330});
  lk::label(window, "Title", "New Booster!", {0, 350}, {800, 90}, {.fontSize = 64, .bold = true});
  popup.GOAnimationParent = engine::Ref<GameObject>(&lk::box(window, "GOAnimationParent", {0, 120}, {600, 320}));
  popup.txtDescription = engine::Ref<engine::ui::Text>(
      &lk::label(window, "Description", "", {0, -170}, {800, 200}, {.fontSize = 50, .color = lk::kInk}));
  popup.GOImage = engine::Ref<GameObject>(&hint(window, {0, -340}));
  // Same order as the cases of tutorial_decision::pgbDescription: extra bubbles, super swap,
  // charge fill. buildPGBHowToPlay fills its list alike, so a change of order concerns all three
  // places.
  popup.demonstrations = {pgb_demonstrations::extraBubbles(), pgb_demonstrations::superSwap(),
                          pgb_demonstrations::chargeFill()};
  popup.GOHand = engine::Ref<GameObject>(&tappingHand(root, "GOHand"));
}

void buildPGBHowToPlay(GameObject& root) {
  auto& popup = lk::popupRoot<PGBHowToPlay>(root);
  // The window and its close button are both given this size, so the button follows when the
  // window is resized.
  const Vec2 size{900, 900};
  GameObject& window = lk::popupWindow(root, size);
  lk::label(window, "Title", "Pre-game Booster", {0, 360}, {760, 90}, {.fontSize = 64, .bold = true});
  popup.GOAnimationParent = engine::Ref<GameObject>(&lk::box(window, "GOAnimationParent", {0, 120}, {600, 320}));
  popup.txtDescription = engine::Ref<engine::ui::Text>(
      &lk::label(window, "Description", "", {0, -170}, {800, 200}, {.fontSize = 50, .color = lk::kInk}));
  popup.demonstrations = {pgb_demonstrations::extraBubbles(), pgb_demonstrations::superSwap(),
                          pgb_demonstrations::chargeFill()};
  // Popup is named explicitly because Close is a member of the base, while `popup` has the derived
  // type.
  lk::button(window, "OkButton", "button_green", "OK", {0, -350}, {320, 130}, lk::action<Popup>(popup, &Popup::Close));
  lk::closeButton(window, size, lk::action<Popup>(popup, &Popup::Close));
}

// ---- the how-to-play help --------------------------------------------------------------------

struct HelpButton {
  const char* caption;
  const char* icon;
  // A member pointer needs no popup instance, which lets the table be static; the instance is
  // joined to it in helpButton.
  void (HowToPopup::*open)();
};
struct Section {
  const char* title;
  std::vector<HelpButton> buttons;
};

// Built on the first call and kept until the program ends, so references into it stay valid. A
// section's index is also the number given to transformArrange and its header's place in
// btnCollection, so reordering entries shifts all of these together. Captions are unique only
// within a section: "Charge Fill", for one, occurs in two.
const std::vector<Section>& sections() {
  using H = HowToPopup;
  static const std::vector<Section> all{
      {"The Basics",
       {{"Shoot", "launcher", &H::btnShootTutorial},
        {"Charged Shot", "special_color_bomb", &H::btnChargedShootTutorial},
        {"Charge Fill", "tutorial_meter_fill", &H::btnChargedFillTutorial},
        {"Swap", "bubble_blue", &H::btnSwapBubbleTutorial},
        {"Bird", "bird", &H::btnBirdTutorial}}},
      {"Boosters",
       {{"Color Bomb", "booster_color_bomb", &H::btnIGBColorBombTutorial},
        {"Rainbow", "booster_rainbow", &H::btnIGBRainbowTutorial},
        {"Horizontal", "booster_horizontal_bomb", &H::btnIGBHorizontalTutorial},
        {"Tap & Blast", "booster_hammer", &H::btnIGBTapAndBlastTutorial},
        {"Beam", "booster_beam", &H::btnIGBBeamBoosterTutorial},
        {"Hook", "booster_hook", &H::btnIGBHookTutorial},
        {"Extra Bubbles", "pgb_extra_bubbles", &H::btnPGBExtraBubblesTutorial},
        {"Super Swap", "pgb_super_swap", &H::btnPGBSuperSwapTutorial},
        {"Charge Fill", "pgb_charge_fill", &H::btnPGBChargeFillTutorial}}},
      {"Special Bubbles",
       {{"Bomb", "special_bomb", &H::btnSBBombTutorial},
        {"Horizontal", "special_horizontal_bomb", &H::btnSBHorizontalTutorial},
        {"Tint Bomb", "special_tint_bomb", &H::btnSBTintBombTutorial},
        {"Line Blast", "special_line_blast", &H::btnSBDirectionalLineBlastTutorial},
        {"Color Bomb", "special_color_bomb", &H::btnSBColorBombTutorial},
        {"Firecrackers", "special_firecrackers", &H::btnSBFireCrackerTutorial}}},
      {"Blockers",
       {{"Chameleon", "chameleon_green", &H::btnBlockerChameleonTutorial},
        {"Flying", "overlay_wings", &H::btnBlockerFlyingTutorial},
        {"Iron", "blocker_iron", &H::btnBlockerIronTutorial},
        {"Spider Web", "overlay_web", &H::btnBlockerSpiderWebTutorial}}},
  };
  return all;
}

// A content view's centre lies (110 + 420) / 2 + 10 = 275 below its header's centre. The header
// ends at -55 and the view begins at -275 + 210 = -65, which leaves a gap of 10. Every header is
// created at the same kHeaderTop.
constexpr float kHeaderTop = 420, kHeaderHeight = 110, kContentHeight = 420;
constexpr Vec2 kHelpButtonSize{420, 124};

void helpButton(GameObject& content, HowToPopup& popup, const HelpButton& b, Vec2 pos) {
  // The caption also names the button object. The button's own text stays empty, because a
  // separate label is placed beside the icon.
  AnimatedButton& button =
      lk::button(content, b.caption, "button_blue", "", pos, kHelpButtonSize, lk::action(popup, b.open));
  // The icon spans x from -196 to -104 and the caption from -102 to 198, so the two just clear
  // each other inside the button's half width of 210.
  TutorialArt::picture(button.gameObject(), "Icon", b.icon, {-150, 4}, {92, 92});
  lk::label(button.gameObject(), "Caption", b.caption, {48, 4}, {300, 100},
            {.fontSize = 40, .color = engine::Color::white(), .bold = true});
}

void buildHowTo(GameObject& root) {
  auto& popup = lk::popupRoot<HowToPopup>(root);
  const Vec2 size{1000, 1640};
  GameObject& window = lk::popupWindow(root, size);
  lk::label(window, "Title", "How to Play", {0, 720}, {800, 100}, {.fontSize = 72, .bold = true});
  lk::closeButton(window, size, lk::action<Popup>(popup, &Popup::Close));

  GameObject& group = lk::box(window, "GOToggleGroup", {0, 0}, {1, 1});
  // The group allows one toggle on at a time, so opening a section switches the open one off, and
  // that toggle's handler hides its content.
  auto& toggles = group.addComponent<engine::ui::ToggleGroup>();
  popup.GOToggleGroup = engine::Ref<GameObject>(&group);
  const auto& all = sections();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Children of a header: its bar, its toggle (second), its content.
    GameObject& header = lk::box(group, "Header" + std::to_string(i), {0, kHeaderTop}, {900, kHeaderHeight});
    engine::ui::Image& bar = lk::image(header, "Bar", "button_orange", {0, 0}, {900, kHeaderHeight});
    // The bar is only a picture; touches have to reach the toggle's image, which covers the same
    // area.
    bar.raycastTarget = false;
    lk::label(bar.gameObject(), "Title", all[i].title, {-60, 4}, {700, 90},
              {.fontSize = 50, .color = engine::Color::white(), .bold = true, .align = engine::TextAlign::Left});
    engine::ui::Image& hitArea = lk::image(header, "Toggle", "", {0, 0}, {900, kHeaderHeight});
    // Drawn fully clear, the image serves only as the toggle's touch area.
    hitArea.color = engine::Color::clear();
    auto& toggle = hitArea.gameObject().addComponent<engine::ui::Toggle>();
    // Tinting a clear image would show nothing, so the state is shown by the arrow set as the
    // toggle's graphic instead.
    toggle.transition = engine::ui::Transition::None;
    engine::ui::Image& open = TutorialArt::picture(hitArea.gameObject(), "Open", "tutorial_arrow", {380, 0}, {60, 60});
    open.transform().localEulerAngles.z = 90;
    toggle.graphic = engine::Ref<engine::ui::Graphic>(&open);
    toggle.setGroup(&toggles);

    // The section's buttons, in a scroll view under the header.
    engine::ui::Image& view =
        lk::image(header, "Content", "", {0, -(kHeaderHeight + kContentHeight) / 2 - 10}, {900, kContentHeight});
    view.color = engine::Color::clear();
    // Clips the list to the view; without it a 730-high list would be drawn far past the 420-high
    // view.
    view.gameObject().addComponent<engine::ui::RectMask2D>();
    auto& scroll = view.gameObject().addComponent<engine::ui::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ui::MovementType::Clamped;
    // Rounds up for two columns. The 9 boosters need (9 + 1) / 2 = 5 rows and a list of 140 * 5 +
    // 30 = 730; the 4 blockers need 2 rows, or 310, which is raised to 420.
    const std::size_t rows = (all[i].buttons.size() + 1) / 2;
    // At least as tall as the view, so it starts at the top.
    const float listHeight = std::max(kContentHeight, 140.f * static_cast<float>(rows) + 30);
    GameObject& list = lk::box(view.gameObject(), "List", {0, 0}, {900, listHeight});
    auto& listRect = engine::ui::rectOf(list);
    // With anchors and pivot at the top centre, position {0, 0} pins the list's top edge to the
    // view's, and extra height extends downwards.
    listRect.setAnchors({0.5f, 1}, {0.5f, 1});
    listRect.pivot = {0.5f, 1};
    listRect.setAnchoredPosition({0, 0});
    scroll.content = engine::Ref<engine::ui::RectTransform>(&listRect);
    auto& scrollView = view.gameObject().addComponent<HowToScrollView>();
    scrollView.rect = engine::Ref<engine::ui::ScrollRect>(&scroll);
    for (std::size_t b = 0; b < all[i].buttons.size(); ++b) {
      // Columns fall at -220 and 220, so buttons 420 wide stand 20 apart.
      const float x = (static_cast<float>(b % 2) - 0.5f) * 440;
      // Positions count from the list's centre, hence the half height. In a 730-high list row 0 is
      // at 365 - 85 = 280 and row 4 at -280, which leaves 23 units beyond the 124-high buttons at
      // both ends.
      const float y = listHeight / 2 - 85 - 140 * static_cast<float>(b / 2);  // from the list's top
      helpButton(list, popup, all[i].buttons[b], {x, y});
    }
    GameObject& content = view.gameObject();
    // Sections start closed; the handler below shows the content once the toggle reports true.
    content.setActive(false);
    const int section = static_cast<int>(i);
    // The handler captures Refs and tests them on each call, so a change reported after the popup
    // or the content is gone does nothing.
    engine::Ref<HowToPopup> ref(&popup);
    engine::Ref<GameObject> contentRef(&content);
    popup.own(toggle.onValueChanged.connect([ref, contentRef, section](bool on) {
      // The content follows both on and off, but arranging runs for on only: when one section
      // replaces another both toggles report, and only the opened one's index matters.
      if (GameObject* c = contentRef.get()) c->setActive(on);
      if (HowToPopup* p = ref.get(); p && on) p->transformArrange(section);
    }));
    // Added in loop order, so entry i is the header of section i, matching the index passed to
    // transformArrange.
    popup.btnCollection.emplace_back(&header);
  }
}

}  // namespace

// Stores builder functions and builds nothing itself; it has to run before any of these paths is
// opened.
void registerTutorialLayouts(engine::Runtime& rt) {
  auto& res = rt.service<engine::ui::Resources>();
  res.add(TutorialManager::kIGBSelectionPath, {"IGBSelectionTutorial", buildIGBSelection});
  res.add(TutorialManager::kPGBSelectionPath, {"PGBSelectionTutorial", buildPGBSelection});
  res.add(PGBHowToPlay::kPath, {"PGBHowToPlay", buildPGBHowToPlay});
  res.add(HowToPopup::kPath, {"HowToPopup", buildHowTo});
  res.add(RecipeTutorialScript::kPath, {"RecipeTutorial", recipe_tutorial::buildLayout});
}

}  // namespace tutorial_layouts
