/*
 * Holds the builders that lay out the level's popups in code. Each builder receives an empty
 * object, puts the popup component on it, adds a window with its pictures, labels and buttons, and
 * stores references to the parts the popup changes later. Buttons are bound to the popup's
 * methods, so control passes to the popup classes once it is open. The two register functions file
 * the builders in Resources under their paths; this must happen before a popup is opened by path.
 * Text and pictures set here are starting values where the popup keeps a reference to them.
 */
#include "board/screen/LevelPopupLayouts.h"

#include <string>

#include "board/boosters/BoosterBarLayout.h"
#include "board/boosters/BoosterRules.h"
#include "board/boosters/BoosterShop.h"
#include "board/boosters/ButtonPGB.h"
#include "board/screen/AlmostThere.h"
#include "board/screen/BuyBoostersPopup.h"
#include "board/screen/ContinuePopup.h"
#include "board/screen/EndGamePopups.h"
#include "board/screen/LeaderBoardView.h"
#include "board/screen/PausePopup.h"
#include "board/screen/ShortPopups.h"
#include "board/screen/StartGamePopup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/LayoutKit.h"
#include "foundation/ui/ScreenTransition.h"
#include "foundation/ui/SpriteSwapper.h"

namespace lk = layout_kit;
using engine::Vec2;

