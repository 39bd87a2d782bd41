#include "app/picker/SampleLevelPicker.h"

#include <algorithm>
#include <string>

#include "board/screen/ShippedLevels.h"
#include "board/screen/StartGamePopup.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/FoundationScenes.h"
#include "foundation/ui/LayoutKit.h"
#include "meta/economy/EconomyScenes.h"
#include "tutorials/flow/HelpWidgets.h"
#include "tutorials/flow/HowToPopup.h"

namespace lk = layout_kit;

void SampleLevelPicker::PickLevel(int level) {
  picked_ = level;
  OpenPopup<StartGamePopup>(kStartPopup, [level](StartGamePopup& popup) { popup.LoadLevelData(level); });
}

namespace sample_level_picker {

namespace {

constexpr int kColumns = 3;
constexpr engine::Vec2 kButtonSize{280, 250};
constexpr float kStep = 320;

void addStars(engine::GameObject& button, int stars) {
  for (int s = 0; s < 3; ++s) {
    engine::ui::Image& img =
        lk::image(button, "Star" + std::to_string(s + 1), s < stars ? "icon_star" : "icon_star_empty",
                  {-70.f + 70.f * static_cast<float>(s), -62}, {64, 64});
    img.raycastTarget = false;
  }
}

}  // namespace

void build(engine::Runtime& rt) {
  engine::GameObject& canvas = foundation_scenes::createCanvas(rt);
  foundation_scenes::createSoundSystem(rt);
  engine::ui::Image& bg = lk::image(canvas, "Background", "board_background", {0, 0}, {0, 0});
  engine::ui::rectOf(bg.gameObject()).stretchToParent();
  bg.raycastTarget = false;
  lk::label(canvas, "Title", "Sample levels", {0, 560}, {960, 140},
            {.fontSize = 96, .color = engine::Color::white(), .bold = true});

  auto& screenObj = rt.createObject("LevelScreen");
  auto& picker = screenObj.addComponent<SampleLevelPicker>();
  picker.Canvas = &canvas;
  engine::Ref<SampleLevelPicker> ref(&picker);

  const int count = ShippedLevels::count();
  const float top = 300.f;
  for (int n = 1; n <= count; ++n) {
    const int i = n - 1;
    // A short last row is centred.
    const int inRow = std::min(kColumns, count - (i / kColumns) * kColumns);
    const float x = (static_cast<float>(i % kColumns) - static_cast<float>(inRow - 1) / 2.f) * kStep;
    const engine::Vec2 at{x, top - static_cast<float>(i / kColumns) * kStep};
    AnimatedButton& b = lk::button(canvas, "Level" + std::to_string(n), "button_orange", "", at, kButtonSize, [ref, n] {
      if (SampleLevelPicker* p = ref.get()) p->PickLevel(n);
    });
    lk::label(b.gameObject(), "Number", std::to_string(n), {0, 24}, {240, 140},
              {.fontSize = 110, .color = engine::Color::white(), .bold = true});
    addStars(b.gameObject(), PPLevelData::getLevelStars(n));
    picker.levelButtons.emplace_back(&b);
  }
  if (count == 0) {
    engine::log::error("Level picker: no sample levels under the assets");
    lk::label(canvas, "Empty", "No levels found", {0, 0}, {900, 120},
              {.fontSize = 60, .color = engine::Color::white()});
  }
  // The how-to-play help, as on the map.
  help_widgets::helpButton(canvas, {440, 700}, [ref] {
    if (SampleLevelPicker* p = ref.get()) p->OpenPopup<HowToPopup>(HowToPopup::kPath);
  });
  economy_scenes::addCurrencyBar(rt);
}

}  // namespace sample_level_picker
