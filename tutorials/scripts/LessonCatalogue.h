#pragma once
// Every scripted lesson of the game, and their layouts under
// "Popups/Tutorials/" + the lesson's layout name.
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "tutorials/flow/LessonScript.h"

namespace lesson_catalogue {

/// Every lesson, in the order of their families.
const std::vector<const lesson_script::Lesson*>& all();
/// The lesson of that name ("ChargedShotTutorial"), or null.
const lesson_script::Lesson* find(std::string_view id);
/// Registers the layout of every lesson with the runtime's resources.
void registerLayouts(engine::Runtime& rt);

}  // namespace lesson_catalogue
