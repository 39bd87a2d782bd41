/*
 * Pins down how a level number and a GameConfiguration turn into a tutorial decision, without a
 * scene or a runtime. One table sets a single level field per case and expects its popup or
 * booster; a second puts two fields on the same level to fix which row wins. Plain tests cover
 * fields that must not match and the texts looked up by booster number. Each table case starts
 * from a default GameConfiguration and changes only the fields it names.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tutorials/flow/TutorialDecision.h"

namespace {

namespace td = tutorial_decision;
using K = EnTutIngameType;
using B = IGBBubbleType;

// One expected row of the decision table. The pointer to member lets a single test body set
// whichever level field the case is about, as in c.*field = 40.
struct Row {
  int GameConfiguration::*field;
  K kind;
  // Empty for in-game boosters: their lesson popup is looked up separately from the booster's
  // number, by td::stage2Popup.
  std::string popup;
  // Set in the in-game booster cases alone; the other kinds expect nullopt, which a {} in the
  // table gives.
  std::optional<B> booster;
};

class TutorialDecisionRows : public ::testing::TestWithParam<Row> {};

TEST_P(TutorialDecisionRows, TheFieldsLevelShowsItsLesson) {
  GameConfiguration c;
  c.*GetParam().field = 40;
  const td::Decision d = td::decide(c, 40);
  EXPECT_TRUE(d.shouldShowTutorial);
  EXPECT_EQ(d.kind, GetParam().kind);
  EXPECT_EQ(d.popup, GetParam().popup);
  EXPECT_EQ(d.booster, GetParam().booster);
  // This covers the untouched fields too: a row whose field defaulted to 41 would match here and
  // fail the case.
  EXPECT_FALSE(td::decide(c, 41).shouldShowTutorial) << "another level shows nothing";
}

using G = GameConfiguration;
// Twenty-two cases, as many as td::rows() holds. The popup names are spelled out because they
// don't follow from the field names: tutorialBlockerStone leads to BlockerIronTutorial and
// tutorialSBDirectionalBlast to SBDirectionalLineBlastTutorial.
INSTANTIATE_TEST_SUITE_P(
    TutorialDecision, TutorialDecisionRows,
    ::testing::Values(Row{&G::tutorialShootLevel, K::Generic, "Popups/Tutorials/ShootTutorial", {}},
                      Row{&G::tutorialChargedShoot, K::Generic, "Popups/Tutorials/ChargedShootTutorial", {}},
                      Row{&G::tutorialChargedFill, K::Generic, "Popups/Tutorials/ChargedFillTutorial", {}},
                      Row{&G::tutorialSwapBubble, K::Generic, "Popups/Tutorials/SwapBubbleTutorial", {}},
                      Row{&G::tutorialBird, K::Generic, "Popups/Tutorials/BirdTutorial", {}},
                      Row{&G::tutorialIGBColorBomb, K::IGB, "", B::ColorBomb},
                      Row{&G::tutorialIGBRainbowBubble, K::IGB, "", B::RainbowBubble},
                      Row{&G::tutorialIGBBeam, K::IGB, "", B::Beam}, Row{&G::tutorialIGBHook, K::IGB, "", B::Hook},
                      Row{&G::tutorialIGBHorizontalBomb, K::IGB, "", B::HorizontalBomb},
                      Row{&G::tutorialIGBTapAndBlast, K::IGB, "", B::TapAndBlast},
                      Row{&G::tutorialSBSmallBomb, K::SB, "Popups/Tutorials/SBBombTutorial", {}},
                      Row{&G::tutorialSBHorizontalBomb, K::SB, "Popups/Tutorials/SBHorizontalTutorial", {}},
                      Row{&G::tutorialSBTintBomb, K::SB, "Popups/Tutorials/SBTintBombTutorial", {}},
                      Row{&G::tutorialSBDirectionalBlast, K::SB, "Popups/Tutorials/SBDirectionalLineBlastTutorial", {}},
                      Row{&G::tutorialSBColorBomb, K::SB, "Popups/Tutorials/SBColorBombTutorial", {}},
                      Row{&G::tutorialSBFirecrackers, K::SB, "Popups/Tutorials/SBFireCrackerTutorial", {}},
                      Row{&G::tutorialBlockerFlying, K::Generic, "Popups/Tutorials/BlockerFlyingTutorial", {}},
                      Row{&G::tutorialBlockerStone, K::Generic, "Popups/Tutorials/BlockerIronTutorial", {}},
                      Row{&G::tutorialBlockerChameleon, K::Generic, "Popups/Tutorials/BlockerChameleonTutorial", {}},
                      Row{&G::tutorialBlockerWeb, K::Generic, "Popups/Tutorials/BlockerSpiderWebTutorial", {}},
                      Row{&G::tutorialTimer, K::Generic, "Popups/Tutorials/TimerTutorial", {}}));

TEST(TutorialDecision, PreGameFieldsAndANoMatchDecideNothingInALevel) {
  GameConfiguration c;
  c.tutorialPGBExtraBubbles = c.tutorialPGBSuperSwap = c.tutorialPGBChargeFill = 9;
  const td::Decision d = td::decide(c, 9);
  EXPECT_FALSE(d.shouldShowTutorial);
  EXPECT_TRUE(d.boosters.empty());
  // Guards the list of cases above: a row added to the decision table changes the count and fails
  // here until the number is raised, the moment to add its case as well.
  EXPECT_EQ(td::rows().size(), 22u);
}

struct Overlap {
  // Becomes the suffix of the test's name, so it has to be unique and made of letters and digits;
  // gtest rejects spaces and the like.
  const char* name;
  std::vector<int GameConfiguration::*> fields;
  K kind;
  std::string popup;
  // The two booster results differ: `taught` is the last matching booster, while `unlocked` lists
  // each matching booster in test order.
  std::optional<B> taught;
  std::vector<B> unlocked;
};

class TutorialDecisionOverlaps : public ::testing::TestWithParam<Overlap> {};

TEST_P(TutorialDecisionOverlaps, TheLastMatchDecidesAndEveryBoosterRowCounts) {
  GameConfiguration c;
  for (auto f : GetParam().fields) c.*f = 12;
  const td::Decision d = td::decide(c, 12);
  EXPECT_TRUE(d.shouldShowTutorial);
  EXPECT_EQ(d.kind, GetParam().kind);
  EXPECT_EQ(d.popup, GetParam().popup);
  EXPECT_EQ(d.booster, GetParam().taught);
  EXPECT_EQ(d.boosters, GetParam().unlocked);
}

// With ColorBomb and Timer both on level 12, ColorBomb's row supplies booster and boosters;
// Timer's later row decides kind and popup but leaves both booster results. With Hook and
// ColorBomb, the case names Hook first, yet boosters comes out as {ColorBomb, Hook} and booster as
// Hook, since ColorBomb's row is tested earlier.
INSTANTIATE_TEST_SUITE_P(TutorialDecision, TutorialDecisionOverlaps,
                         ::testing::Values(Overlap{"BoosterAndTimerShowTheTimerAlone",
                                                   {&G::tutorialIGBColorBomb, &G::tutorialTimer},
                                                   K::Generic,
                                                   "Popups/Tutorials/TimerTutorial",
                                                   B::ColorBomb,
                                                   {B::ColorBomb}},
                                           Overlap{"ShootAndBeamTeachTheBeam",
                                                   {&G::tutorialShootLevel, &G::tutorialIGBBeam},
                                                   K::IGB,
                                                   "",
                                                   B::Beam,
                                                   {B::Beam}},
                                           Overlap{"TwoBoostersTeachTheLaterInTestOrder",
                                                   {&G::tutorialIGBHook, &G::tutorialIGBColorBomb},
                                                   K::IGB,
                                                   "",
                                                   B::Hook,
                                                   {B::ColorBomb, B::Hook}},
                                           Overlap{"BeamIsTestedBeforeHorizontal",
                                                   {&G::tutorialIGBHorizontalBomb, &G::tutorialIGBBeam},
                                                   K::IGB,
                                                   "",
                                                   B::HorizontalBomb,
                                                   {B::Beam, B::HorizontalBomb}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TutorialDecision, TextsByBooster) {
  // Plain ints instead of the enum, so values outside 0 to 5 can be passed; 6 and -1 sit just past
  // each end and give an empty name.
  const std::vector<std::pair<int, std::string>> igb{{0, "Color Bomb"},
                                                     {1, "Rainbow Bubble"},
                                                     {2, "Horizontal Bomb"},
                                                     {3, "Tap & Blast"},
                                                     {4, "Beam"},
                                                     {5, "Hook"},
                                                     {6, ""},
                                                     {-1, ""}};
  for (const auto& [type, name] : igb) EXPECT_EQ(td::igbName(type), name) << type;
  EXPECT_EQ(td::igbSelectionText(5), "Time to upgrade:\nHook\nUnlimited use this level only");
  EXPECT_EQ(td::stage2Popup(5), "Popups/Tutorials/IGBHookTutorial");
  EXPECT_EQ(td::stage2Popup(3), "Popups/Tutorials/IGBTapAndBlastTutorial");
  EXPECT_EQ(td::stage2Popup(6), "");
  EXPECT_EQ(td::pgbDescription(0), "Equip Extra Bubbles to start the level with 5 extra bubbles");
  EXPECT_EQ(td::pgbDescription(1), "Equip Super Swap to have 3 bubbles visible in the shooter");
  EXPECT_EQ(td::pgbDescription(2), "Equip Charge Fill to start the level with a charged shot");
  // An unknown pre-game booster gives nullopt, unlike igbName and stage2Popup, which give an empty
  // string.
  EXPECT_EQ(td::pgbDescription(3), std::nullopt);
}

}  // namespace
