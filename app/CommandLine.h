#pragma once
// The game's command line: what it accepts, and the usage text --help prints.
// An unknown option, or one missing its value, is an error: the program then
// prints it with the usage to stderr and exits with kUsageExitCode. Pure.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace command_line {

/// Exit code of a command line that was not understood.
inline constexpr int kUsageExitCode = 2;

struct CommandLine {
  bool help = false;
  std::string scene;       ///< empty: the home screen
  std::string screenshot;  ///< render the first frames to this PNG and quit
  std::string artSheet;    ///< write every sprite to this PNG and quit
  std::string icon;        ///< write the game's icon to this PNG and quit
  int iconSize = 256;      ///< pixels, 16 to 1024
  bool boosters = false;   ///< unlock every in-game booster and stock kTryBoosters of each
};

/// Boosters of each kind --boosters stocks (a player holding more keeps them).
inline constexpr int kTryBoosters = 3;

struct ParsedCommandLine {
  std::optional<CommandLine> options;  ///< none when `error` says what was wrong
  std::string error;
};

/// Reads the arguments after the program name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

/// The --help text (ends with a newline).
std::string usage(std::string_view program = "quillmoor");

}  // namespace command_line
