/*
 * Registers the lesson layouts and the tutorial flow's layouts with the runtime, then asks for the
 * `TutorialLinks` service by type.
 */
#include "tutorials/Tutorials.h"

#include "tutorials/flow/TutorialLayouts.h"
#include "tutorials/flow/TutorialLinks.h"
#include "tutorials/scripts/LessonCatalogue.h"

namespace tutorials {

void install(engine::Runtime& rt) {
  lesson_catalogue::registerLayouts(rt);
  tutorial_layouts::registerTutorialLayouts(rt);
  rt.service<TutorialLinks>();
}

}  // namespace tutorials
