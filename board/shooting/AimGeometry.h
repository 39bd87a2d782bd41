#pragma once
// The geometry of aiming as pure functions: the aim cone, the choice of one
// leg's hit among the hits of a ray, the trace of a shot through its wall
// bounces, the ghost cell, the top-row cell and the ghost's tint. The trace
// reads the world through a caster, so tests can give it any world.
#include <functional>
#include <optional>
#include <vector>

#include "board/model/LevelUtils.h"
#include "engine/math/Vec.h"
#include "foundation/events/GameTypes.h"

class Bubble;

namespace aim_geometry {

/// Degrees from the horizontal that a direction must exceed on either side.
constexpr float kMaxAngle = 30;
/// Legs of one trace at most (a broken scene could otherwise bounce forever).
constexpr int kMaxLegs = 10;
/// Pixels a finger must move before an ordinary level traces again.
constexpr float kJitterPixels = 3;
/// How far below its hit on the top boundary the top-row cell is looked up.
constexpr float kTopRowProbe = 0.25f;

/// Unsigned angle in degrees between (1, 0) and `dir`.
float angleFromHorizontal(engine::Vec2 dir);
/// True when `dir` lies strictly between kMaxAngle and 180 − kMaxAngle degrees.
bool inAimCone(engine::Vec2 dir);

/// What a ray met, as the trace sees it.
enum class HitKind {
  PresentBubble,  ///< a bubble in its cell, above the lower third of the screen
  Wall,           ///< a side wall: the shot bounces
  TopBound,       ///< the top boundary
  Other,          ///< anything else (a queue bubble, a bubble low on the screen)
};

/// The hit that ends one leg, from the hits of its ray nearest first: the first
/// present bubble, wall or top boundary ends the walk (nothing beyond a wall
/// counts: the top boundary reaches out past the walls); other hits are passed
/// over, but the first hit stands when nothing else qualifies. The wall a leg
/// starts on is not among its hits (traceShot leaves it out).
std::optional<std::size_t> legResult(const std::vector<HitKind>& kinds);

struct RayHit {
  engine::Vec2 point;
  HitKind kind = HitKind::Other;
  Bubble* bubble = nullptr;  ///< set for bubbles
};
/// All hits of a ray from `origin` along `dir`, nearest first.
using RayCaster = std::function<std::vector<RayHit>(engine::Vec2 origin, engine::Vec2 dir)>;

struct Trace {
  enum class End {
    None,    ///< a ray met nothing, or the legs ran out: nothing to shoot at
    Bubble,  ///< the last leg struck `struck`
    TopRow,  ///< the last leg reached the top boundary (or another collider)
  };
  /// The launch point, then each leg's hit point.
  std::vector<engine::Vec3> points;
  End end = End::None;
  Bubble* struck = nullptr;
  int legs = 0;
};
/// Traces a shot from `launch` along `dir`: every leg after a wall mirrors x and
/// starts on that wall, which it does not hit again.
Trace traceShot(engine::Vec3 launch, engine::Vec2 dir, const RayCaster& cast, int maxLegs = kMaxLegs);

/// Index of the ghost cell among `candidates` (the empty cells around the
/// struck bubble): the one nearest to `hitPoint`, strictly nearer than
/// `tileHeight`, of row ≥ 0; the earlier wins a tie. None when none qualifies.
std::optional<std::size_t> predictCell(const std::vector<LevelUtils::EmptyTileInfo>& candidates, engine::Vec2 hitPoint,
                                       float tileHeight);

/// The column of a top-row shot's ghost. `nearest` is the row-0 cell nearest
/// to the hit; when it is occupied the ghost moves one column towards the hit
/// (right when `hitX` is right of the cell's centre), and to the other side
/// when that column would leave the row of `rowWidth` cells.
int topRowColumn(int nearest, bool occupied, float hitX, float cellX, int rowWidth);

/// The ghost's tint for the bubble about to fly: its colour (purple shows
/// black), white for anything that is not a colour bubble.
engine::Color ghostTint(std::optional<ColorBubbleType> colour);

}  // namespace aim_geometry
