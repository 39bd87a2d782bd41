/*
 * Builds the playing scene in code: objects and components are created first, then joined by plain
 * references, and the finished screen is returned. The GameScreen object is created early but kept
 * inactive until the wiring at the end is done, since its start uses the pools, factory, logic,
 * queue and scroll. Launcher places are canvas rectangles on a canvas tied to the camera, from
 * which the other parts work out world points. Board dimensions, wall positions and the final
 * camera size aren't decided here; GameScreen sets them for each level.
 */
#include "board/screen/GameScene.h"

#include <string>

#include "board/boosters/BoosterBarLayout.h"
#include "board/boosters/BoosterTemplates.h"
#include "board/boosters/InGameBoostersWidget.h"
#include "board/boosters/Orb.h"
#include "board/logic/GameLogic.h"
#include "board/model/BubbleArt.h"
#include "board/model/BubbleFactory.h"
#include "board/model/BubblePool.h"
#include "board/model/EffectTemplates.h"
#include "board/model/FxPool.h"
#include "board/screen/GameScreen.h"
#include "board/screen/GameUi.h"
#include "board/screen/HUDGoals.h"
#include "board/screen/HudLayout.h"
#include "board/screen/LevelFlowAnalytics.h"
#include "board/screen/SetFps.h"
#include "board/shooting/Bird.h"
#include "board/shooting/Chef.h"
#include "board/shooting/GameScroll.h"
#include "board/shooting/LauncherMarkers.h"
#include "board/shooting/PlayerBubbles.h"
#include "board/shooting/Shooter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/art/GameArt.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/FoundationScenes.h"
#include "foundation/ui/LayoutKit.h"

namespace lk = layout_kit;