namespace level_popup_layouts {

namespace {

const engine::Color kAccent = engine::Color::hex(0xE0701A);

engine::Ref<engine::ui::Text> textRef(engine::ui::Text& t) { return engine::Ref<engine::ui::Text>(&t); }

// Callers whose heading changes keep the returned label through textRef; the others drop it and
// the text stays as given.
engine::ui::Text& title(engine::GameObject& win, const std::string& text, float y, float fontSize = 76) {
  return lk::label(win, "Title", text, {0, y}, {760, 120}, {.fontSize = fontSize, .bold = true});
}

// Makes a picture that only decorates: it takes no raycasts, so it does not block a button it lies
// on, and it keeps the sprite's proportions inside the given size.
engine::ui::Image& decor(engine::GameObject& parent, const std::string& name, const std::string& sprite, Vec2 pos,
                         Vec2 size) {
  engine::ui::Image& img = lk::image(parent, name, sprite, pos, size);
  img.raycastTarget = false;
  img.preserveAspect = true;
  return img;
}

// Adds the scene change to the popup's root with its target filled in. It does not start it; the
// popup gets a reference and decides when to leave.
ScreenTransition& transitionTo(engine::GameObject& root, const char* scene) {
  auto& t = root.addComponent<ScreenTransition>();
  t.Scene = scene;
  return t;
}

/// A cream inset behind a group of things.
engine::ui::Image& inset(engine::GameObject& win, const std::string& name, Vec2 pos, Vec2 size) {
  engine::ui::Image& img = lk::image(win, name, "pill", pos, size);
  img.color = lk::kRowTint;
  img.raycastTarget = false;
  return img;
}

/// An offer button: the amount, a caption, the coin and the price.
struct Offer {
  // Plain pointers to labels that belong to the button's children. The struct lives only while a
  // builder runs, and the builder turns each pointer into a Ref on the popup.
  engine::ui::Text* amount;
  engine::ui::Text* caption;
  engine::ui::Text* price;
};
// The button's own text stays empty because the amount, caption and price are labels of their own,
// which the popup fills one by one. Inside the 740 wide button (-370 to 370) the amount covers
// -345 to -195, the caption -195 to 135, and the coin and price follow to 350. A longer caption or
// a bigger font has to fit those limits.
Offer offerButton(engine::GameObject& win, const std::string& name, const std::string& sprite, const std::string& coin,
                  Vec2 pos, std::function<void()> onClick) {
  AnimatedButton& b = lk::button(win, name, sprite, "", pos, {740, 150}, std::move(onClick));
  engine::GameObject& g = b.gameObject();
  Offer o{};
  o.amount = &lk::whiteLabel(g, "Amount", "+0", {-270, 4}, {150, 100}, 56);
  o.caption = &lk::whiteLabel(g, "Caption", "", {-30, 4}, {330, 100}, 38);
  decor(g, "Coin", coin, {190, 0}, {96, 96});
  o.price = &lk::whiteLabel(g, "Price", "0", {290, 4}, {120, 100}, 52);
  return o;
}

// Takes an int so that builders can fill their sprite arrays in a loop from 0 to 3, which makes
// the kind's value the array index. A value outside the enum gets an empty name. There is no
// default case, so a compiler can warn when a new kind is added without a picture.
const char* objectiveSprite(int kind) {
  switch (static_cast<LevelObjectiveType>(kind)) {
    case LevelObjectiveType::ClearAllBubbles: return "bubble_blue";
    case LevelObjectiveType::Timer: return "icon_timer";
    case LevelObjectiveType::CollectObjects: return "bubble_recipe";
    case LevelObjectiveType::BirdEscape: return "bird";
  }
  return "";
}

// ---- booster shop --------------------------------------------------------------------

void buildBuyBoosters(engine::GameObject& g) {
  auto& popup = lk::popupRoot<BuyBoostersPopup>(g);
  // Both tables are indexed by the enum's value: entry i is the picture of the booster whose type
  // casts from i. Reordering either enum moves the pictures along with it, but a new value needs a
  // longer loop and array.
  for (int i = 0; i < 6; ++i)
    popup.IGBSprites[static_cast<std::size_t>(i)] =
        lk::sprite(booster_rules::spriteName(static_cast<IGBBubbleType>(i)));
  for (int i = 0; i < 3; ++i)
    popup.PGBSprites[static_cast<std::size_t>(i)] = lk::sprite(booster_rules::spriteName(static_cast<PGBType>(i)));
  const Vec2 size{880, 1120};
  engine::GameObject& win = lk::popupWindow(g, size);
  // The heading doubles as the booster's name, so "Booster" is only there until the popup sets it.
  popup.boosterNameText = textRef(title(win, "Booster", 450, 70));
  inset(win, "ImageBack", {0, 250}, {280, 280});
  popup.boosterImage = engine::Ref<engine::ui::Image>(&decor(win, "BoosterImage", "", {0, 250}, {240, 240}));
  popup.boosterDescriptionText = textRef(lk::label(win, "Description", "", {0, 50}, {760, 150}, {.fontSize = 42}));
  // The same popup sells for two currencies: the green button pays with gold and runs
  // OnButtonPressed, the orange one pays with ad coins and runs btnAdPressed. Each has its own
  // amount, caption and price fields, which must not be crossed.
  const Offer gold = offerButton(win, "GoldButton", "button_green", "icon_coin", {0, -150},
                                 lk::action(popup, &BuyBoostersPopup::OnButtonPressed));
  popup.txtBoosterGoldAmount = textRef(*gold.amount);
  popup.txtButtonGold = textRef(*gold.caption);
  popup.txtBoosterGoldCost = textRef(*gold.price);
  const Offer ad = offerButton(win, "AdButton", "button_orange", "icon_ad_coin", {0, -340},
                               lk::action(popup, &BuyBoostersPopup::btnAdPressed));
  popup.txtBoosterAdAmount = textRef(*ad.amount);
  popup.txtButtonAd = textRef(*ad.caption);
  popup.txtBoosterAdCost = textRef(*ad.price);
  // Close is a member of the base class, so Popup is named as the template argument to make the
  // object and the method agree on one type.
  lk::closeButton(win, size, lk::action<Popup>(popup, &Popup::Close));
}

// ---- start and retry --------------------------------------------------------------------

void buildStartGame(engine::GameObject& g) {
  // Lays out the popup shown before a level: stars, objective, boosters and the play button. The
  // parts are stacked in the 1340 high window from the heading at 570 down to the button at -450.
  auto& popup = lk::popupRoot<StartGamePopup>(g);
  popup.transition = engine::Ref<ScreenTransition>(&transitionTo(g, "GameScreen"));
  const Vec2 size{900, 1340};
  engine::GameObject& win = lk::popupWindow(g, size);
  popup.levelText = textRef(title(win, "Level", 570, 84));

  // The middle star stands 35 higher than its neighbours and is 180 wide instead of 150, which
  // gives the row its arch.
  const Vec2 starPos[3] = {{-180, 390}, {0, 425}, {180, 390}};
  const float starSize[3] = {150, 180, 150};
  for (std::size_t i = 0; i < 3; ++i) {
    // The images start with the empty star; this is the sprite the popup can swap in for a star
    // already earned.
    popup.enabledStarSprites[i] = lk::sprite("icon_star");
    engine::ui::Image& star =
        decor(win, "Star" + std::to_string(i + 1), "icon_star_empty", starPos[i], {starSize[i], starSize[i]});
    popup.starImages[i] = engine::Ref<engine::ui::Image>(&star);
  }

  inset(win, "ObjectiveBack", {0, 195}, {780, 190});
  for (int k = 0; k < 4; ++k) popup.spritesObjectives[static_cast<std::size_t>(k)] = lk::sprite(objectiveSprite(k));
  popup.imageObjective =
      engine::Ref<engine::ui::Image>(&decor(win, "Objective", "bubble_blue", {-290, 195}, {140, 140}));
  popup.objectiveText =
      textRef(lk::label(win, "ObjectiveText", "", {70, 195}, {560, 170}, {.fontSize = 48, .bold = true}));
  // Shares the objective's place at y = 195 and starts inactive, so that the two texts do not show
  // over each other.
  engine::ui::Text& missing =
      lk::label(win, "MissingLevelText", "", {0, 195}, {720, 170}, {.fontSize = 48, .bold = true});
  missing.gameObject().setActive(false);
  popup.missingLevelText = textRef(missing);

  // The caption and the three booster buttons have one parent, so the popup can show or hide the
  // whole section through GOBoosters.
  engine::GameObject& boosters = lk::box(win, "Boosters", {0, -50}, {800, 300});
  popup.GOBoosters = engine::Ref<engine::GameObject>(&boosters);
  lk::label(boosters, "Caption", "Boosters", {0, 90}, {600, 70}, {.fontSize = 44});
  const float pgbX[3] = {-250, 0, 250};
  for (std::size_t i = 0; i < 3; ++i) {
    // The index is both the PGBType and the slot in buttonsPGB, so a slot's number tells which
    // booster it holds.
    ButtonPGB& b = booster_bar_layout::buildButtonPGB(boosters, static_cast<PGBType>(i), {pgbX[i], -70});
    popup.buttonsPGB[i] = engine::Ref<ButtonPGB>(&b);
  }

  AnimatedButton& play = lk::button(win, "PlayButton", "button_green", "Play", {0, -450}, {500, 160},
                                    lk::action(popup, &StartGamePopup::OnPlayButtonPressed));
  popup.playButton = engine::Ref<engine::GameObject>(&play.gameObject());
  // lk::button returns the button and not its label, so the label is looked up among the children
  // for the popup to change the wording.
  popup.buttonText = engine::Ref<engine::ui::Text>(play.gameObject().getComponentInChildren<engine::ui::Text>(true));
  lk::closeButton(win, size, lk::action(popup, &StartGamePopup::onCloseButtonPressed));
}

// ---- continue offer -----------------------------------------------------------------------

void buildContinue(engine::GameObject& g) {
  auto& popup = lk::popupRoot<ContinuePopup>(g);
  const Vec2 size{880, 1180};
  engine::GameObject& win = lk::popupWindow(g, size);
  popup.txtHeader = textRef(title(win, "Out of Bubbles", 480, 68));
  popup.txtDescription = textRef(lk::label(win, "Description", "", {0, 330}, {760, 150}, {.fontSize = 44}));
  decor(win, "Chef", "chef", {0, 120}, {260, 260});
  // onButtonPressed takes a flag, true for coins and false for ad coins, so a small lambda
  // supplies it here. It holds a Ref and checks it on each press; a press after the popup has gone
  // does nothing.
  const Offer gold = offerButton(win, "GoldButton", "button_green", "icon_coin", {0, -110},
                                 [ref = engine::Ref<ContinuePopup>(&popup)] {
                                   if (ContinuePopup* p = ref.get()) p->onButtonPressed(true);
                                 });
  popup.txtBubbleCountCoins = textRef(*gold.amount);
  popup.txtButtonGold = textRef(*gold.caption);
  popup.txtCostCoins = textRef(*gold.price);
  const Offer ad = offerButton(win, "AdButton", "button_orange", "icon_ad_coin", {0, -290},
                               [ref = engine::Ref<ContinuePopup>(&popup)] {
                                 if (ContinuePopup* p = ref.get()) p->onButtonPressed(false);
                               });
  popup.txtBubbleCountAd = textRef(*ad.amount);
  popup.txtButtonAd = textRef(*ad.caption);
  popup.txtCostAd = textRef(*ad.price);
  // This window has no corner cross: giving up is the one way offered here to turn the offer down.
  lk::button(win, "GiveUpButton", "button_grey", "Give Up", {0, -470}, {420, 130},
             lk::action(popup, &ContinuePopup::OnQuitButtonPressed));
}

// ---- pause ----------------------------------------------------------------------------------

AnimatedButton& switchButton(engine::GameObject& win, const std::string& name, const char* on, const char* off,
                             Vec2 pos, std::function<void()> onClick) {
  // The blue plate is a picture of its own, 210 wide behind a 160 wide button. The swapper can
  // therefore change the icon without touching the plate, and only the inner 160 takes presses.
  decor(win, name + "Back", "button_blue", pos, {210, 210});
  AnimatedButton& b = lk::button(win, name, on, "", pos, {160, 160}, std::move(onClick));
  // The button starts with the "on" picture whatever the player's setting is; the swapper holds
  // both pictures for the popup to choose from.
  auto& swapper = b.gameObject().addComponent<SpriteSwapper>();
  swapper.enabledSprite = lk::sprite(on);
  swapper.disabledSprite = lk::sprite(off);
  return b;
}

// Lays out the pause popup, whose music and sound switches are kept by reference because their
// pictures change. The other buttons are only bound to their methods.
void buildPause(engine::GameObject& g) {
  auto& popup = lk::popupRoot<PausePopup>(g);
  // Quitting leads to the level map's scene, unlike the start popup's transition, which leads into
  // the game.
  popup.transition = engine::Ref<ScreenTransition>(&transitionTo(g, "LevelScreen"));
  const Vec2 size{860, 1120};
  engine::GameObject& win = lk::popupWindow(g, size);
  title(win, "Paused", 450);
  popup.musicButton =
      engine::Ref<AnimatedButton>(&switchButton(win, "MusicButton", "icon_music_on", "icon_music_off", {-150, 240},
                                                lk::action(popup, &PausePopup::OnMusicButtonPressed)));
  lk::label(win, "MusicLabel", "Music", {-150, 105}, {260, 60}, {.fontSize = 40, .bold = true});
  popup.soundButton =
      engine::Ref<AnimatedButton>(&switchButton(win, "SoundButton", "icon_sound_on", "icon_sound_off", {150, 240},
                                                lk::action(popup, &PausePopup::OnSoundButtonPressed)));
  lk::label(win, "SoundLabel", "Sound", {150, 105}, {260, 60}, {.fontSize = 40, .bold = true});
  lk::button(win, "ContinueButton", "button_green", "Continue", {0, -40}, {540, 140},
             lk::action(popup, &PausePopup::OnContinueButtonPressed));
  lk::button(win, "HelpButton", "button_blue", "Help", {0, -210}, {540, 140},
             lk::action(popup, &PausePopup::btnHelpPressed));
  lk::button(win, "QuitButton", "button_orange", "Quit", {0, -380}, {540, 140},
             lk::action(popup, &PausePopup::OnQuitButtonPressed));
  // The cross does the same as the Continue button, so closing the popup this way also runs the
  // resume steps.
  lk::closeButton(win, size, lk::action(popup, &PausePopup::OnContinueButtonPressed));
}

// ---- objective, first attempt, retry ------------------------------------------------------------

void buildObjective(engine::GameObject& g) {
  // An announcement without buttons: nothing in the layout closes it, so that is left to the
  // popup's own code. The header and description start empty and the popup fills them for the
  // level's kind.
  auto& popup = lk::popupRoot<LevelObjectivePopup>(g);
  const Vec2 size{820, 760};
  engine::GameObject& win = lk::popupWindow(g, size);
  popup.txtObjectiveHeader = textRef(title(win, "", 260, 88));
  for (int k = 0; k < 4; ++k) popup.spritesObjectives[static_cast<std::size_t>(k)] = lk::sprite(objectiveSprite(k));
  popup.imageObjective = engine::Ref<engine::ui::Image>(&decor(win, "Objective", "bubble_blue", {0, 40}, {240, 240}));
  popup.txtObjectiveDescription =
      textRef(lk::label(win, "Description", "", {0, -210}, {740, 130}, {.fontSize = 52, .bold = true}));
}

void buildFirstAttempt(engine::GameObject& g) {
  // The returned popup is not needed because all the texts are fixed and no part is changed later.
  lk::popupRoot<FirstAttemptPopup>(g);
  const Vec2 size{820, 520};
  engine::GameObject& win = lk::popupWindow(g, size);
  title(win, "First Try!", 160, 84);
  decor(win, "Pin", "map_pin", {-270, -60}, {130, 170});
  lk::label(win, "Text", "Win it on your first try\nfor a golden pin!", {70, -60}, {560, 200}, {.fontSize = 46});
}

void buildRetry(engine::GameObject& g) {
  auto& popup = lk::popupRoot<RetryPopup>(g);
  const Vec2 size{840, 640};
  engine::GameObject& win = lk::popupWindow(g, size);
  title(win, "Oops!", 220);
  // The message shown unless the popup replaces it through txtMessage.
  popup.txtMessage =
      textRef(lk::label(win, "Message", "Something did not answer.", {0, 40}, {740, 200}, {.fontSize = 48}));
  lk::button(win, "RetryButton", "button_green", "Retry", {-190, -200}, {340, 140},
             lk::action(popup, &RetryPopup::TryAgain));
  lk::button(win, "CloseButton", "button_orange", "Close", {190, -200}, {340, 140},
             lk::action<Popup>(popup, &Popup::Close));
}

// ---- win ------------------------------------------------------------------------------------------

void buildWin(engine::GameObject& g) {
  // Lays out the win popup. The piggy bank, its flying stars and the leaderboard are all built up
  // front; the popup switches and animates them through the references stored here.
  auto& popup = lk::popupRoot<WinPopup>(g);
  popup.endGameSound = "Excellent";
  popup.transition = engine::Ref<ScreenTransition>(&transitionTo(g, "LevelScreen"));
  const Vec2 size{900, 1420};
  engine::GameObject& win = lk::popupWindow(g, size);
  popup.txtlevelNumber = textRef(title(win, "Level", 620, 80));

  const Vec2 starPos[3] = {{-190, 430}, {0, 470}, {190, 430}};
  const float starSize[3] = {160, 200, 160};
  // Pointers to the popup's separately named fields let one loop fill them: index 0 goes to star1
  // and animStar1, index 2 to star3 and animStar3.
  engine::Ref<engine::ui::Image>* stars[3] = {&popup.star1, &popup.star2, &popup.star3};
  engine::Ref<engine::ui::Image>* stamps[3] = {&popup.animStar1, &popup.animStar2, &popup.animStar3};
  for (std::size_t i = 0; i < 3; ++i) {
    // In spite of the field's name this is the earned star's sprite; the image itself begins as
    // icon_star_empty.
    popup.disabledStarSprite[i] = lk::sprite("icon_star");
    const Vec2 s{starSize[i], starSize[i]};
    *stars[i] =
        engine::Ref<engine::ui::Image>(&decor(win, "Star" + std::to_string(i + 1), "icon_star_empty", starPos[i], s));
    // Lies exactly over the star with the same position and size, and stays inactive until the
    // popup stamps it on.
    engine::ui::Image& stamp = decor(win, "Stamp" + std::to_string(i + 1), "icon_star", starPos[i], s);
    stamp.gameObject().setActive(false);
    *stamps[i] = engine::Ref<engine::ui::Image>(&stamp);
  }
  popup.txtScore = textRef(lk::label(win, "Score", "0", {0, 270}, {600, 110}, {.fontSize = 84, .bold = true}));
  popup.txtHighScore =
      textRef(lk::label(win, "HighScore", "", {0, 185}, {600, 70}, {.fontSize = 46, .color = kAccent, .bold = true}));

  // The piggy bank and the leaderboard take turns in the same place.
  engine::GameObject& bank = lk::box(win, "PiggyBank", {0, -140}, {760, 460});
  // The bank and the leaderboard are both centred at y = -140 and neither is switched off here, so
  // the popup has to hide one of them through these holders.
  popup.GOPiggyBankHolder = engine::Ref<engine::GameObject>(&bank);
  inset(bank, "Back", {0, -40}, {760, 360});
  decor(bank, "Piggy", "piggy_bank", {0, -40}, {300, 240});
  popup.txtAmountPiggyCoins =
      textRef(lk::label(bank, "Coins", "0", {-10, -40}, {160, 90}, {.fontSize = 60, .color = lk::kInk, .bold = true}));
  // An empty box without a picture: only its position matters, as the end point of the piggy
  // stars' flight over the coin count.
  popup.GOPiggyStarFlyToLocation = engine::Ref<engine::GameObject>(&lk::box(bank, "FlyTo", {-10, 20}, {10, 10}));
  engine::Ref<engine::GameObject>* piggyStars[3] = {&popup.GOPiggyStar1, &popup.GOPiggyStar2, &popup.GOPiggyStar3};
  for (std::size_t i = 0; i < 3; ++i) {
    // Each starts over its stamped star above.
    const Vec2 p{starPos[i].x, starPos[i].y + 140};
    *piggyStars[i] = engine::Ref<engine::GameObject>(
        &decor(bank, "PiggyStar" + std::to_string(i + 1), "icon_star", p, {140, 140}).gameObject());
  }

  engine::GameObject& board = lk::box(win, "LeaderBoard", {0, -140}, {780, 460});
  popup.GOleaderBoard = engine::Ref<engine::GameObject>(&board);
  inset(board, "Back", {0, 0}, {780, 460});
  lk::label(board, "Title", "Friends", {0, 180}, {600, 80}, {.fontSize = 50, .bold = true});
  engine::GameObject& list = lk::box(board, "List", {0, -40}, {720, 340});
  // Stored as the base type, so the popup needs to know only setupData. The list is 340 high,
  // which holds the five rows of 64 (320) that LeaderBoardList draws; more or taller rows would
  // need a bigger box.
  popup.leaderBoard = engine::Ref<LeaderBoardView>(&list.addComponent<LeaderBoardList>());

  lk::button(win, "ReplayButton", "button_orange", "Replay", {-200, -590}, {340, 140},
             lk::action<EndGamePopup>(popup, &EndGamePopup::OnReplayButtonPressed));
  // Next and the corner cross share one handler, so both leave the popup in the same way. Only
  // this button is kept by reference.
  AnimatedButton& next = lk::button(win, "NextButton", "button_green", "Next", {200, -590}, {340, 140},
                                    lk::action<EndGamePopup>(popup, &EndGamePopup::OnCloseButtonPressed));
  popup.buttonNext = engine::Ref<engine::GameObject>(&next.gameObject());
  lk::closeButton(win, size, lk::action<EndGamePopup>(popup, &EndGamePopup::OnCloseButtonPressed));
}

}  // namespace

// Makes the caption hidden twice over: the root is inactive and the caption's group has alpha 0.
// Showing it takes both steps. The component sits on the root, while its canvas field points to
// the caption child, so the child can be moved or faded on its own.
AlmostThere& buildAlmostThere(engine::GameObject& canvas) {
  engine::GameObject& root = lk::box(canvas, "AlmostThere", {0, 0}, {900, 200});
  root.setActive(false);
  engine::GameObject& caption = lk::box(root, "Caption", {0, -200}, {900, 200});
  caption.addComponent<engine::ui::CanvasGroup>().alpha = 0;
  lk::label(caption, "Text", "Almost there!", {0, 0}, {900, 200},
            {.fontSize = 110, .color = engine::Color::hex(0xFFD23F), .bold = true});
  auto& a = root.addComponent<AlmostThere>();
  a.canvas = engine::Ref<engine::GameObject>(&caption);
  return a;
}

// Registers the retry popup alone, under the same path and with the same builder as the full set,
// for use where the other level popups are not needed.
void registerRetryPopupLayout(engine::Runtime& rt) {
  rt.service<engine::ui::Resources>().add(RetryPopup::kPath, {"retry_popup", buildRetry});
}

// Only records a name and a builder for each path; no popup is built by this call. The paths must
// match the ones the popups are opened with, letter for letter, which is why two of them come from
// shared constants.
void registerLevelPopupLayouts(engine::Runtime& rt) {
  auto& res = rt.service<engine::ui::Resources>();
  res.add(kBuyBoostersPopupPath, {"BuyBoostersPopup", buildBuyBoosters});
  res.add("Popups/StartGamePopup", {"StartGamePopup", buildStartGame});
  res.add("Popups/ContinuePopup", {"ContinuePopup", buildContinue});
  res.add("Popups/PausePopup", {"PausePopup", buildPause});
  res.add("Popups/LevelObjectivePopup", {"LevelObjectivePopup", buildObjective});
  res.add("Popups/FirstAttemptPopup", {"FirstAttemptPopup", buildFirstAttempt});
  res.add(RetryPopup::kPath, {"retry_popup", buildRetry});
  res.add("Popups/WinPopup", {"WinPopup", buildWin});
}

}  // namespace level_popup_layouts
