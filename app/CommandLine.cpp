/*
 * One static table describes each option: its spellings, the placeholder for its value, its help
 * line and a function that stores the value. The parser looks arguments up in that table and the
 * usage text is printed from it, so one new row teaches both about an option. Parsing stops at the
 * first bad argument and answers an error in place of the options; it prints nothing itself.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "app/demo/DemoScene.h"

namespace command_line {

namespace {

struct Option {
  const char* name;
  const char* alias;  ///< short form, or null
  const char* value;  ///< what the value is called in the usage, or null for a flag
  const char* help;
  // A flag's function gets an empty string and ignores it.
  std::function<bool(CommandLine&, const std::string&)> apply;  ///< false: bad value
};

// A value kept as it is written (never empty).
auto text(std::string CommandLine::*field) {
  return [field](CommandLine& c, const std::string& v) {
    // An empty value is stored before it is refused, which does no harm: on false the parser drops
    // the whole CommandLine.
    c.*field = v;
    return !v.empty();
  };
}

const std::vector<Option>& options() {
  // Built on the first call and kept, so the parser may hold a pointer to a row.
  static const std::vector<Option> table = {
      {"--demo", nullptr, nullptr, "open the engine showcase (every bubble kind, buttons, the music switch)",
       [](CommandLine& c, const std::string&) {
         c.scene = demo_scene::kDemoScene;
         return true;
       }},
      {"--scene", nullptr, "NAME", "start on another scene (LevelScreen, GameScreen)", text(&CommandLine::scene)},
      {"--screenshot", nullptr, "FILE", "render the first frames to a PNG without a window, then quit",
       text(&CommandLine::screenshot)},
      {"--art-sheet", nullptr, "FILE", "write every sprite of the game to one PNG, then quit",
       text(&CommandLine::artSheet)},
      {"--icon", nullptr, "FILE", "write the game's icon to a PNG, then quit", text(&CommandLine::icon)},
      {"--icon-size", nullptr, "PIXELS", "width and height of the --icon picture (16 to 1024, default 256)",
       [](CommandLine& c, const std::string& v) {
         int n = 0;
         const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
         // The end check refuses trailing characters: "64px" reads as 64 but stops at the p. A
         // number too large for an int is reported in ec.
         if (ec != std::errc() || end != v.data() + v.size() || n < 16 || n > 1024) return false;
         c.iconSize = n;
         return true;
       }},
      {"--boosters", nullptr, nullptr, "unlock every in-game booster and stock 3 of each (to try them early)",
       [](CommandLine& c, const std::string&) {
         c.boosters = true;
         return true;
       }},
      {"--help", "-h", nullptr, "show this help, then quit",
       [](CommandLine& c, const std::string&) {
         c.help = true;
         return true;
       }},
  };
  return table;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i], value;
    bool inlineValue = false;
    // Only the first '=' splits, so "--scene=a=b" gives the value "a=b". A short form is not
    // split: "-h=1" stays whole and is unknown.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      inlineValue = true;
    }
    const Option* opt = nullptr;
    for (const auto& o : options())
      if (arg == o.name || (o.alias && arg == o.alias)) opt = &o;
    if (!opt) return {std::nullopt, "unknown option '" + args[i] + "'"};
    if (!opt->value && inlineValue) return {std::nullopt, "option '" + arg + "' takes no value"};
    if (opt->value && !inlineValue) {
      if (i + 1 >= args.size()) return {std::nullopt, "option '" + arg + "' needs a " + opt->value};
      // The next argument is taken whatever it looks like, so "--scene --help" names a scene
      // "--help". Advancing i keeps it from being read again as an option.
      value = args[++i];
    }
    // A repeated option overwrites the earlier value: the last one wins.
    if (!opt->apply(c, value)) return {std::nullopt, "option '" + arg + "' cannot take '" + value + "'"};
  }
  return {c, ""};
}

std::string usage(std::string_view program) {
  std::string out = "Usage: " + std::string(program) + " [OPTION]...\n";
  out += "Quillmoor, a cooking-themed bubble shooter. With no option it opens on the home screen.\n\n";
  std::vector<std::pair<std::string, const char*>> rows;
  std::size_t width = 0;
  for (const auto& o : options()) {
    // Four spaces stand in for "-h, ", so the long names line up.
    std::string left = o.alias ? std::string(o.alias) + ", " + o.name : std::string("    ") + o.name;
    if (o.value) left += std::string(" ") + o.value;
    width = std::max(width, left.size());
    rows.emplace_back(std::move(left), o.help);
  }
  // The longest left part, "    --icon-size PIXELS", has 22 characters, so "-h, --help" with 10 is
  // followed by 14 spaces.
  for (const auto& [left, help] : rows) out += "  " + left + std::string(width + 2 - left.size(), ' ') + help + "\n";
  out +=
      "\n"
      "Settings and progress are kept in $QM_DATA_DIR, else $XDG_DATA_HOME/quillmoor, else\n"
      "~/.local/share/quillmoor; one copy of the game at a time plays on one data directory.\n"
      "The shipped files are read from $QM_ASSET_DIR, else from share/quillmoor beside the program.\n"
      "\n"
      "Exit status: 0 when all went well, 1 on a failure (another copy holds the data directory, a\n"
      "picture could not be written), 2 when the command line was not understood.\n";
  return out;
}

}  // namespace command_line
