/*
 * Flattens the lesson families into one list of pointers, built on first use, which find searches
 * and registerLayouts walks.
 */
#include "tutorials/scripts/LessonCatalogue.h"

#include "tutorials/flow/LessonLayout.h"
#include "tutorials/scripts/BasicLessons.h"

namespace lesson_catalogue {

const std::vector<const lesson_script::Lesson*>& all() {
  static const std::vector<const lesson_script::Lesson*> every = [] {
    std::vector<const lesson_script::Lesson*> out;
    for (const auto* family : {&basic_lessons::lessons()})
      for (const lesson_script::Lesson& l : *family) out.push_back(&l);
    return out;
  }();
  return every;
}

// Compares ids, not layout names: "ChargedShotTutorial" is found, its layout's name
// "ChargedShootTutorial" gives null.
const lesson_script::Lesson* find(std::string_view id) {
  for (const lesson_script::Lesson* l : all())
    if (l->id == id) return l;
  return nullptr;
}

void registerLayouts(engine::Runtime& rt) {
  for (const lesson_script::Lesson* l : all()) lesson_layout::registerLesson(rt, *l);
}

}  // namespace lesson_catalogue
