#pragma once
// ScrollRect: drags a content rectangle inside a viewport.
//
// The content is a child of the viewport (the viewport defaults to this
// object's own rect). Positions are the content's anchoredPosition in
// viewport units. normalizedPosition is 0..1 per axis when the content lies
// within bounds (x: 0 = left edge shown, y: 0 = bottom shown, 1 = top shown);
// an elastic overscroll reads (and may be set) beyond that range.
//
// Each update, in order: while dragging, the velocity follows the content's
// movement; otherwise an out-of-bounds Elastic content springs back (a smooth
// damp over `elasticity` seconds), or with inertia the velocity decays by
// decelerationRate per second and moves the content; Clamped content never
// leaves bounds. onValueChanged is raised when the content moved.
//
// Drag handlers are virtual: a scroll view of the game may override them and
// call the base. dragStarted / dragEnded are raised after the base handling.
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  ///< null: this object's rect
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  ///< seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  ///< velocity factor kept per second

  Signal<Vec2> onValueChanged;  ///< the new normalizedPosition
  Signal<> dragStarted;
  Signal<> dragEnded;

  /// Units per second, viewport space.
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vec2 normalizedPosition();
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float v);
  void setVerticalNormalizedPosition(float v);

  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;

  /// The content's bounds in viewport space (padded to the view size when smaller).
  RectF contentBounds();
  RectF viewBounds();

 protected:
  void update(float dt) override;
  /// A drag cut short by hiding the list ends here (dragEnded is raised).
  void onDisable() override;

 private:
  RectTransform* view();
  Vec2 offsetFor(Vec2 delta);
  void setContentPosition(Vec2 p);
  bool pointerLocal(Vec2 screen, Vec2& out);
  float normalizedAxis(int axis);
  void setNormalizedAxis(int axis, float v);

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 prevPosition_{};
  bool hasPrev_ = false;
};

}  // namespace engine::ui
