#pragma once
// A painted sprite as a cache entry (engine/files/BakeCache.h): its placement
// (pixels per unit, pivot, slice border) followed by its picture.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/art/ArtCatalogue.h"

namespace art_cache_entry {

/// The entry's bytes for `made`.
std::string encode(const art_catalogue::Made& made);
/// The sprite held in `bytes`; none when they do not hold one.
std::optional<art_catalogue::Made> decode(std::string_view bytes);

}  // namespace art_cache_entry
