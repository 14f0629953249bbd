/*
 * Turns anchors, pivot and size into positions and rectangles. placeIn computes one placement from
 * a parent rectangle, applyPlacement stores it in the Transform, and uiFrame repeats placeIn down
 * the parent chain without writing anything. The corner and point queries start from that frame
 * and convert through the root canvas. written_ holds the last stored position, so a later
 * Transform move shows up as a difference.
 */
#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/ui/canvas.h"

namespace pim::ui {

PIM_REGISTER_COMPONENT(RectTransform)

namespace {

/// A Transform move made since the layout last wrote the position (0 before the first layout).
Vec2 pendingMove(const Transform& t, bool placed, Vec2 written) {
  if (!placed) return {};
  const Vec3 lp = t.localPosition();
  return {lp.x - written.x, lp.y - written.y};
}

}  // namespace

// In a parent 400 wide starting at x = -200, anchors 0 and 1 with sizeDelta.x = -20 give a width
// of 380; pivot 0.5 and no offset put the pivot at x = 0.
RectTransform::Placement RectTransform::placeIn(const Rect& p) const {
  const Vec2 lo{p.x + p.w * anchorMin.x, p.y + p.h * anchorMin.y};
  const Vec2 hi{p.x + p.w * anchorMax.x, p.y + p.h * anchorMax.y};
  const Vec2 span = hi - lo;
  const Vec2 size = span + sizeDelta;
  // Counting the pending move lets queries made between layouts see a Transform moved since the
  // last one.
  const Vec2 position = anchoredPosition + pendingMove(transform(), placed_, written_);
  Placement out;
  out.pivotPosition = {lo.x + span.x * pivot.x + position.x, lo.y + span.y * pivot.y + position.y};
  out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return out;
}

void RectTransform::applyPlacement(const Rect& parentRect, Placement& out) {
  anchoredPosition += pendingMove(transform(), placed_, written_);
  // With placed_ false, pendingMove returns zero inside placeIn; otherwise the move just added to
  // anchoredPosition would count twice.
  placed_ = false;
  out = placeIn(parentRect);
  const float z = transform().localPosition().z;
  transform().setLocalPosition({out.pivotPosition.x, out.pivotPosition.y, z});
  written_ = out.pivotPosition;
  placed_ = true;
}

void RectTransform::setSize(Vec2 size) {
  const GameObject* parent = gameObject().parent();
  Canvas* c = canvas();
  Rect parentRect{};
  if (c && &c->gameObject() == parent)
    parentRect = c->canvasRect();
  else if (parent)
    parentRect = uiFrame(*parent).rect;
  // Stretched anchors already supply the span: in a 400 wide parent with anchors 0 and 1, asking
  // for 300 stores -100. Without a parent the span is zero.
  const Vec2 span{parentRect.w * (anchorMax.x - anchorMin.x), parentRect.h * (anchorMax.y - anchorMin.y)};
  sizeDelta = size - span;
}

UiFrame RectTransform::frame() const { return uiFrame(gameObject()); }

std::array<Vec2, 4> RectTransform::canvasCorners() const {
  const UiFrame f = frame();
  return corners(f.toCanvas, f.rect);
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
  std::array<Vec2, 4> out = canvasCorners();
  // Outside a canvas the corners are returned unconverted.
  if (const Canvas* c = canvas())
    for (Vec2& p : out) p = c->canvasToScreen(p);
  return out;
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
  std::array<Vec2, 4> out = canvasCorners();
  if (const Canvas* c = canvas())
    for (Vec2& p : out) p = c->canvasToWorld(p);
  return out;
}

// Writes local only on success.
bool RectTransform::screenPointToLocal(Vec2 pixel, Vec2& local) const {
  const Canvas* c = canvas();
  if (!c) return false;
  Affine2 inverse;
  if (!invert(frame().toCanvas, inverse)) return false;
  local = inverse.apply(c->screenToCanvas(pixel));
  return true;
}

bool RectTransform::containsScreenPoint(Vec2 pixel) const {
  Vec2 local;
  return screenPointToLocal(pixel, local) && rect().contains(local);
}

Canvas* RectTransform::canvas() const { return rootCanvasOf(gameObject()); }

UiFrame uiFrame(const GameObject& object) {
  const Canvas* canvas = rootCanvasOf(object);
  std::vector<const GameObject*> chain;
  for (const GameObject* g = &object; g; g = g->parent()) {
    if (canvas && g == &canvas->gameObject()) break;
    chain.push_back(g);
  }
  UiFrame f;
  f.rect = canvas ? canvas->canvasRect() : Rect{};
  // Goes from the outermost object down, because each placement needs its parent's finished
  // rectangle.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject& g = **it;
    const Transform& t = g.transform();
    Vec2 position = t.localPosition().xy();
    // An object without a RectTransform hands its children an empty rectangle, so all their
    // anchors fall on its origin.
    Rect rect{};
    if (const auto* rt = g.getComponent<RectTransform>()) {
      const RectTransform::Placement p = rt->placeIn(f.rect);
      position = p.pivotPosition;
      rect = p.rect;
    }
    const Vec3 s = t.localScale();
    f.toCanvas = f.toCanvas * Affine2::fromTRS(position.x, position.y, t.localRotation(), s.x, s.y);
    f.rect = rect;
  }
  return f;
}

RectTransform& requireRectTransform(GameObject& object) {
  if (auto* rt = object.getComponent<RectTransform>()) return *rt;
  return object.addComponent<RectTransform>();
}

}  // namespace pim::ui
