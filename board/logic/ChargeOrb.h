#pragma once
// The charge orb beside the launcher and the charged shot it equips, as the
// shot resolution uses them. The queue component implements it. Main thread only.

namespace engine {
class GameObject;
}

class ChargeOrb {
 public:
  virtual ~ChargeOrb() = default;

  /// Provisional charge of a destruction wave under way (0 … 1, runs ahead of the shown level).
  virtual void setChargedShotFillTemp(float amount) = 0;
  /// The wave's charge particles reached the orb: the shown level rises.
  virtual void FillChargedShot(float amount) = 0;
  /// The charge is full and the charged shot is still to be equipped.
  virtual bool shouldEquipChargedShot() const = 0;
  /// Brings the charged shot to the launcher.
  virtual void equipChargedShot() = 0;
  /// The charged shot stands on the launcher or has not finished resolving.
  virtual bool isChargedShotEquipped() const = 0;
  /// The charged shot's explosion has ended.
  virtual void clearChargedShotEquipped() = 0;
  /// What charge particles fly to; null when the scene shows no orb.
  virtual engine::GameObject* orbTarget() const = 0;
};
