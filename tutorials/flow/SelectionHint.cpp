/*
 * Builds a hint image's endless sideways swing and returns the sequence, so the caller can stop
 * it.
 */
#include "tutorials/flow/SelectionHint.h"

#include "engine/tween/TransformTweens.h"

namespace selection_hint {

engine::tween::Sequence swing(engine::GameObject& image) {
  namespace tw = engine::tween;
  engine::Transform& tr = image.transform();
  // Both targets are absolute local x values; an image resting at x 0 restarts without a jump.
  return tw::sequence(image)
      .append(tw::localMoveX(tr, kSwing, kSwingSeconds).setEase(tw::Ease::Linear))
      .append(tw::localMoveX(tr, 0, kSwingSeconds).setEase(tw::Ease::Linear))
      .setLoops(tw::kInfiniteLoops, tw::LoopType::Restart);
}

}  // namespace selection_hint
