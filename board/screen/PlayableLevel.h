#pragma once
// The last check before a definition sizes a board: whatever its source (the
// loader checks files; the test aid and a content store hand over records),
// the game screen builds only a level that passes. Plain data; no engine.
#include <string>

struct LevelInfo;

namespace playable_level {

/// What makes `info` unfit to build ("Columns is 12, at most 11"), or empty
/// when it is fit: rows 1 … 200, columns 2 … 11, one tile row per row with
/// at least the cells of its row, three positive rising star scores, at least
/// one colour and one goal.
std::string problem(const LevelInfo& info);

}  // namespace playable_level
