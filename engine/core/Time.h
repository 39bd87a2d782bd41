#pragma once
// Frame time and wall clocks.
#include <chrono>
#include <cstdint>

namespace engine {

/// What a frame knows about time. Game time never scales (the game never
/// changes the time scale), so `time` and `unscaledTime` are equal.
struct FrameTime {
  double time = 0;      ///< game seconds since the Runtime started
  float deltaTime = 0;  ///< seconds of the current frame
  double realTime = 0;  ///< real seconds since start (equals `time` headless)
  std::uint64_t frameCount = 0;
  int targetFrameRate = 60;  ///< the loop never runs faster than this
  /// A screen that only decorates (a pulsing button) asks for fewer frames:
  /// once no input has come for a while and nothing holds steady frames, the
  /// loop runs at most this fast; the first input brings the target rate
  /// back. 0: off. Each scene load sets it back to 0.
  int idleFrameRate = 0;

  /// The part of this frame's step that falls after game time `startedAt`:
  /// all of `dt` for work older than the frame, nothing for work started in
  /// it (the frame that wakes a sleeping loop steps over the whole sleep).
  float stepSince(double startedAt, float dt) const {
    const double since = time - startedAt;
    return since <= 0 ? 0.f : since >= dt ? dt : static_cast<float>(since);
  }
};

using SystemTime = std::chrono::system_clock::time_point;

/// UTC and local wall clock. The game reads instants only through this, so
/// tests inject a FakeWallClock.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual SystemTime utcNow() const = 0;
  /// Offset of local time from UTC at `at` (positive east of Greenwich).
  virtual std::chrono::seconds localOffset(SystemTime at) const = 0;

  /// Whole UTC Unix seconds, truncated toward zero, in 64 bits.
  std::int64_t unixSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(utcNow().time_since_epoch()).count();
  }
};

class SystemWallClock final : public WallClock {
 public:
  SystemTime utcNow() const override { return std::chrono::system_clock::now(); }
  std::chrono::seconds localOffset(SystemTime at) const override;
};

/// A clock that only moves when told (the FrameDriver advances it with frames).
class FakeWallClock final : public WallClock {
 public:
  explicit FakeWallClock(SystemTime start = SystemTime{std::chrono::seconds{1798761600}},  // 2027-01-01
                         std::chrono::seconds offset = std::chrono::seconds{0})
      : now_(start), offset_(offset) {}
  SystemTime utcNow() const override { return now_; }
  std::chrono::seconds localOffset(SystemTime) const override { return offset_; }
  void set(SystemTime t) { now_ = t; }
  void setUnixSeconds(std::int64_t s) { now_ = SystemTime{std::chrono::seconds{s}}; }
  void advance(std::chrono::duration<double> d) {
    now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
  }
  void setLocalOffset(std::chrono::seconds o) { offset_ = o; }

 private:
  SystemTime now_;
  std::chrono::seconds offset_;
};

}  // namespace engine
