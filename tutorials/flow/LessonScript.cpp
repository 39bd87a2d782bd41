/*
 * Works out how long one pass of a script takes by walking its tree, without building any tween,
 * with the same sums LessonPlayer::build() makes.
 */
#include "tutorials/flow/LessonScript.h"

#include <algorithm>

namespace lesson_script {

float length(const Node& node, float d, const std::function<float(const WaitClip&)>& clipSeconds) {
  struct Visitor {
    float d;
    const std::function<float(const WaitClip&)>& clip;
    float operator()(const Tween& t) const { return t.delay.at(d) + t.time.at(d); }
    float operator()(const Path& p) const { return p.time.at(d); }
    float operator()(const Wait& w) const { return w.time.at(d); }
    // Without a callback a clip counts as 0 seconds, so the result is then too short by every clip
    // wait.
    float operator()(const WaitClip& w) const { return clip ? clip(w) : 0.f; }
    float operator()(const Chain& c) const {
      float sum = 0;
      for (const Node& n : c.steps) sum += length(n, d, clip);
      return sum;
    }
    float operator()(const Together& g) const {
      float longest = 0;
      // Members of 0.5 s and 2 s make a group of 2 s; an empty group takes 0.
      for (const Node& n : g.steps) longest = std::max(longest, length(n, d, clip));
      return longest;
    }
    float operator()(const Now&) const { return 0; }
  };
  return std::visit(Visitor{d, clipSeconds}, node.step);
}

}  // namespace lesson_script
