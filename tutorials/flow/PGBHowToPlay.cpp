/*
 * Fills the help popup with a booster's description and demonstration, both picked by the type
 * value that setupForPGBType stores before it calls the two setup methods.
 */
#include "tutorials/flow/PGBHowToPlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "tutorials/flow/TutorialDecision.h"

void PGBHowToPlay::setupForPGBType(int typeValue) {
  typeValue_ = typeValue;
  type = static_cast<PGBType>(typeValue);
  setupText();
  setupAnimation();
}

void PGBHowToPlay::setupText() {
  if (auto text = tutorial_decision::pgbDescription(typeValue_))
    if (engine::ui::Text* t = txtDescription.get()) t->text = *text;
}

void PGBHowToPlay::setupAnimation() {
  // Values other than 1 and 2 fall back to 0, so a 7 shows the first demonstration and the index
  // stays within the array.
  const std::size_t demo = typeValue_ == 1 ? 1 : typeValue_ == 2 ? 2 : 0;
  engine::GameObject* parent = GOAnimationParent.get();
  if (!parent || !demonstrations[demo]) return;
  engine::GameObject& shown = runtime().instantiate(demonstrations[demo], parent);
  engine::ui::rectOf(shown).setAnchoredPosition({0, 0});
  shown.transform().localScale = {1, 1, 1};
}