namespace game_scene {

namespace {

using engine::Vec2;

// Canvas positions above the bottom edge (the booster bar takes the lowest 200).
constexpr Vec2 kLauncher{0, 430};
// Shared by the queue's second place and the invisible swap button, so a tap on the waiting bubble
// swaps. Moving one without the other would break that.
constexpr Vec2 kSecondary{-190, 330};
constexpr Vec2 kTertiary{-320, 300};
// Used for both the charge orb and the queue's chargedShotPivot, which keeps the charged shot on
// the orb.
constexpr Vec2 kChargedShot{230, 330};
constexpr Vec2 kChef{-400, 380};
// Higher than the launcher at 430, so the line lies between the launcher and the board.
constexpr Vec2 kBottomLine{0, 610};

// Within a layer the higher order is drawn on top. In "Bubbles" this file uses 1 for the aim line,
// 2 for the ghost, 3 for the bottom line, 4 for the top line and 6 for the bird parents; a new
// sprite has to find its place among them.
engine::SpriteRenderer& worldSprite(engine::GameObject& obj, const std::string& sprite, const char* layer, int order) {
  auto& sr = obj.addComponent<engine::SpriteRenderer>(obj.runtime().service<GameArt>().sprite(sprite));
  sr.setSortingLayer(layer);
  sr.sortingOrder = order;
  return sr;
}

/// An empty rectangle anchored to the bottom centre of `parent`, at `pos` above it.
engine::ui::RectTransform& bottomPivot(engine::GameObject& parent, const std::string& name, Vec2 pos) {
  // The box is made with its default anchors first. Once the anchors move to the bottom centre the
  // position has to be set again, because it is now measured from there: kLauncher then means 430
  // units above the bottom edge at any screen height.
  engine::GameObject& g = lk::box(parent, name, pos, {10, 10});
  auto& rect = engine::ui::rectOf(g);
  rect.setAnchors({0.5f, 0}, {0.5f, 0});
  rect.setAnchoredPosition(pos);
  return rect;
}

engine::Template topLineTemplate() {
  return {"TopLine", [](engine::GameObject& g) {
            auto& sr = worldSprite(g, "top_line", "Bubbles", 4);
            (void)sr;
            auto& box = g.addComponent<engine::BoxCollider2D>();
            // The board's widest row and the space above the line.
            box.size = {20, 1};
            // A box one unit high, raised by half a unit, reaches from the line itself to one unit
            // above it, so a shot meets it at the line and not before.
            box.offset = {0, 0.5f};
            box.setLayer("TopBound");
            auto& bound = g.addComponent<TopBound>();
            // The sprite setupAsBranch has at hand on bird levels.
            bound.refSpriteBranch = g.runtime().service<GameArt>().sprite("top_line");
          }};
}

engine::Template birdParentTemplate(const char* name) {
  return {name, [](engine::GameObject& g) {
            // The picture sits on a child, so its skeleton and its 0.8 scale leave the root alone;
            // GameScreen positions the root, which carries BirdFamily.
            auto& art = g.runtime().createObject("art", &g);
            BirdFamily::addClips(art.addComponent<engine::SkeletonAnimation>());
            auto& sr = worldSprite(art, "bird", "Bubbles", 6);
            art.transform().localScale = {0.8f, 0.8f, 1};
            (void)sr;
            g.addComponent<BirdFamily>();
          }};
}

engine::Template birdTemplate() {
  return {"Bird", [](engine::GameObject& g) {
            // The skeleton moves the picture, the bird object moves itself.
            auto& art = g.runtime().createObject("art", &g);
            Bird::addClips(art.addComponent<engine::SkeletonAnimation>());
            worldSprite(art, "bird", "Effects", 2);
            g.addComponent<Bird>();
          }};
}

engine::GameObject& wall(engine::Runtime& rt, const char* name) {
  auto& w = rt.createObject(name);
  auto& box = w.addComponent<engine::BoxCollider2D>();
  // One unit wide: GameScreen::layoutScene adds half of that when it places a wall, so a change of
  // width here needs the same change there. The wall has no useful position until then.
  box.size = {1, 40};
  box.setLayer("Wall");
  w.addComponent<Sidewalls>();
  return w;
}

/// The charge orb beside the launcher: its fill, glow and rays.
engine::GameObject& chargeOrb(engine::GameObject& canvas, PlayerBubbles& queue) {
  // The dark round back is the orb's root; fill, glow and rays are its children, so activating or
  // fading the root covers all of them. The images don't take touches, so they can't block aiming.
  engine::ui::Image& back = lk::image(canvas, "EnergyOrb", "pill", kChargedShot, {150, 150});
  auto& rect = engine::ui::rectOf(back.gameObject());
  // As in bottomPivot, the position is set again after the anchors, since it is measured from the
  // new ones.
  rect.setAnchors({0.5f, 0}, {0.5f, 0});
  rect.setAnchoredPosition(kChargedShot);
  back.color = engine::Color::hex(0x1B2647, 0.85f);
  back.raycastTarget = false;
  engine::ui::Image& fill = lk::image(back.gameObject(), "Fill", "particle_dot", {0, 0}, {130, 130});
  fill.type = engine::ui::ImageType::Filled;
  fill.fillMethod = engine::ui::FillMethod::Vertical;
  // Starts empty; the queue gets this image as EnergyOrbFill to show the charge.
  fill.fillAmount = 0;
  fill.color = engine::Color::hex(0x7FE3FF);
  fill.raycastTarget = false;
  engine::ui::Image& glow = lk::image(back.gameObject(), "Glow", "particle_dot", {0, 0}, {190, 190});
  glow.raycastTarget = false;
  auto& orb = back.gameObject().addComponent<Orb>();
  orb._Glow = &glow;
  auto& rays = canvas.runtime().createObject("Rays", &back.gameObject()).addComponent<engine::ParticleSystem>();
  // The rays stay still until they are started through one of the two references handed out below,
  // the orb's and the queue's.
  rays.playOnAwake = false;
  rays.rateOverTime = 20;
  rays.maxParticles = 30;
  rays.startLifetime = {0.3f, 0.6f};
  rays.startSpeed = {0.6f, 1.2f};
  rays.startSize = {0.05f, 0.12f};
  rays.sprite = canvas.runtime().service<GameArt>().sprite("particle_spark");
  rays.setSortingLayer("Overlay");
  orb._Particle = &rays;
  // The queue gets the same three parts the orb is made of, so both act on one set of objects.
  queue.EnergyOrb = &back.gameObject();
  queue.EnergyOrbFill = &fill;
  queue.EnergyOrbParticles = &rays;
  return back.gameObject();
}

}  // namespace

GameScreen& build(engine::Runtime& rt) {
  GameArt& art = rt.service<GameArt>();
  const GameConfiguration& config = GameConfiguration::Shipped();

  auto& camObj = rt.createObject("Main Camera");
  auto& camera = camObj.addComponent<engine::Camera>();
  // A first value only: CreateLevel replaces it with the size computed for the level's board.
  camera.orthographicSize = 6.8f;
  camera.backgroundColor = engine::Color::hex(0x2B3F73);
  // Ten units back from the board; the background, a child at z = 10, ends up at world z = 0 and
  // moves along with the camera.
  camObj.transform().localPosition = {0, 0, -10};
  camObj.addComponent<SetFps>();

  engine::GameObject& canvas = foundation_scenes::createCanvas(rt);
  foundation_scenes::createSoundSystem(rt);

  // The screen comes first, so that it builds the level before the launcher's first frame.
  auto& screenObj = rt.createObject(GameScreen::kSceneName);
  // Held inactive until the last lines of this function. Activated sooner, the screen could start
  // with references still null.
  screenObj.setActive(false);
  auto& screen = screenObj.addComponent<GameScreen>();
  screen.Canvas = &canvas;
  // The configuration is the same shared object given to the logic and the queue, so they can't
  // disagree about a value.
  screen.GameConfig = &config;
  screen.mainCamera = &camera;

  auto& background = rt.createObject("Background", &camObj);
  auto& bg = worldSprite(background, "board_background", "Background", 0);
  background.transform().localPosition = {0, 0, 10};
  bg.size = {20, 20};

  // Created without a position; the screen places both walls once the board's width is known.
  screen.leftWall = &wall(rt, "LeftWall");
  screen.rightWall = &wall(rt, "RightWall");
  screen.topLineTemplate = topLineTemplate();
  screen.birdMotherTemplate = birdParentTemplate("BirdMother");
  screen.birdFatherTemplate = birdParentTemplate("BirdFather");

  auto& logic = rt.createObject("GameLogic").addComponent<GameLogic>();
  auto& pools = rt.createObject("BubblePool").addComponent<BubblePool>();
  // The pools need their templates before GameScreen initializes them and takes bubbles from them.
  BoosterTemplates::fill(pools);
  auto& fx = rt.createObject("FxPool").addComponent<FxPool>();
  EffectTemplates::fill(fx);
  auto& factory = rt.createObject("BubbleFactory").addComponent<BubbleFactory>();
  factory.GameLogic = &logic;
  factory.BubblePool = &pools;
  // A separate pool outside BubblePool and FxPool, so GameScreen initializes and resets it by its
  // own reference.
  auto& texts = rt.createObject("ScoreTexts").addComponent<ObjectPool>();
  texts.templateObject = hud_layout::scoreTextTemplate();
  texts.InitialSize = 8;

  // The launcher, its ghost, aim line and area markers.
  auto& shooterObj = rt.createObject("Shooter");
  auto& shooter = shooterObj.addComponent<Shooter>();
  auto& launcherArt = rt.createObject("Launcher", &shooterObj);
  worldSprite(launcherArt, "launcher", "Default", 0);
  launcherArt.transform().localPosition = {0, -0.1f, 0};
  auto& ghostObj = rt.createObject("Ghost");
  auto& ghostSprite = worldSprite(ghostObj, "bubble_red", "Bubbles", 2);
  // Half transparent, so the predicted landing place can't be taken for a real bubble.
  ghostSprite.setAlpha(0.45f);
  auto& ghost = ghostObj.addComponent<PredictionBubble>();
  ghost.sprite = &ghostSprite;
  auto& lineObj = rt.createObject("AimLine");
  auto& line = lineObj.addComponent<engine::LineRenderer>();
  line.setColor(engine::Color(1, 1, 1, 0.75f));
  line.setSortingLayer("Bubbles");
  line.sortingOrder = 1;
  auto& markers = rt.createObject("Markers").addComponent<ObjectPool>();
  markers.templateObject = BoosterTemplates::aoeMarker();

  // The chef beside the launcher.
  auto& chefObj = rt.createObject("Chef");
  auto& chefArt = rt.createObject("art", &chefObj);
  auto& chefSkeleton = chefArt.addComponent<engine::SkeletonAnimation>();
  Chef::addClips(chefSkeleton);
  worldSprite(chefArt, "chef", "Default", 1);
  chefArt.transform().localScale = {0.9f, 0.9f, 1};
  auto& chef = chefObj.addComponent<Chef>();
  chef.animator = &chefSkeleton;

  auto& scroll = rt.createObject("GameScroll").addComponent<GameScroll>();
  scroll.gameScreen = &screen;
  scroll.cameraMain = &camera;
  auto& bottom = rt.createObject("BottomLine");
  auto& bottomArt = worldSprite(bottom, "top_line", "Bubbles", 3);
  bottomArt.color = engine::Color::hex(0xFF5A4A, 0.8f);
  // The width is fixed at 8 units while the height stays that of the sprite.
  bottomArt.size = {8, bottomArt.localSize().y};
  // Hidden at first; the scroll gets the reference and decides when the line shows.
  bottom.setActive(false);
  scroll.GOBottomLine = &bottom;

  auto& queue = rt.createObject("PlayerBubbles").addComponent<PlayerBubbles>();

  // The queue's places, the swap button and the count under the launcher, on a
  // canvas over the camera's view: its places are world points.
  auto& launcherCanvasObj = rt.createObject("LauncherCanvas");
  engine::ui::rectOf(launcherCanvasObj);
  auto& launcherCanvas = launcherCanvasObj.addComponent<engine::ui::Canvas>();
  // Drawn through the camera, so a rectangle on this canvas has a point in the world. GameScreen
  // and the shooter rely on that to stand the chef and the launcher on their pivots.
  launcherCanvas.renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
  launcherCanvas.worldCamera = &camera;
  launcherCanvas.referenceResolution = {1080, 1920};
  // Scales halfway between matching the design's width and its height. The top canvas uses the
  // same values, which keeps sizes alike on both.
  launcherCanvas.matchWidthOrHeight = 0.5f;
  // Under the screen's canvas, whose popups and their panels cover it.
  launcherCanvas.sortingOrder = -1;
  engine::GameObject& launcherArea = lk::fill(launcherCanvasObj, "LauncherArea");
  engine::ui::RectTransform& primary = bottomPivot(launcherArea, "PrimaryPivot", kLauncher);
  // The same rectangle later becomes the shooter's primaryBubblePivot, so the loaded bubble and
  // the launch point coincide.
  queue.primaryBubblePivot.rect = &primary;
  queue.secondaryBubblePivot.rect = &bottomPivot(launcherArea, "SecondaryPivot", kSecondary);
  queue.tertiaryBubblePivot.rect = &bottomPivot(launcherArea, "TertiaryPivot", kTertiary);
  queue.chargedShotPivot.rect = &bottomPivot(launcherArea, "ChargedShotPivot", kChargedShot);
  scroll.bottomLinePivot = &bottomPivot(launcherArea, "BottomLinePivot", kBottomLine);
  engine::ui::Image& swap = lk::image(launcherArea, "SwapButton", "", kSecondary, {150, 150});
  auto& swapRect = engine::ui::rectOf(swap.gameObject());
  swapRect.setAnchors({0.5f, 0}, {0.5f, 0});
  swapRect.setAnchoredPosition(kSecondary);
  // Fully transparent but still a touch target: unlike the other images on this canvas it doesn't
  // switch raycastTarget off.
  swap.color = engine::Color(1, 1, 1, 0);
  auto& swapButton = swap.gameObject().addComponent<engine::ui::Button>();
  // The handler holds a Ref and tests it at the press, so a press that comes after the queue is
  // gone does nothing.
  engine::Ref<PlayerBubbles> queueRef(&queue);
  swapButton.onClick.connect([queueRef] {
    if (PlayerBubbles* q = queueRef.get()) q->btnSwapBubblesPressed();
  });
  queue.buttonSwitch = &swapButton;
  engine::ui::Image& countBack = lk::image(launcherArea, "BubblesLeft", "pill", {0, 250}, {170, 84});
  auto& countRect = engine::ui::rectOf(countBack.gameObject());
  countRect.setAnchors({0.5f, 0}, {0.5f, 0});
  countRect.setAnchoredPosition({0, 250});
  countBack.color = engine::Color::hex(0x1B2647, 0.85f);
  // The count lies close to the launcher, so it must let touches through to the aiming.
  countBack.raycastTarget = false;
  queue.numBubblesText = &lk::label(countBack.gameObject(), "Count", "", {0, 0}, {160, 80},
                                    {.fontSize = 52, .color = engine::Color::white(), .bold = true});
  engine::GameObject& orb = chargeOrb(launcherArea, queue);
  // Hidden until levelStartPopupsCompleted fades it in, which it does only on levels with a charge
  // fill rate other than 0.
  orb.setActive(false);
  screen.GOChargedShot = &orb;
  engine::ui::RectTransform& chefPivot = bottomPivot(launcherArea, "ChefPivot", kChef);
  screen.chefPivot = &chefPivot;
  screen.background = &bg;

  // The head-up display and the booster bar.
  engine::Ref<GameScreen> screenRef(&screen);
  // The pause button gets its action as a callback, so the display needs no knowledge of
  // GameScreen.
  hud_layout::Hud hud = hud_layout::build(canvas, [screenRef] {
    if (GameScreen* s = screenRef.get()) s->OnPauseButtonPressed();
  });
  screen.GOHUDCanvas = hud.root;
  screen.GameUi = hud.gameUi;
  InGameBoostersWidget& bar = booster_bar_layout::buildBoosterBar(canvas);
  bar.gameScreen = &screen;
  screen.inGameBoostersWidget = &bar;

  // The coins over the popups.
  auto& topCanvasObj = rt.createObject("TopCanvas");
  engine::ui::rectOf(topCanvasObj);
  auto& topCanvas = topCanvasObj.addComponent<engine::ui::Canvas>();
  topCanvas.renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
  topCanvas.referenceResolution = {1080, 1920};
  topCanvas.matchWidthOrHeight = 0.5f;
  // Far above the other canvases, so the coins stay visible over an open popup such as the
  // continue offer.
  topCanvas.sortingOrder = 100;
  hud_layout::buildCoinsStrip(topCanvasObj);
  // Shown and hidden by OpenTopCanvas and CloseTopCanvas.
  topCanvasObj.setActive(false);
  screen.TopCanvas = &topCanvasObj;

  // The wiring.
  logic.gameConfig = &config;
  logic.gameScreen = &screen;
  logic.gameScroll = &scroll;
  logic.playerBubbles = &queue;
  // One queue object fills two roles for the logic, the bubbles to shoot and the charge orb.
  logic.chargeOrb = &queue;
  logic.bubbleFactory = &factory;
  logic.gameUi = hud.gameUi;
  logic.hudGoals = hud.goals;
  logic.chef = &chef;
  // Taken from the runtime's slot, so whatever analytics are to be used must be in place before
  // the scene is built.
  logic.analytics = &rt.use<LevelFlowAnalytics>();
  logic.scoreTextPool = &texts;
  logic.fxPool = &fx;
  // The bird that escapes is created by the logic; its parents come from the screen's two
  // templates, and linkBirdParents joins them.
  logic.prefabRefBird = birdTemplate();

  shooter.GameScreen = &screen;
  shooter.PlayerBubbles = &queue;
  shooter.gameLogic = &logic;
  shooter.GOPredictionBubble = &ghost;
  shooter.lineRenderer = &line;
  shooter.primaryBubblePivot = &primary;
  shooter.AOEAnimationPool = &markers;
  shooter.Chef = &chef;
  shooter.mainCamera = &camera;
  // Only the display's top bar group goes to the shooter, while the screen fades the whole display
  // by its root.
  shooter.HUDtopBar = hud.group;

  queue.GameConfig = &config;
  queue.GameScreen = &screen;
  queue.BubblePool = &pools;
  queue.BubbleFactory = &factory;
  queue.shooter = &shooter;
  queue.chef = &chef;

  screen.GameLogic = &logic;
  screen.GameScroll = &scroll;
  screen.Shooter = &shooter;
  screen.BubbleFactory = &factory;
  screen.BubblePool = &pools;
  screen.FxPool = &fx;
  screen.ScoreTextPool = &texts;
  screen.PlayerBubbles = &queue;
  screen.chef = &chef;
  (void)art;
  // The last step: from here the screen may start and use everything wired above.
  screenObj.setActive(true);
  return screen;
}

}  // namespace game_scene
