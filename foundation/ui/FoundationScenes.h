#pragma once
// The game's three scenes as the foundation builds them: "HomeScreen",
// "LevelScreen" and "GameScreen". Each has its screen (a BaseScreen on an
// object named after the scene), a UI canvas, a sound system and, until the
// real screens exist, a title, a button that changes to the next scene
// (home → LevelScreen → GameScreen → home) and a settings button. The home
// scene creates the background music when none exists.
#include <string>

#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"

namespace engine::ui {
class Canvas;
}
class BaseScreen;

inline constexpr const char* kHomeSceneName = "HomeScreen";

/// Registers the popup layouts and the three scenes. Call once at start-up,
/// then load kHomeSceneName.
void registerFoundationScenes(engine::Runtime& rt);

/// What the registered builder of `scene` makes. With `withBackground` false
/// the canvas has no backdrop, so a world behind it (a board) shows through.
void buildPlaceholderScene(engine::Runtime& rt, const std::string& scene, bool withBackground = true);

/// Pieces the later screens reuse when they build their scenes.
namespace foundation_scenes {
/// A screen-space canvas named "Canvas" at the 1080 x 1920 design size.
engine::GameObject& createCanvas(engine::Runtime& rt);
/// The scene's sound system: every clip of the sound bank, a pool of effect players.
void createSoundSystem(engine::Runtime& rt);
/// The background music object, unless one exists.
void ensureBackgroundMusic(engine::Runtime& rt);
/// A button on `canvas` that fades to `scene` when tapped.
void addSceneButton(engine::GameObject& canvas, const std::string& name, const std::string& caption,
                    const std::string& scene, const std::string& sprite, engine::Vec2 pos, engine::Vec2 size);
/// Makes the loaded scene a screen: a BaseScreen (popups, back key) on an
/// object named `name`, drawing its popups on `canvas`.
BaseScreen& addScreen(engine::Runtime& rt, const std::string& name, engine::GameObject& canvas);
}  // namespace foundation_scenes
