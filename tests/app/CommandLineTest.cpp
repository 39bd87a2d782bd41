/*
 * Checks the command line parser from plain argument lists, without running the program. Tables of
 * cases go through parseCommandLine(), which answers with options on success and with an error
 * text on a mistake. One test compares each parsed field, one the exact error wording, and the
 * last looks for the options in the usage text.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/demo/DemoScene.h"

using command_line::parseCommandLine;

TEST(CommandLine, AcceptedForms) {
  // Fields that a case does not set must come back as defaults: empty strings, an icon size of 256
  // and false flags.
  struct Case {
    std::vector<std::string> args;
    std::string scene, screenshot, icon;
    int iconSize;
    bool help;
    bool boosters = false;
  } cases[] = {
      {{}, "", "", "", 256, false},
      {{"--scene", "GameScreen"}, "GameScreen", "", "", 256, false},
      {{"--scene=LevelScreen"}, "LevelScreen", "", "", 256, false},
      {{"--demo"}, demo_scene::kDemoScene, "", "", 256, false},
      {{"--demo", "--scene", "GameScreen"}, "GameScreen", "", "", 256, false},  // the last one wins
      {{"--screenshot", "out.png", "--scene", "GameScreen"}, "GameScreen", "out.png", "", 256, false},
      {{"--icon", "i.png", "--icon-size", "48"}, "", "", "i.png", 48, false},
      {{"--icon-size=1024", "--icon", "i.png"}, "", "", "i.png", 1024, false},
      {{"-h"}, "", "", "", 256, true},
      {{"--help", "--scene", "x"}, "x", "", "", 256, true},
      {{"--boosters", "--scene", "GameScreen"}, "GameScreen", "", "", 256, false, true},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    auto parsed = parseCommandLine(c.args);
    // An assertion rather than an expectation, because the lines below dereference the options; a
    // failure here ends the whole test, later cases included.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->scene, c.scene);
    EXPECT_EQ(parsed.options->screenshot, c.screenshot);
    EXPECT_EQ(parsed.options->icon, c.icon);
    EXPECT_EQ(parsed.options->iconSize, c.iconSize);
    EXPECT_EQ(parsed.options->help, c.help);
    EXPECT_EQ(parsed.options->boosters, c.boosters);
  }
}

TEST(CommandLine, MistakesAreErrorsNamingWhatWasWrong) {
  // The sizes 8 and 2000 are refused, while 48 and 1024 are accepted above. '48px' must be refused
  // whole, not read as 48.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--demo", "stray"}, "unknown option 'stray'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--scene"}, "option '--scene' needs a NAME"},
      {{"--screenshot"}, "option '--screenshot' needs a FILE"},
      {{"--scene="}, "option '--scene' cannot take ''"},
      {{"--demo=yes"}, "option '--demo' takes no value"},
      {{"--icon-size", "8"}, "option '--icon-size' cannot take '8'"},
      {{"--icon-size", "2000"}, "option '--icon-size' cannot take '2000'"},
      {{"--icon-size", "48px"}, "option '--icon-size' cannot take '48px'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto parsed = parseCommandLine(c.args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.error, c.error);
  }
}

TEST(CommandLine, TheUsageListsEveryOption) {
  const std::string text = command_line::usage();
  // Searching backwards from position 0 can match only at the start, so this is a "starts with"
  // check.
  EXPECT_EQ(text.rfind("Usage: quillmoor [OPTION]...\n", 0), 0u);
  for (const char* option : {"--demo", "--scene NAME", "--screenshot FILE", "--art-sheet FILE", "--icon FILE",
                             "--icon-size PIXELS", "--boosters", "-h, --help"})
    EXPECT_NE(text.find(option), std::string::npos) << option;
  EXPECT_EQ(text.back(), '\n');
}
