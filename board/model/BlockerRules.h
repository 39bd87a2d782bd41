#pragma once
// The choices of the two blockers that act between shots: the chameleon's next
// colour and the free cells flying wings may carry their bubble to.
#include <functional>
#include <optional>
#include <vector>

#include "board/model/LevelUtils.h"
#include "foundation/events/GameTypes.h"

class Level;

namespace blocker_rules {

/// A uniformly chosen colour of `available` other than `current`, in list
/// order; none when no other colour exists. `randomIndex(n)` answers [0, n).
std::optional<ColorBubbleType> nextChameleonColour(const std::vector<ColorBubbleType>& available,
                                                   ColorBubbleType current, const std::function<int(int)>& randomIndex);

/// The empty cells next to each row-0 bubble, from the left, with their
/// positions; a cell next to two top-row bubbles is listed twice. On bird
/// levels cells below world y 0 and the bird's cell (when there is a bird) are left out.
std::vector<LevelUtils::EmptyTileInfo> wingSlots(const Level& level, const ScreenLayoutInfo& layout, bool birdLevel,
                                                 std::optional<LevelUtils::Cell> birdCell);

}  // namespace blocker_rules
