#pragma once
// The layout rectangle of a UI object inside its parent's rectangle.
//
// Anchors are fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right). anchorMin and
// anchorMax equal pin the object to one point of the parent; apart, they stretch it with the
// parent. sizeDelta is the object's size minus the size of the anchor rectangle (so for pinned
// anchors it is simply the size), pivot is the point of the object (same fractions) that sits at
// anchoredPosition, measured from the pivot's point inside the anchor rectangle.
//
// The RectTransform owns the position of its object: each layout (at the start of a frame and
// when the canvas draws) it writes the pivot's place, in the parent's rectangle space, into the
// Transform's local x and y (z, scale and rotation stay the Transform's, and are honoured when
// drawing and hit testing). Moving the Transform in code or by a tween is not lost: at the next
// layout the change moves anchoredPosition by the same amount. A position given to a UI object
// in scene data is replaced by the layout; give anchoredPosition instead.

#include <array>

#include "platform/core/engine.h"
#include "platform/ui/ui_geometry.h"

namespace pim::ui {

class Canvas;

/// Where a UI object sits in canvas space.
struct UiFrame {
  /// The object's own space (origin at its pivot) → canvas space.
  Affine2 toCanvas;
  /// The object's rectangle in its own space.
  Rect rect;
};

class RectTransform : public Component {
  PIM_COMPONENT(RectTransform)
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  template <class R>
  static void reflect(R& r) {
    r.field("anchorMin", &RectTransform::anchorMin);
    r.field("anchorMax", &RectTransform::anchorMax);
    r.field("pivot", &RectTransform::pivot);
    r.field("anchoredPosition", &RectTransform::anchoredPosition);
    r.field("sizeDelta", &RectTransform::sizeDelta);
  }

  /// Placement inside a parent rectangle (given in the parent's own space).
  struct Placement {
    Vec2 pivotPosition;  ///< in the parent's space
    Rect rect;           ///< in the object's own space
  };
  Placement placeIn(const Rect& parentRect) const;

  /// The rectangle in the object's own space (x, y = bottom-left corner relative to the pivot).
  Rect rect() const { return frame().rect; }
  Vec2 size() const {
    const Rect r = rect();
    return {r.w, r.h};
  }
  /// Sets sizeDelta so that the object gets this size with its current anchors.
  void setSize(Vec2 size);

  /// Position and rectangle in canvas space, computed now from the parent chain.
  UiFrame frame() const;
  /// Corners (bottom-left, top-left, top-right, bottom-right) in canvas units.
  std::array<Vec2, 4> canvasCorners() const;
  /// Corners in screen pixels (origin top-left, y down) as the canvas was last laid out.
  std::array<Vec2, 4> screenCorners() const;
  /// Corners in world units through the canvas's camera (see Canvas).
  std::array<Vec2, 4> worldCorners() const;
  /// True when the screen pixel lies inside the rectangle (edges included).
  bool containsScreenPoint(Vec2 pixel) const;
  /// The screen pixel in the object's own space; false when the object is scaled to nothing.
  bool screenPointToLocal(Vec2 pixel, Vec2& local) const;

  /// The root canvas this object lays out in, or nullptr outside any canvas.
  Canvas* canvas() const;

private:
  friend class Canvas;
  /// Writes the layout's pivot position into the Transform, first taking in any move the
  /// Transform had since the last write.
  void applyPlacement(const Rect& parentRect, Placement& out);

  bool placed_ = false;
  Vec2 written_{};
};

/// The frame of any object in its canvas (objects without a RectTransform are points placed by
/// their Transform). Outside a canvas, canvas space is the space of the topmost ancestor's parent.
UiFrame uiFrame(const GameObject& object);

/// The object's RectTransform, added when it has none (widgets call it in Awake).
RectTransform& requireRectTransform(GameObject& object);

}  // namespace pim::ui
