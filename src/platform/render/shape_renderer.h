#pragma once
// Simple geometry in one colour: rectangles, circles (ellipses) and lines. For plain shapes,
// light pools and debug drawing.

#include "platform/core/engine.h"
#include "platform/render/drawable.h"

namespace pim::render {

class ShapeRenderer : public Component, public Drawable {
  PIM_COMPONENT(ShapeRenderer)
public:
  enum class Shape { Rectangle, Circle, Line };

  Shape shape = Shape::Rectangle;
  Color color{1, 1, 1, 1};
  /// Rectangle or circle size in local units (a circle fills this box: an ellipse when uneven).
  Vec2 size{1, 1};
  /// Point of the box on the object's position: (0,0) bottom-left, (1,1) top-right.
  Vec2 pivot{0.5f, 0.5f};
  /// A line runs from the object's position to this local point.
  Vec2 lineEnd{1, 0};
  /// Line width in world units.
  float thickness = 0.05f;

  template <class R>
  static void reflect(R& r) {
    r.enumField("shape", &ShapeRenderer::shape,
                {{"Rectangle", Shape::Rectangle}, {"Circle", Shape::Circle}, {"Line", Shape::Line}});
    r.field("color", &ShapeRenderer::color);
    r.field("size", &ShapeRenderer::size);
    r.field("pivot", &ShapeRenderer::pivot);
    r.field("lineEnd", &ShapeRenderer::lineEnd);
    r.field("thickness", &ShapeRenderer::thickness);
    Drawable::reflectSorting<ShapeRenderer>(r);
  }

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  void draw(RenderContext& context) override;
};

}  // namespace pim::render
