#pragma once
// Text from outside (a server's message, a stored value, a downloaded name)
// for a log line: always one line, nothing that could pass for another line.
//
//   engine::log::warn("Socket: refused ({})", engine::log::escaped(message));
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::log {

/// `text` on one line: printable ASCII and well-formed UTF-8 as they are; a
/// backslash, newline, carriage return and tab as \\, \n, \r, \t; every other
/// control character and each byte that is not UTF-8 as \xNN. Longer than
/// `maxBytes` of input: cut there (never inside a character) and "..." added.
std::string escaped(std::string_view text, std::size_t maxBytes = std::string_view::npos);

}  // namespace engine::log
