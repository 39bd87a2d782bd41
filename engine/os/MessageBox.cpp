/*
 * Shows a blocking SDL error box when a display seems to be present, after breaking the text into
 * lines. The wrapping is plain string work that needs no display.
 */
#include "engine/os/MessageBox.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/os/Headless.h"

namespace engine::os {

bool showErrorBox(const std::string& title, const std::string& text) {
  if (headless() || dummyDriver("SDL_VIDEODRIVER")) return false;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as missing; one of the two is enough.
  if ((!display || !*display) && (!wayland || !*wayland)) return false;
  const std::string wrapped = wrapText(text, kMessageBoxColumns);
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), wrapped.c_str(), nullptr) == 0;
}

// Runs of spaces collapse into one, and spaces at the start of a line vanish. With 4 columns, "ab
// cdefgh" gives "ab", "cdef" and "gh".
std::string wrapText(std::string_view text, std::size_t columns) {
  if (columns == 0) return std::string(text);
  std::string out;
  std::size_t lineLength = 0;
  auto newLine = [&] {
    out += '\n';
    lineLength = 0;
  };
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\n') {
      newLine();
      ++at;
      continue;
    }
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
    std::string_view word = text.substr(at, end - at);
    at = end;
    while (word.size() > columns) {  // longer than a whole line (a long path): cut it
      if (lineLength > 0) newLine();
      out += word.substr(0, columns);
      word.remove_prefix(columns);
      newLine();
    }
    if (word.empty()) continue;
    // The 1 is the joining space: with 10 columns, "hello" takes "four" (5+1+4=10) but not "world"
    // (11).
    if (lineLength > 0 && lineLength + 1 + word.size() > columns) newLine();
    if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out += word;
    lineLength += word.size();
  }
  while (!out.empty() && out.back() == '\n' && !text.empty() && text.back() != '\n') out.pop_back();
  return out;
}

}  // namespace engine::os
