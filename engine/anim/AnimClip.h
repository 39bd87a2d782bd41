#pragma once
// A code-defined animation clip: a function of normalised time t in [0, 1]
// applied to an object, with a length in seconds. Clips work relative to the
// object's rest pose (its local transform when its player first needed it),
// so a pulse on a button of scale 0.8 pulses around 0.8.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

/// Local position, rotation and scale of an object at rest.
struct Pose {
  Vec3 position{};
  Vec3 eulerAngles{};
  Vec3 scale{1, 1, 1};
  static Pose of(const Transform& t) { return {t.localPosition, t.localEulerAngles, t.localScale}; }
  void applyTo(Transform& t) const {
    t.localPosition = position;
    t.localEulerAngles = eulerAngles;
    t.localScale = scale;
  }
};

/// Sets the object to the clip's state at normalised time t (0 start, 1 end).
using ClipFunction = std::function<void(GameObject& object, const Pose& rest, float t)>;

struct AnimClip {
  std::string name;
  float lengthSeconds = 0.5f;  ///< > 0; a zero length ends on its first frame
  bool loop = false;           ///< used by Animator states; skeleton tracks choose per entry
  ClipFunction apply;          ///< may be empty (a clip that only takes time)
  /// `apply` gives the same pose at every t (a held pose): while it plays no
  /// frame is needed but for its end.
  bool still = false;
};

}  // namespace engine
