/*
 * Registers a builder for each of the three scenes and provides the pieces those builders are made
 * of. When a builder runs, it picks the scene's texts and targets, then creates the sound system,
 * the canvas with its labels, the screen component and the buttons; the home scene also gets the
 * music object. Callbacks that can run later hold an engine::Ref and test it, since their object
 * may be gone by then.
 */
#include "foundation/ui/FoundationScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/events/ObjectPool.h"
#include "foundation/sound/BackgroundMusic.h"
#include "foundation/sound/SoundFx.h"
#include "foundation/sound/SoundLibrary.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/FoundationLayouts.h"
#include "foundation/ui/LayoutKit.h"
#include "foundation/ui/ScreenTransition.h"
#include "foundation/ui/SettingsPopup.h"

namespace lk = layout_kit;

namespace foundation_scenes {

engine::GameObject& createCanvas(engine::Runtime& rt) {
  engine::GameObject& g = rt.createObject("Canvas");
  engine::ui::rectOf(g);
  auto& c = g.addComponent<engine::ui::Canvas>();
  c.renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
  c.referenceResolution = {1080, 1920};
  c.matchWidthOrHeight = 0.5f;
  return g;
}

// The object stays inactive while the pool gets its size and template and the SoundSystem joins
// it; activated earlier, the pool would start up without them.
void createSoundSystem(engine::Runtime& rt) {
  engine::GameObject& g = rt.createObject("SoundSystem");
  g.setActive(false);  // filled before its creation step runs
  auto& pool = g.addComponent<ObjectPool>();
  pool.InitialSize = 8;
  pool.templateObject = {"SoundFx", [](engine::GameObject& fx) {
                           fx.addComponent<engine::AudioSource>();
                           fx.addComponent<SoundFx>();
                         }};
  g.addComponent<SoundSystem>();
  // The effects come from the bank when played (made on a worker thread at
  // start-up, or here on first use).
  sound_library::install(rt);
  // Comes last, after the pool is filled and the sound library is installed.
  g.setActive(true);
}

// Runs each time the home scene is built, so an existing music object is kept and no second one
// plays over it.
void ensureBackgroundMusic(engine::Runtime& rt) {
  if (BackgroundMusic::Find()) return;
  engine::GameObject& g = rt.createObject("BackgroundMusic");
  g.setActive(false);
  auto& music = g.addComponent<BackgroundMusic>();
  g.setActive(true);
  // The music starts when it is ready.
  engine::Ref<BackgroundMusic> ref(&music);
  // The clip may arrive after the music object is destroyed; the reference then gives null and the
  // clip is dropped.
  rt.service<engine::SoundBank>().whenReady(sound_library::kMusic, [ref](engine::ClipPtr clip) {
    if (BackgroundMusic* m = ref.get()) m->setClip(std::move(clip));
  });
}

void addSceneButton(engine::GameObject& canvas, const std::string& name, const std::string& caption,
                    const std::string& scene, const std::string& sprite, engine::Vec2 pos, engine::Vec2 size) {
  AnimatedButton& b = lk::button(canvas, name, sprite, caption, pos, size, {});
  auto& transition = b.gameObject().addComponent<ScreenTransition>();
  transition.Scene = scene;
  engine::Ref<ScreenTransition> tr(&transition);
  // lk::button has already connected the click sound, so this transition is the second listener
  // and the sound is asked for first.
  b.onClick.connect([tr] {
    if (ScreenTransition* t = tr.get()) t->PerformTransition();
  });
}

BaseScreen& addScreen(engine::Runtime& rt, const std::string& name, engine::GameObject& canvas) {
  auto& screen = rt.createObject(name).addComponent<BaseScreen>();
  screen.Canvas = engine::Ref<engine::GameObject>(&canvas);
  return screen;
}

}  // namespace foundation_scenes

