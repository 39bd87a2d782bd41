#pragma once
// The player's bubble queue as the shot resolution and the turn controller
// use it. The queue component implements it; the game screen hands it to
// GameLogic. Main thread only.
#include "engine/math/Vec.h"

class Bubble;

class BubbleQueue {
 public:
  virtual ~BubbleQueue() = default;

  /// Bubbles still to shoot, the one on the launcher included.
  virtual int NumBubblesLeft() const = 0;
  /// The bubble of the last shot, or null; destruction rings are counted from it.
  virtual Bubble* LastShotBubble() const = 0;
  /// Direction of the last shot, (x, y, 0); the landed shot shakes along it.
  virtual engine::Vec3 LastShotDir() const = 0;
  /// An in-game booster bubble has landed and is about to go off.
  virtual void OnIGBBubbleShot() = 0;
  /// The landed in-game booster has gone off; the queue stands again.
  virtual void OnIGBBubbleUsed() = 0;
  /// The attempt has been won or lost.
  virtual void OnGameEnded() = 0;
  /// A continue was bought with ad coins (`forAd`) or gold: refill the queue.
  virtual void OnGameContinuedForAd(bool forAd) = 0;
  /// The win bonus: the bubbles left fly out and burst; it opens the win popup itself.
  virtual void PlayEndGameSequence() = 0;
  /// Something stands on the launcher.
  virtual bool hasCurrentBubble() const = 0;
  /// Brings the next bubble as a completed turn would (a continued timer level).
  virtual void HandleTurnCompleted() = 0;
};
