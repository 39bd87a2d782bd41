#pragma once
// The pictures only the lessons and their popups use, painted in code in the
// style of the game's art (foundation/art/GameArt.h) at first use and shared
// by every runtime of the process. The bubbles, boosters, specials and
// blockers on the mock boards are the game's own sprites.
//
// Names:
//   tutorial_hand       a pointing hand, finger up; its fingertip is kFingertip
//   tutorial_touch      the touch ring under a fingertip
//   tutorial_aim        the aim line: dots fading upwards (pivot at the bottom)
//   tutorial_blast      a round burst of light (blasts and the area of a charged shot)
//   tutorial_meter      the charge meter's socket; tutorial_meter_fill its glowing fill
//   tutorial_arrow      a chevron pointing left (the selection popups' hint)
//   tutorial_ghost      a landing preview: a faint bubble with a dashed rim
//   tutorial_laser      a vertical beam of light (pivot at the bottom)
//   tutorial_rocket     a firecracker rocket pointing up
//   tutorial_chain      a vertical chain link strip (pivot at the bottom)
//   tutorial_claw       the hook's claw (pivot at its top)
//   tutorial_book       the closed recipe book; tutorial_page an open recipe page
//   tutorial_thought    the chef's thought bubble
//   tutorial_stand      the shooter's stand under the shot bubble (ring centre at its pivot)
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine::ui {
class Image;
}

class TutorialArt : public engine::Service {
 public:
  /// Where the fingertip of tutorial_hand is, as a fraction of the picture
  /// from its bottom-left: put an image's pivot there and it taps on the spot.
  static constexpr engine::Vec2 kFingertip{0.36f, 0.94f};

  /// The picture called `name`; an unknown name logs once and gives a
  /// magenta placeholder, never null.
  engine::SpritePtr sprite(const std::string& name);
  static bool has(const std::string& name);

  /// A picture of the lessons' art or, for another name, of the game's
  /// (the current runtime's).
  static engine::SpritePtr any(const std::string& name);
  /// An image of `any(sprite)` under `parent`, centred at `pos`, that takes no touches.
  static engine::ui::Image& picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                    engine::Vec2 pos, engine::Vec2 size);
  const char* name() const override { return "tutorial art"; }
};
