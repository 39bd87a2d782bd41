#pragma once
// The layouts of the tutorial flow and the help, registered with the
// runtime's resources:
//   "Popups/Tutorials/IGBSelectionTutorial"  an in-game booster's first stage
//   "Popups/Tutorials/PGBSelectionTutorial"  a pre-game booster's tutorial
//   "Popups/Tutorials/PGBHowToPlay"          a pre-game booster's help
//   "Popups/HowToPopup"                      the how-to-play help
//   "Popups/Tutorials/RecipeTutorial"        the recipe book's introduction
// Canvas units of the 1080 x 1920 design.
#include "engine/core/Runtime.h"

namespace tutorial_layouts {

void registerTutorialLayouts(engine::Runtime& rt);

}  // namespace tutorial_layouts
