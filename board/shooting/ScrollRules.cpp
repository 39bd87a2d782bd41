/*
 * Converts the lowest bubble's height into rows to scroll: on an ordinary level, y = -2 at row
 * height 1 gives 2.5.
 */
#include "board/shooting/ScrollRules.h"

namespace scroll_rules {

float currentScrollHeight(const HeightInput& in) {
  if (!in.lowestY || in.rowHeight <= 0) return 0;
  float e = 0.5f - *in.lowestY / in.rowHeight;
  if (in.birdLevel) {
    e += 1;
    if (in.birdFarFromLowest) e = 0;
  }
  if (in.timerLevel) return e + in.orthographicSize / in.rowHeight - 1;
  return e;
}

}  // namespace scroll_rules
