#pragma once
// The game's SVG art as shapes: what `parseSvg` reads from a file and `rasteriseSvg`
// (svg_raster.h) draws.
//
// The art is flat vector drawing, so the reader takes the part of SVG it uses: <svg> with width,
// height and viewBox; <g>; <rect> (with rx, ry), <circle>, <ellipse>, <line>, <polyline>,
// <polygon> and <path> (every command, arcs included); solid colours and linear and radial
// gradients (<defs>, <stop>, gradientUnits, gradientTransform); fill, stroke, their opacities,
// opacity, fill-rule, stroke-width, stroke-linejoin, stroke-linecap, stroke-miterlimit,
// stroke-dasharray and stroke-dashoffset, as attributes or in a style attribute; transform on
// shapes and groups. Anything else is skipped with a warning naming the element or value.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pim::render {

/// A 2D affine map: x' = a x + c y + e, y' = b x + d y + f (SVG's matrix order).
struct SvgMatrix {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  /// This map applied after `inner`.
  SvgMatrix operator*(const SvgMatrix& inner) const;
  SvgMatrix inverted() const;
  /// How much the map scales lengths on average: the square root of its area factor.
  float meanScale() const;
  float applyX(float x, float y) const { return a * x + c * y + e; }
  float applyY(float x, float y) const { return b * x + d * y + f; }
};

struct SvgPoint {
  float x = 0, y = 0;
};

/// A path as drawing commands in the document's coordinates: every curve is a cubic Bézier.
struct SvgPath {
  enum class Verb : uint8_t { Move, Line, Cubic, Close };
  std::vector<Verb> verbs;
  /// Move and Line take one point, Cubic three (two controls, then the end), Close none.
  std::vector<SvgPoint> points;

  void moveTo(float x, float y);
  void lineTo(float x, float y);
  void cubicTo(float x1, float y1, float x2, float y2, float x, float y);
  void close();
  bool empty() const { return verbs.empty(); }
};

struct SvgGradientStop {
  float offset = 0;
  /// Straight (not premultiplied) colour, 0xAARRGGBB.
  uint32_t argb = 0xff000000u;
};

struct SvgGradient {
  bool radial = false;
  /// Coordinates in the document's space (gradientUnits="userSpaceOnUse"); otherwise they are
  /// fractions of the shape's bounding box.
  bool userSpace = false;
  float x1 = 0, y1 = 0, x2 = 1, y2 = 0;            // linear
  float cx = 0.5f, cy = 0.5f, r = 0.5f;            // radial
  SvgMatrix transform;                             // gradientTransform
  std::vector<SvgGradientStop> stops;
};

struct SvgPaint {
  enum class Kind : uint8_t { None, Colour, Gradient };
  Kind kind = Kind::None;
  uint32_t argb = 0xff000000u;
  /// Index into SvgImage::gradients when kind is Gradient.
  int gradient = -1;
};

struct SvgBounds {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct SvgShape {
  /// In the document's coordinates (the shape's and its groups' transforms applied).
  SvgPath path;
  /// The shape's own coordinates, which its gradients are laid out in: the transform into the
  /// document's coordinates, and the path's box before it (gradients in bounding-box units).
  SvgMatrix userTransform;
  SvgBounds userBounds;
  SvgPaint fill;
  SvgPaint stroke;
  /// Fill and stroke opacity, each already multiplied by the shape's opacity.
  float fillOpacity = 1, strokeOpacity = 1;
  bool evenOdd = false;
  /// Stroke width in the shape's own units: drawn multiplied by userTransform's mean scale.
  float strokeWidth = 1;
  enum class Join : uint8_t { Miter, Round, Bevel } join = Join::Miter;
  enum class Cap : uint8_t { Butt, Round, Square } cap = Cap::Butt;
  float miterLimit = 4;
  std::vector<float> dashes;
  float dashOffset = 0;
};

struct SvgImage {
  /// The document's size in pixels: width and height, else the viewBox's size.
  float width = 0, height = 0;
  /// Maps the document's coordinates (viewBox) to that size.
  SvgMatrix view;
  std::vector<SvgShape> shapes;
  std::vector<SvgGradient> gradients;
};

struct SvgParse {
  bool ok = false;
  /// Why the file is not a picture at all (ok is false): no <svg>, no size, broken markup.
  std::string error;
  /// What was skipped or guessed (ok stays true): an unknown element, colour or number.
  std::vector<std::string> warnings;
  SvgImage image;
};

/// Reads SVG text. Never throws; a file that is not a picture says why in `error`.
SvgParse parseSvg(std::string_view text);
/// Reads the file at `path` and parses it; a file that cannot be read says so in `error`.
SvgParse readSvgFile(const std::string& path);

}  // namespace pim::render