namespace {

// Texts and scene names of one placeholder scene. The pointers own nothing, so they must point to
// strings that outlive the build, such as literals.
struct Placeholder {
  const char* scene;
  const char* title;
  const char* subtitle;
  const char* next;
  const char* nextCaption;
  const char* extraScene = nullptr;  ///< a second button, shown when that scene exists
  const char* extraCaption = nullptr;
  bool background = true;  ///< false: the world (a board) shows through
};

// The backdrop is the first child of the canvas so that the texts and buttons created after it are
// drawn on top.
void buildPlaceholder(engine::Runtime& rt, const Placeholder& p) {
  foundation_scenes::createSoundSystem(rt);
  engine::GameObject& canvas = foundation_scenes::createCanvas(rt);

  if (p.background) {
    // The zero size does not matter, as the next line stretches the image over the whole canvas.
    engine::ui::Image& bg = lk::image(canvas, "Background", "board_background", {0, 0}, {0, 0});
    engine::ui::rectOf(bg.gameObject()).stretchToParent();
    bg.raycastTarget = false;
  }

  // Over a board the texts and the button sit below it, where the launcher will be.
  const float titleY = p.background ? 420.f : -430.f;
  // With a backdrop the title is at 420, the subtitle at 270 and the button at -150. Without one
  // they move to -430, -580 and -780, where the button's top edge at -695 stays clear of the
  // subtitle's bottom edge at -630.
  const float buttonY = p.background ? -150.f : -780.f;
  lk::label(canvas, "Title", p.title, {0, titleY}, {960, 200},
            {.fontSize = 110, .color = engine::Color::white(), .bold = true});
  lk::label(canvas, "Subtitle", p.subtitle, {0, titleY - 150}, {900, 100},
            {.fontSize = 48, .color = engine::Color::hex(0xFFE9C2)});

  BaseScreen& screen = foundation_scenes::addScreen(rt, p.scene, canvas);

  foundation_scenes::addSceneButton(canvas, "NextButton", p.nextCaption, p.next, "button_green", {0, buttonY},
                                    {520, 170});
  // The scene is looked up when this one is built, so the extra scene has to be registered by then
  // for its button to appear.
  if (p.extraScene && rt.hasScene(p.extraScene))
    foundation_scenes::addSceneButton(canvas, "ExtraButton", p.extraCaption, p.extraScene, "button_blue", {0, -360},
                                      {520, 150});

  engine::Ref<BaseScreen> s(&screen);
  lk::button(canvas, "SettingsButton", "button_blue", "", {400, 800}, {150, 150}, [s] {
    if (BaseScreen* b = s.get()) b->OpenPopup<SettingsPopup>("Popups/SettingsPopup");
  });
  // Finds the button just created by its name; the result is dereferenced unchecked, so both names
  // must stay equal.
  engine::ui::Image& gear = lk::image(*canvas.find("SettingsButton"), "Icon", "icon_gear", {0, 0}, {100, 100});
  gear.raycastTarget = false;
}

}  // namespace

namespace {
// Any name other than the two tested gets the home record, including its screen name and its
// optional "Demo" button.
Placeholder placeholderFor(const std::string& scene) {
  if (scene == "LevelScreen") return {"LevelScreen", "Level Map", "Chapter 1", "GameScreen", "Start Level"};
  if (scene == "GameScreen") return {"GameScreen", "Level 1", "Pop the bubbles!", kHomeSceneName, "Home"};
  return {kHomeSceneName, "Quillmoor", "Home", "LevelScreen", "Play", "Demo", "Showcase"};
}
}  // namespace

// The backdrop choice replaces the record's default. Music depends on the name passed in, so an
// unknown scene name gets the home texts but no music.
void buildPlaceholderScene(engine::Runtime& rt, const std::string& scene, bool withBackground) {
  Placeholder p = placeholderFor(scene);
  p.background = withBackground;
  buildPlaceholder(rt, p);
  if (scene == kHomeSceneName) foundation_scenes::ensureBackgroundMusic(rt);
}

// The layouts are registered along with the scenes because the settings button in each scene opens
// one of them by path.
void registerFoundationScenes(engine::Runtime& rt) {
  registerFoundationLayouts(rt);
  // Each lambda keeps its own copy of the name, because it is called after this loop has ended.
  for (const char* scene : {kHomeSceneName, "LevelScreen", "GameScreen"})
    rt.registerScene(scene, [name = std::string(scene)](engine::Runtime& r) { buildPlaceholderScene(r, name); });
}
