#pragma once
// The lessons of the basic play, as tables on the lesson player:
//   ShootTutorial        aiming and shooting; pops by colour (7.12 s a pass)
//   ChargedShotTutorial  two shots fill the charge meter; the charged shot
//                        blasts the top of the board (layout ChargedShootTutorial)
//   ChargedFillTutorial  two taps feed the shooter's bubble to the meter
//   SwapBubbleTutorial   a tap swaps the current and the next bubble
//   TimerTutorial        the board descends while two shots clear it
//   BirdTutorial         a shot opens the bird's way up
#include <vector>

#include "tutorials/flow/LessonScript.h"

namespace basic_lessons {

const std::vector<lesson_script::Lesson>& lessons();

}  // namespace basic_lessons
