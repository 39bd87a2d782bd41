/*
 * Builds two object trees in code: the tutorial popup and a small map scene to start it from. As
 * the popup's objects are created, the script's Ref fields are pointed at them and its handlers
 * are bound to the buttons; the script then runs the lesson by showing, hiding and moving these
 * objects. The fields have to be filled before InitialSetup runs, since it hides and scales
 * objects through them. In the map scene, a button opens the popup through openAsQueueStep.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/FoundationScenes.h"
#include "foundation/ui/LayoutKit.h"
#include "tutorials/flow/RecipeTutorialScript.h"
#include "tutorials/flow/TutorialArt.h"

namespace lk = layout_kit;
using engine::GameObject;
using engine::Vec2;

namespace recipe_tutorial {

void buildLayout(GameObject& root) {
  auto& popup = lk::popupRoot<RecipeTutorialScript>(root);
  // The lesson has to end through the book's last flight, which reports the queue step done; a
  // close by a touch outside would skip that.
  popup.closeOnOutsideTouch = false;

  // The size keeps the painted picture's proportions: 560 / 455 and 256 / 208 are both about 1.23.
  engine::ui::Image& book = TutorialArt::picture(root, "GORecipeBook", "tutorial_book", {0, 150}, {560, 455});
  popup.GORecipeBook = engine::Ref<GameObject>(&book.gameObject());
  AnimatedButton& open = lk::button(root, "GOOpenButton", "button_green", "Open", {0, -260}, {380, 140},
                                    lk::action(popup, &RecipeTutorialScript::OnOpenButtonPressed));
  popup.GOOpenButton = engine::Ref<GameObject>(&open.gameObject());

  // The sample page, its dark cover in front of all but its close button.
  GameObject& page = lk::box(root, "GORecipePopup", {0, 0}, {960, 1780});
  popup.GORecipePopup = engine::Ref<GameObject>(&page);
  lk::image(page, "Panel", "panel", {0, 0}, {960, 1780}).raycastTarget = false;
  lk::label(page, "Title", "Chocolate Cake", {0, 760}, {800, 110}, {.fontSize = 72, .bold = true});
  TutorialArt::picture(page, "Dish", "tutorial_page", {0, 300}, {560, 700});
  lk::label(page, "Recipe", "Collect its recipe card in a chest to cook it.", {0, -120}, {820, 200},
            {.fontSize = 48, .color = lk::kInk});
  // Far larger than the 960 x 1780 page, so the dimming reaches past the page's edges. It is made
  // before the close button, which therefore stays in front of it.
  engine::ui::Image& cover = lk::image(page, "GOBlackCover", "", {0, 0}, {3000, 4000});
  cover.color = engine::Color(0, 0, 0, 0.55f);
  cover.raycastTarget = false;
  popup.GOBlackCover = engine::Ref<GameObject>(&cover.gameObject());
  // The script's kHintOnClose repeats this position. The page sits at {0, 0} of the root, so the
  // same numbers fit both the button under the page and the hint under the root; change them
  // together.
  lk::button(page, "CloseButton", "icon_close", "", {447, 866}, {120, 120},
             lk::action(popup, &RecipeTutorialScript::OnRecipeCloseButtonPressed));

  // The chef, and his thought with the tap anywhere, which goes with it.
  GameObject& chef = lk::box(root, "GOChef", {-320, -690}, {380, 380});
  TutorialArt::picture(chef, "Chef", "chef", {0, 0}, {380, 380});
  popup.GOChef = engine::Ref<GameObject>(&chef);
  GameObject& thought = lk::box(root, "GOThoughtBubble", {0, 0}, {0, 0});
  lk::stretch(thought);
  // Made before the cloud and the texts, so it lies behind them, and stretched with its parent to
  // take a tap at any point of the popup.
  engine::ui::Image& tapAnywhere = lk::image(thought, "TapAnywhere", "", {0, 0}, {0, 0});
  lk::stretch(tapAnywhere.gameObject());
  // Invisible, but its raycastTarget is not switched off as the pictures' is, so the button added
  // below can still be hit.
  tapAnywhere.color = engine::Color::clear();
  auto& tap = tapAnywhere.gameObject().addComponent<AnimatedButton>();
  tap.onClick.connect(lk::action(popup, &RecipeTutorialScript::OnTapAnyWhereButtonPressed));
  engine::ui::Image& cloud = TutorialArt::picture(thought, "Cloud", "tutorial_thought", {150, -520}, {600, 450});
  lk::label(cloud.gameObject(), "Text", "Cook every recipe of the book!", {0, 30}, {450, 240},
            {.fontSize = 46, .color = lk::kInk, .bold = true});
  lk::label(thought, "TapToGoOn", "Tap to continue", {150, -820}, {600, 80}, {.fontSize = 40, .color = lk::kInk});
  // InitialSetup does not hide the thought bubble, so it has to start hidden here. The chef is
  // left showing from the start.
  thought.setActive(false);
  popup.GOThoughtBubble = engine::Ref<GameObject>(&thought);

  // The tap hint.
  GameObject& hint = lk::box(root, "GOTapAnim", {60, -330}, {1, 1});
  // Ring and hand both sit at the hint's origin, so moving the hint moves them together. The start
  // point is 60 right of the open button's centre and on its lower edge: -260 - 140 / 2 = -330.
  engine::ui::Image& ring = TutorialArt::picture(hint, "GOTouch2", "tutorial_touch", {0, 0}, {130, 130});
  engine::ui::Image& hand = TutorialArt::picture(hint, "GOHand2", "tutorial_hand", {0, 0}, {130, 160});
  // The hand then turns around its fingertip, which stays on the ring's centre while tapPass
  // rotates it.
  engine::ui::rectOf(hand.gameObject()).pivot = TutorialArt::kFingertip;
  popup.GOTapAnim = engine::Ref<GameObject>(&hint);
  popup.GOHand2 = engine::Ref<GameObject>(&hand.gameObject());
  popup.GOTouch2 = engine::Ref<GameObject>(&ring.gameObject());
}

void buildTryScene(engine::Runtime& rt) {
  GameObject& canvas = foundation_scenes::createCanvas(rt);
  foundation_scenes::createSoundSystem(rt);
  engine::ui::Image& bg = lk::image(canvas, "Background", "board_background", {0, 0}, {0, 0});
  engine::ui::rectOf(bg.gameObject()).stretchToParent();
  bg.raycastTarget = false;
  lk::label(canvas, "Title", "Level Map", {0, 560}, {960, 140},
            {.fontSize = 96, .color = engine::Color::white(), .bold = true});
  BaseScreen& screen = foundation_scenes::addScreen(rt, "LevelScreen", canvas);

  // The map's recipe-book button, bottom right, shown by the tutorial.
  engine::ui::Image& recipe =
      TutorialArt::picture(canvas, "RecipePopupOpenButton", "tutorial_book", {-130, 130}, {190, 155});
  // Pinned to the bottom-right corner, so {-130, 130} counts inwards from that corner.
  lk::pin(recipe.gameObject(), {1, 0});
  recipe.gameObject().setActive(false);

  // A top bar on its own canvas, hidden while the tutorial plays.
  GameObject& top = rt.createObject("CanvasTop");
  engine::ui::rectOf(top);
  // InitialSetup looks this object up by its name, "CanvasTop", so renaming it would leave the bar
  // showing during the tutorial.
  auto& topCanvas = top.addComponent<engine::ui::Canvas>();
  topCanvas.referenceResolution = {1080, 1920};
  topCanvas.matchWidthOrHeight = 0.5f;
  topCanvas.sortingOrder = 10;
  engine::ui::Image& bar = lk::image(top, "Bar", "pill", {0, -90}, {1000, 120});
  // Measured from the middle of the top edge: the centre is 90 below it and the bar 120 high,
  // which leaves a gap of 30 above.
  lk::pin(bar.gameObject(), {0.5f, 1});
  bar.color = lk::kBarTint.withAlpha(0.8f);
  lk::label(bar.gameObject(), "Text", "Chapter 1", {0, 0}, {900, 100},
            {.fontSize = 56, .color = engine::Color::white(), .bold = true});

  // The click comes long after this function has returned, so the handler holds Refs and checks
  // them instead of keeping raw pointers.
  engine::Ref<BaseScreen> s(&screen);
  engine::Ref<GameObject> button(&recipe.gameObject());
  lk::button(canvas, "StartRecipeTutorial", "button_green", "Recipe Tutorial", {0, 0}, {600, 170}, [s, button] {
    BaseScreen* map = s.get();
    GameObject* b = button.get();
    if (!map) return;
    // Hidden again on each start, because the previous run ended by showing it. A missing button
    // is passed on as null, and the book then flies to its fixed target.
    if (b) b->setActive(false);
    openAsQueueStep(*map, b, [] { engine::log::info("Map queue: RecipeTutorial done"); });
  });
}

}  // namespace recipe_tutorial
