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
/// The sprite held in `bytes` for `entry`; none when they do not hold one
/// that entry's painter could have made (the picture the size of its canvas,
/// a pixels-per-unit scale, pivot and slice border in range). Cache files are
/// outside input: a valid checksum says nothing about what they hold.
std::optional<art_catalogue::Made> decode(std::string_view bytes, const art_catalogue::Entry& entry);

}  // namespace art_cache_entry
