// Feeds arbitrary bytes to the level loader: it must reject or accept them
// without crashing, and an accepted level must hold what the board relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/model/LevelInfoLoader.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto info = LevelInfoLoader::parse(text, "fuzz");
  if (!info) return 0;
  // What the board builder indexes without further checks.
  if (info->Columns < 2 || info->Columns > 11 || info->Rows < 1) std::abort();
  if (static_cast<int>(info->Tiles.size()) != info->Rows) std::abort();
  for (int r = 0; r < info->Rows; ++r) {
    const int width = r % 2 ? info->Columns - 1 : info->Columns;
    if (static_cast<int>(info->Tiles[static_cast<std::size_t>(r)].Tiles.size()) < width) std::abort();
  }
  if (info->AvailableColors.empty() || info->Goals.empty()) std::abort();
  return 0;
}
