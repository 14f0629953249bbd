/*
 * Reads SVG text into a flat list of shapes and gradients in one pass. The Reader takes a tag at a
 * time, keeps a stack of inherited styles for groups, and turns shape elements into paths of
 * moves, lines and cubics with their transforms applied. Gradient references are kept by id and
 * resolved after the last tag, so a shape may come before the gradient it names. Broken markup
 * ends the parse with an error; an unknown element or a bad colour only adds a warning. Tags are
 * views into the text, which must outlive the Reader.
 */
#include "platform/render/svg_image.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace pim::render {

// The matrix on the right acts on a point first. readTransform and applyStyle rely on that order.
SvgMatrix SvgMatrix::operator*(const SvgMatrix& in) const {
  return {a * in.a + c * in.b,     b * in.a + d * in.b,     a * in.c + c * in.d,
          b * in.c + d * in.d,     a * in.e + c * in.f + e, b * in.e + d * in.f + f};
}

// The determinant is the factor by which areas grow, so its root is an average length factor: a
// scale of 2 by 8 gives 4. abs keeps the result real for mirrored matrices.
float SvgMatrix::meanScale() const { return std::sqrt(std::abs(a * d - b * c)); }

// Inverts the 2 by 2 part and carries the translation back through it. A zero or non-finite
// determinant gives the default matrix instead of being divided by.
SvgMatrix SvgMatrix::inverted() const {
  const float det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return {};
  const float inv = 1.0f / det;
  return {d * inv, -b * inv, -c * inv, a * inv, (c * f - d * e) * inv, (b * e - a * f) * inv};
}

// A path is two lists filled together: Move and Line own one point each, Cubic three, Close none.
// Whoever walks the verbs must advance through the points by these counts.
void SvgPath::moveTo(float x, float y) {
  verbs.push_back(Verb::Move);
  points.push_back({x, y});
}
void SvgPath::lineTo(float x, float y) {
  verbs.push_back(Verb::Line);
  points.push_back({x, y});
}
void SvgPath::cubicTo(float x1, float y1, float x2, float y2, float x, float y) {
  verbs.push_back(Verb::Cubic);
  points.push_back({x1, y1});
  points.push_back({x2, y2});
  points.push_back({x, y});
}
void SvgPath::close() { verbs.push_back(Verb::Close); }

namespace {

constexpr float kPi = 3.14159265358979f;
// A quarter circle as a cubic: the control points sit this far along the tangents.
constexpr float kArcHandle = 0.5522847498f;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Reads numbers one after another, SVG style: separated by spaces and commas, or by nothing
// when the next number's sign or dot ends the previous one ("1-2.5.5").
class Numbers {
public:
  explicit Numbers(std::string_view s) : s_(s) {}

  void skipSeparators() {
    while (at_ < s_.size() && (isSpace(s_[at_]) || s_[at_] == ',')) ++at_;
  }
  bool done() {
    skipSeparators();
    return at_ >= s_.size();
  }
  char peek() {
    skipSeparators();
    return at_ < s_.size() ? s_[at_] : '\0';
  }
  void skip() { ++at_; }
  bool startsNumber() {
    const char c = peek();
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
  }
  // A number that cannot be read leaves the position on it, so a loop on done() must stop at
  // nullopt or it would never end.
  std::optional<float> number() {
    skipSeparators();
    size_t start = at_;
    if (start < s_.size() && s_[start] == '+') ++start;
    float v = 0;
    auto [end, ec] = std::from_chars(s_.data() + start, s_.data() + s_.size(), v);
    // from_chars also accepts words such as "inf" and "nan"; those are refused here, as are values
    // outside the range of a float.
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    at_ = static_cast<size_t>(end - s_.data());
    return v;
  }
  // Arc flags are single digits that may touch what follows ("a5 5 0 015 5").
  std::optional<bool> flag() {
    const char c = peek();
    if (c != '0' && c != '1') return std::nullopt;
    // Takes one character only: in "015" the flags are 0 and 1, and the 5 is left for number().
    ++at_;
    return c == '1';
  }

private:
  std::string_view s_;
  size_t at_ = 0;
};

std::optional<float> parseNumber(std::string_view s) {
  s = trim(s);
  Numbers n(s);
  auto v = n.number();
  return v;
}

// A length: a number with an optional unit, in pixels at 96 per inch. `percentOf` is what 100%
// stands for (0 refuses percentages).
std::optional<float> parseLength(std::string_view s, float percentOf = 0) {
  s = trim(s);
  float v = 0;
  const char* begin = s.data() + (!s.empty() && s.front() == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v);
  if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  // What is left after the number is the unit: "72pt" gives 96, and so does "25.4mm". In "2em" the
  // e starts no exponent, so the unit is "em" and the length is refused.
  const std::string_view unit = trim(std::string_view(end, static_cast<size_t>(s.data() + s.size() - end)));
  if (unit.empty() || unit == "px") return v;
  if (unit == "%") return percentOf > 0 ? std::optional<float>(v / 100.0f * percentOf) : std::nullopt;
  if (unit == "pt") return v * 96.0f / 72.0f;
  if (unit == "pc") return v * 16.0f;
  if (unit == "mm") return v * 96.0f / 25.4f;
  if (unit == "cm") return v * 96.0f / 2.54f;
  if (unit == "in") return v * 96.0f;
  return std::nullopt;
}

// A gradient coordinate: a fraction, or a percentage of 1.
std::optional<float> parseFraction(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.back() == '%') {
    auto v = parseNumber(s.substr(0, s.size() - 1));
    return v ? std::optional<float>(*v / 100.0f) : std::nullopt;
  }
  return parseNumber(s);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A colour as 0xffRRGGBB: "#rgb", "#rrggbb", "rgb(r, g, b)" (numbers or percentages) or a name.
std::optional<uint32_t> parseColour(std::string_view s) {
  s = trim(s);
  if (s.size() >= 4 && s.front() == '#') {
    uint32_t v = 0;
    if (s.size() == 4 || s.size() == 7) {
      for (size_t i = 1; i < s.size(); ++i) {
        const int d = hexDigit(s[i]);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
        // A short colour doubles each digit: "#f80" becomes 0xff8800.
        if (s.size() == 4) v = v * 16 + static_cast<uint32_t>(d);
      }
      return 0xff000000u | v;
    }
    return std::nullopt;
  }
  if (s.substr(0, 4) == "rgb(" && s.back() == ')') {
    std::string_view inner = s.substr(4, s.size() - 5);
    uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
      const size_t comma = inner.find(',');
      std::string_view part = trim(inner.substr(0, comma));
      float c = 0;
      if (!part.empty() && part.back() == '%') {
        auto p = parseNumber(part.substr(0, part.size() - 1));
        if (!p) return std::nullopt;
        c = *p * 2.55f;
      } else {
        auto p = parseNumber(part);
        if (!p) return std::nullopt;
        c = *p;
      }
      // Each component is clamped and shifted in as one byte: "rgb(300, -5, 20%)" gives 255, 0 and
      // 51.
      v = v * 256 + static_cast<uint32_t>(std::lround(std::clamp(c, 0.0f, 255.0f)));
      if (i < 2 && comma == std::string_view::npos) return std::nullopt;
      inner = comma == std::string_view::npos ? std::string_view() : inner.substr(comma + 1);
    }
    return 0xff000000u | v;
  }
  static const std::map<std::string_view, uint32_t> kNamed = {
      {"black", 0x000000},  {"white", 0xffffff}, {"red", 0xff0000},    {"green", 0x008000},
      {"lime", 0x00ff00},   {"blue", 0x0000ff},  {"yellow", 0xffff00}, {"cyan", 0x00ffff},
      {"magenta", 0xff00ff}, {"gray", 0x808080}, {"grey", 0x808080},   {"silver", 0xc0c0c0},
      {"maroon", 0x800000}, {"navy", 0x000080},  {"olive", 0x808000},  {"purple", 0x800080},
      {"teal", 0x008080},   {"orange", 0xffa500}};
  auto found = kNamed.find(s);
  if (found != kNamed.end()) return 0xff000000u | found->second;
  return std::nullopt;
}

// Calls `fn(property, value)` for each "property: value" of a style attribute.
template <typename Fn>
void forEachDeclaration(std::string_view style, Fn&& fn) {
  // Only the first colon splits a declaration, so a value may hold more of them. A piece with no
  // colon is skipped, and the last one needs no semicolon.
  while (!style.empty()) {
    const size_t semi = style.find(';');
    const std::string_view decl = style.substr(0, semi);
    const size_t colon = decl.find(':');
    if (colon != std::string_view::npos) fn(trim(decl.substr(0, colon)), trim(decl.substr(colon + 1)));
    style = semi == std::string_view::npos ? std::string_view() : style.substr(semi + 1);
  }
}

// One XML element's tag: its name and attributes, as views into the text.
struct Tag {
  std::string_view name;
  std::vector<std::pair<std::string_view, std::string_view>> attributes;
  bool closing = false;     // </name>
  bool selfClosing = false;  // <name/>

  std::optional<std::string_view> get(std::string_view key) const {
    for (const auto& [k, v] : attributes)
      if (k == key) return v;
    return std::nullopt;
  }
};

// What shapes inherit from their groups.
struct Style {
  SvgPaint fill{SvgPaint::Kind::Colour, 0xff000000u, -1};
  SvgPaint stroke;
  std::string fillUrl, strokeUrl;
  float fillOpacity = 1, strokeOpacity = 1, opacity = 1;
  bool evenOdd = false;
  float strokeWidth = 1;
  SvgShape::Join join = SvgShape::Join::Miter;
  SvgShape::Cap cap = SvgShape::Cap::Butt;
  float miterLimit = 4;
  std::vector<float> dashes;
  float dashOffset = 0;
  SvgMatrix matrix;
};

// Reads one document and is used once: run() points parse_ at its own local result, which the
// helpers write through, so they may only be called while run() is working.
class Reader {
public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Returns early with an error on broken markup or an unusable root; ok is set only at the very
  // end. Two stacks grow side by side: open holds the name of every element not yet closed, styles
  // gets a level only for groups and the root.
  SvgParse run() {
    SvgParse out;
    parse_ = &out;
    bool seenSvg = false;
    // Elements whose content is skipped (a <text>, <defs> children other than gradients ...).
    int skipDepth = 0;
    // The bottom Style is never popped, because only g and svg push and pop, so styles.back()
    // always exists.
    std::vector<Style> styles{Style{}};
    std::vector<std::string_view> open;
    int gradient = -1;  // the gradient whose stops are being read
    while (true) {
      Tag tag;
      std::string problem;
      const int got = nextTag(tag, problem);
      if (got < 0) {
        out.error = problem;
        return out;
      }
      if (got == 0) break;
      if (tag.closing) {
        if (open.empty() || open.back() != tag.name) {
          out.error = "</" + std::string(tag.name) + "> closes nothing that is open";
          return out;
        }
        open.pop_back();
        // Inside skipped content each closing tag undoes one enterSkipped(). The tag that brings
        // the depth to 0 belongs to the skipped element itself, which pushed no style.
        if (skipDepth > 0) {
          --skipDepth;
          continue;
        }
        if (tag.name == "g" || tag.name == "svg") styles.pop_back();
        if (tag.name == "linearGradient" || tag.name == "radialGradient") gradient = -1;
        continue;
      }
      // Pushed before the skip test, so that closing tags inside skipped content still find their
      // partner.
      if (!tag.selfClosing) open.push_back(tag.name);
      auto enterSkipped = [&] {
        if (!tag.selfClosing) ++skipDepth;
      };
      if (skipDepth > 0) {
        enterSkipped();
        continue;
      }
      const std::string_view n = tag.name;
      if (!seenSvg) {
        if (n != "svg") {
          out.error = "the first element is <" + std::string(n) + ">, not <svg>";
          return out;
        }
        seenSvg = true;
        if (!readSize(tag, out)) return out;
        if (tag.selfClosing) break;
      } else if (n == "svg") {
        warn("a nested <svg> is drawn as a group");
      }
      if (n == "g" || n == "svg") {
        Style s = styles.back();
        applyStyle(tag, s);
        if (!tag.selfClosing) styles.push_back(s);
      } else if (n == "defs") {
        // Its gradients are read; shapes inside it are never drawn.
      } else if (n == "linearGradient" || n == "radialGradient") {
        // The index is kept rather than a reference, since adding the next gradient may make the
        // vector move its elements.
        gradient = readGradient(tag, n == "radialGradient");
        if (tag.selfClosing) gradient = -1;
      } else if (n == "stop") {
        if (gradient >= 0) readStop(tag, image().gradients[static_cast<size_t>(gradient)]);
      } else if (n == "rect" || n == "circle" || n == "ellipse" || n == "line" || n == "polyline" ||
                 n == "polygon" || n == "path") {
        if (!insideDefs(open)) readShape(tag, styles.back());
        if (!tag.selfClosing) ++skipDepth;  // shapes have no children we draw
      } else if (n == "title" || n == "desc" || n == "metadata") {
        enterSkipped();
      } else {
        warn("<" + std::string(n) + "> is not drawn");
        enterSkipped();
      }
    }
    if (!seenSvg) {
      out.error = "no <svg> element";
      return out;
    }
    resolveGradients();
    out.ok = true;
    return out;
  }

private:
  SvgImage& image() { return parse_->image; }
  void warn(std::string w) {
    if (parse_->warnings.size() < 20) parse_->warnings.push_back(std::move(w));
  }

  // Looks at every open element, so a shape in a group inside defs counts too.
  static bool insideDefs(const std::vector<std::string_view>& open) {
    return std::find(open.begin(), open.end(), "defs") != open.end();
  }

  // 1: a tag was read; 0: the end of the text; -1: broken markup (`problem` says where).
  int nextTag(Tag& tag, std::string& problem) {
    // Text between tags is passed over by searching for the next '<'. The caller must hand in a
    // fresh Tag, because the flags are only ever set here and the attributes only added.
    while (true) {
      const size_t lt = text_.find('<', at_);
      if (lt == std::string_view::npos) return 0;
      at_ = lt;
      // Comments are tested before other declarations because they begin with the same two
      // characters and may contain a '>' that does not end them.
      if (text_.compare(at_, 4, "<!--") == 0) {
        const size_t end = text_.find("-->", at_ + 4);
        if (end == std::string_view::npos) return fail(problem, "a comment is not closed");
        at_ = end + 3;
        continue;
      }
      if (text_.compare(at_, 2, "<?") == 0 || text_.compare(at_, 2, "<!") == 0) {
        const size_t end = text_.find('>', at_);
        if (end == std::string_view::npos) return fail(problem, "a declaration is not closed");
        at_ = end + 1;
        continue;
      }
      break;
    }
    size_t i = at_ + 1;
    if (i < text_.size() && text_[i] == '/') {
      tag.closing = true;
      ++i;
    }
    const size_t nameStart = i;
    while (i < text_.size() && !isSpace(text_[i]) && text_[i] != '>' && text_[i] != '/') ++i;
    tag.name = text_.substr(nameStart, i - nameStart);
    if (tag.name.empty()) return fail(problem, "an element has no name");
    while (true) {
      while (i < text_.size() && isSpace(text_[i])) ++i;
      if (i >= text_.size()) return fail(problem, "<" + std::string(tag.name) + "> is not closed");
      if (text_[i] == '>') {
        at_ = i + 1;
        return 1;
      }
      if (text_[i] == '/') {
        if (i + 1 >= text_.size() || text_[i + 1] != '>')
          return fail(problem, "stray '/' in <" + std::string(tag.name) + ">");
        tag.selfClosing = true;
        at_ = i + 2;
        return 1;
      }
      if (text_[i] == '<') return fail(problem, "<" + std::string(tag.name) + "> is not closed");
      if (tag.closing) return fail(problem, "</" + std::string(tag.name) + "> has attributes");
      const size_t keyStart = i;
      while (i < text_.size() && text_[i] != '=' && !isSpace(text_[i]) && text_[i] != '>' && text_[i] != '/') ++i;
      const std::string_view key = text_.substr(keyStart, i - keyStart);
      while (i < text_.size() && isSpace(text_[i])) ++i;
      if (i >= text_.size() || text_[i] != '=')
        return fail(problem, "attribute \"" + std::string(key) + "\" of <" + std::string(tag.name) + "> has no value");
      ++i;
      while (i < text_.size() && isSpace(text_[i])) ++i;
      if (i >= text_.size() || (text_[i] != '"' && text_[i] != '\''))
        return fail(problem, "attribute \"" + std::string(key) + "\" of <" + std::string(tag.name) + "> is not quoted");
      const char quote = text_[i];
      // The value ends at the same kind of quote that began it, so it may hold the other kind, as
      // well as '>' and '/'.
      const size_t close = text_.find(quote, i + 1);
      if (close == std::string_view::npos)
        return fail(problem, "attribute \"" + std::string(key) + "\" of <" + std::string(tag.name) + "> is not closed");
      tag.attributes.emplace_back(key, text_.substr(i + 1, close - i - 1));
      i = close + 1;
    }
  }

  static int fail(std::string& problem, std::string why) {
    problem = std::move(why);
    return -1;
  }

  // Settles the image's size and the matrix that leads from viewBox units to it. A width or height
  // that is missing, not positive or a percentage falls back to that side of the viewBox; with
  // neither, the parse fails.
  bool readSize(const Tag& tag, SvgParse& out) {
    float vb[4] = {0, 0, 0, 0};
    bool hasBox = false;
    if (auto box = tag.get("viewBox")) {
      Numbers n(*box);
      hasBox = true;
      for (float& v : vb) {
        auto x = n.number();
        if (!x) {
          hasBox = false;
          break;
        }
        v = *x;
      }
      // A box with no area would mean a division by zero in the scale below.
      if (!(vb[2] > 0 && vb[3] > 0)) hasBox = false;
    }
    std::optional<float> w, h;
    if (auto s = tag.get("width")) w = parseLength(*s);
    if (auto s = tag.get("height")) h = parseLength(*s);
    if (!(w && *w > 0)) w = hasBox ? std::optional<float>(vb[2]) : std::nullopt;
    if (!(h && *h > 0)) h = hasBox ? std::optional<float>(vb[3]) : std::nullopt;
    if (!w || !h || !(*w > 0) || !(*h > 0) || *w > 65536 || *h > 65536) {
      out.error = "the <svg> element has no positive width and height or viewBox";
      return false;
    }
    image().width = *w;
    image().height = *h;
    if (hasBox) {
      // preserveAspectRatio's default: the box scaled uniformly to fit, centred.
      const float s = std::min(*w / vb[2], *h / vb[3]);
      // Width 200, height 100 and a viewBox of "0 0 50 50" give s = min(4, 2) = 2 and offsets of
      // 50 and 0, so the picture fills x from 50 to 150. The shapes' points stay in viewBox units;
      // this matrix is not multiplied into them.
      image().view = {s, 0, 0, s, (*w - vb[2] * s) * 0.5f - vb[0] * s, (*h - vb[3] * s) * 0.5f - vb[1] * s};
    }
    return true;
  }

  // Presentation attributes and the style attribute's declarations, in that order.
  void applyStyle(const Tag& tag, Style& s) {
    // A fill declared in the style overwrites the fill attribute because it is applied later.
    // Attributes such as x, id and transform pass through applyProperty too, which ignores names
    // it does not know.
    for (const auto& [k, v] : tag.attributes) applyProperty(tag.name, k, v, s);
    if (auto style = tag.get("style"))
      forEachDeclaration(*style, [&](std::string_view k, std::string_view v) { applyProperty(tag.name, k, v, s); });
    // The inherited matrix stays on the left, so an element's own transform reaches its points
    // before those of its groups.
    if (auto t = tag.get("transform")) s.matrix = s.matrix * readTransform(tag.name, *t);
  }

  void readPaint(std::string_view element, std::string_view key, std::string_view v, SvgPaint& paint, std::string& url) {
    v = trim(v);
    // Cleared first, so that a plain colour set here does not keep a gradient id inherited from a
    // group.
    url.clear();
    if (v == "none" || v == "transparent") {
      paint = {};
      return;
    }
    if (v.substr(0, 5) == "url(#") {
      const size_t close = v.find(')');
      // "url(#sky)" gives "sky"; anything after the bracket is ignored. The index stays -1 until
      // resolveGradients looks the id up.
      url = std::string(v.substr(5, close == std::string_view::npos ? std::string_view::npos : close - 5));
      paint = {SvgPaint::Kind::Gradient, 0xff000000u, -1};
      return;
    }
    if (auto c = parseColour(v)) {
      paint = {SvgPaint::Kind::Colour, *c, -1};
      return;
    }
    warn("unknown colour \"" + std::string(v) + "\" in " + std::string(key) + " of <" + std::string(element) +
         "> (drawn black)");
    paint = {SvgPaint::Kind::Colour, 0xff000000u, -1};
  }

  // Changes just the field that the property names. Unknown names pass without a warning, since
  // geometry attributes such as d and width come through here as well.
  void applyProperty(std::string_view element, std::string_view k, std::string_view v, Style& s) {
    // A bad number, or a negative one where positive is set, warns and leaves the inherited value
    // in place.
    auto number = [&](float& out, bool positive) {
      auto x = parseLength(v);
      if (!x || (positive && *x < 0)) {
        warn("bad number \"" + std::string(v) + "\" in " + std::string(k) + " of <" + std::string(element) + ">");
        return;
      }
      out = *x;
    };
    if (k == "fill") {
      readPaint(element, k, v, s.fill, s.fillUrl);
    } else if (k == "stroke") {
      readPaint(element, k, v, s.stroke, s.strokeUrl);
    } else if (k == "fill-opacity" || k == "stroke-opacity" || k == "opacity") {
      float x = 1;
      auto f = parseFraction(v);
      if (!f) {
        warn("bad number \"" + std::string(v) + "\" in " + std::string(k) + " of <" + std::string(element) + ">");
        return;
      }
      x = std::clamp(*f, 0.0f, 1.0f);
      if (k == "fill-opacity") s.fillOpacity = x;
      else if (k == "stroke-opacity") s.strokeOpacity = x;
      else s.opacity *= x;  // a group's opacity reaches its shapes multiplied
    } else if (k == "fill-rule") {
      s.evenOdd = trim(v) == "evenodd";
    } else if (k == "stroke-width") {
      number(s.strokeWidth, true);
    } else if (k == "stroke-miterlimit") {
      number(s.miterLimit, true);
    } else if (k == "stroke-linejoin") {
      v = trim(v);
      s.join = v == "round" ? SvgShape::Join::Round : v == "bevel" ? SvgShape::Join::Bevel : SvgShape::Join::Miter;
    } else if (k == "stroke-linecap") {
      v = trim(v);
      s.cap = v == "round" ? SvgShape::Cap::Round : v == "square" ? SvgShape::Cap::Square : SvgShape::Cap::Butt;
    } else if (k == "stroke-dasharray") {
      s.dashes.clear();
      if (trim(v) == "none") return;
      Numbers n(v);
      while (!n.done()) {
        auto x = n.number();
        if (!x || *x < 0) {
          warn("bad stroke-dasharray \"" + std::string(v) + "\" of <" + std::string(element) + "> (drawn solid)");
          s.dashes.clear();
          return;
        }
        s.dashes.push_back(*x);
      }
      // An odd list repeats to make pairs; an all-zero one draws solid.
      if (s.dashes.size() % 2 == 1) s.dashes.insert(s.dashes.end(), s.dashes.begin(), s.dashes.end());
      float total = 0;
      for (float d : s.dashes) total += d;
      if (!(total > 0)) s.dashes.clear();
    } else if (k == "stroke-dashoffset") {
      auto x = parseLength(v);
      if (x) s.dashOffset = *x;
    }
  }

  // Multiplies the steps from left to right, so the last one written acts on points first:
  // "translate(10) scale(2)" takes x = 3 to 16. A step that is not understood ends the list, and
  // the product so far is kept.
  SvgMatrix readTransform(std::string_view element, std::string_view t) {
    SvgMatrix m;
    while (true) {
      t = trim(t);
      while (!t.empty() && t.front() == ',') t = trim(t.substr(1));
      if (t.empty()) return m;
      const size_t open = t.find('('), close = t.find(')');
      if (open == std::string_view::npos || close == std::string_view::npos || close < open) break;
      const std::string_view name = trim(t.substr(0, open));
      Numbers n(t.substr(open + 1, close - open - 1));
      std::vector<float> args;
      while (!n.done()) {
        auto x = n.number();
        if (!x) break;
        args.push_back(*x);
      }
      SvgMatrix step;
      const size_t count = args.size();
      if (name == "matrix" && count == 6) {
        step = {args[0], args[1], args[2], args[3], args[4], args[5]};
      } else if (name == "translate" && (count == 1 || count == 2)) {
        step.e = args[0];
        step.f = count == 2 ? args[1] : 0;
      } else if (name == "scale" && (count == 1 || count == 2)) {
        step.a = args[0];
        step.d = count == 2 ? args[1] : args[0];
      } else if (name == "rotate" && (count == 1 || count == 3)) {
        const float r = args[0] * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
        step = {cs, sn, -sn, cs, 0, 0};
        // Turning about a point moves it to the origin, turns, and moves back: "rotate(90 10 10)"
        // takes (20, 10) to (10, 20).
        if (count == 3) step = SvgMatrix{1, 0, 0, 1, args[1], args[2]} * step * SvgMatrix{1, 0, 0, 1, -args[1], -args[2]};
      } else if (name == "skewX" && count == 1) {
        step.c = std::tan(args[0] * kPi / 180.0f);
      } else if (name == "skewY" && count == 1) {
        step.b = std::tan(args[0] * kPi / 180.0f);
      } else {
        break;
      }
      m = m * step;
      t = t.substr(close + 1);
    }
    warn("bad transform \"" + std::string(t) + "\" of <" + std::string(element) + "> (the rest is ignored)");
    return m;
  }

  // Adds the gradient to the image at once and returns its index, so that run() can give it the
  // stops that follow. Coordinates left out or unreadable keep the defaults of SvgGradient.
  int readGradient(const Tag& tag, bool radial) {
    SvgGradient g;
    g.radial = radial;
    if (auto u = tag.get("gradientUnits")) g.userSpace = trim(*u) == "userSpaceOnUse";
    auto coord = [&](const char* key, float& out) {
      if (auto v = tag.get(key)) {
        if (auto x = parseFraction(*v)) out = *x;
        else warn(std::string("bad ") + key + " \"" + std::string(*v) + "\" of <" + std::string(tag.name) + ">");
      }
    };
    if (radial) {
      coord("cx", g.cx);
      coord("cy", g.cy);
      coord("r", g.r);
    } else {
      coord("x1", g.x1);
      coord("y1", g.y1);
      coord("x2", g.x2);
      coord("y2", g.y2);
    }
    if (auto t = tag.get("gradientTransform")) g.transform = readTransform(tag.name, *t);
    image().gradients.push_back(std::move(g));
    const int index = static_cast<int>(image().gradients.size()) - 1;
    if (auto id = tag.get("id")) gradientIds_[std::string(*id)] = index;
    return index;
  }

  // Colour and opacity are gathered apart and joined at the end, so their order in the tag does
  // not matter. Style declarations are applied after the attributes.
  void readStop(const Tag& tag, SvgGradient& g) {
    SvgGradientStop stop;
    float opacity = 1;
    uint32_t colour = 0xff000000u;
    auto apply = [&](std::string_view k, std::string_view v) {
      if (k == "offset") {
        if (auto x = parseFraction(v)) stop.offset = std::clamp(*x, 0.0f, 1.0f);
      } else if (k == "stop-color") {
        if (auto c = parseColour(v)) colour = *c;
        else warn("unknown colour \"" + std::string(v) + "\" in stop-color of <stop> (drawn black)");
      } else if (k == "stop-opacity") {
        if (auto x = parseFraction(v)) opacity = std::clamp(*x, 0.0f, 1.0f);
      }
    };
    for (const auto& [k, v] : tag.attributes) apply(k, v);
    if (auto style = tag.get("style")) forEachDeclaration(*style, apply);
    // Offsets never go back: a stop before the previous one sits on it.
    if (!g.stops.empty()) stop.offset = std::max(stop.offset, g.stops.back().offset);
    // parseColour returns full alpha, which is replaced by the opacity here: 0.5 gives
    // lround(127.5) = 128, or 0x80.
    stop.argb = (colour & 0xffffffu) | (static_cast<uint32_t>(std::lround(opacity * 255.0f)) << 24);
    g.stops.push_back(stop);
  }

  // Builds the path in the element's own coordinates, then takes it through the accumulated
  // transform and copies the style next to it. A shape with no size, no points or no paint adds
  // nothing to the image.
  void readShape(const Tag& tag, const Style& inherited) {
    Style s = inherited;
    applyStyle(tag, s);
    SvgPath path;
    const std::string_view n = tag.name;
    // A missing attribute gives the fallback silently, a bad one gives it with a warning. For rx
    // and ry the fallback of -1 marks a radius that was not given.
    auto length = [&](const char* key, float fallback) {
      auto v = tag.get(key);
      if (!v) return fallback;
      auto x = parseLength(*v);
      if (!x) {
        warn(std::string("bad ") + key + " \"" + std::string(*v) + "\" of <" + std::string(n) + ">");
        return fallback;
      }
      return *x;
    };
    bool fills = true;
    if (n == "rect") {
      const float x = length("x", 0), y = length("y", 0), w = length("width", 0), h = length("height", 0);
      if (!(w > 0 && h > 0)) return;
      float rx = length("rx", -1), ry = length("ry", -1);
      // A radius left out copies the other; if both are missing they stay -1 and the clamp makes
      // them 0, for square corners. The clamp also stops the curves at half a side: rx = 20 on a
      // width of 30 becomes 15.
      if (rx < 0) rx = ry;
      if (ry < 0) ry = rx;
      rx = std::clamp(rx, 0.0f, w / 2);
      ry = std::clamp(ry, 0.0f, h / 2);
      if (rx > 0 && ry > 0) {
        const float kx = rx * (1 - kArcHandle), ky = ry * (1 - kArcHandle);
        path.moveTo(x + rx, y);
        path.lineTo(x + w - rx, y);
        path.cubicTo(x + w - kx, y, x + w, y + ky, x + w, y + ry);
        path.lineTo(x + w, y + h - ry);
        path.cubicTo(x + w, y + h - ky, x + w - kx, y + h, x + w - rx, y + h);
        path.lineTo(x + rx, y + h);
        path.cubicTo(x + kx, y + h, x, y + h - ky, x, y + h - ry);
        path.lineTo(x, y + ry);
        path.cubicTo(x, y + ky, x + kx, y, x + rx, y);
      } else {
        path.moveTo(x, y);
        path.lineTo(x + w, y);
        path.lineTo(x + w, y + h);
        path.lineTo(x, y + h);
      }
      path.close();
    } else if (n == "circle" || n == "ellipse") {
      const float cx = length("cx", 0), cy = length("cy", 0);
      float rx = 0, ry = 0;
      if (n == "circle") {
        rx = ry = length("r", 0);
      } else {
        rx = length("rx", -1);
        ry = length("ry", -1);
        if (rx < 0) rx = ry;
        if (ry < 0) ry = rx;
      }
      if (!(rx > 0 && ry > 0)) return;
      ellipse(path, cx, cy, rx, ry);
    } else if (n == "line") {
      path.moveTo(length("x1", 0), length("y1", 0));
      path.lineTo(length("x2", 0), length("y2", 0));
      fills = false;
    } else if (n == "polyline" || n == "polygon") {
      Numbers numbers(tag.get("points").value_or(""));
      bool first = true;
      while (!numbers.done()) {
        // y is only read when x was, so an odd count ends with the warning, and the full pairs
        // before it are kept.
        auto x = numbers.number();
        auto y = x ? numbers.number() : std::nullopt;
        if (!y) {
          warn("bad points of <" + std::string(n) + "> (drawn up to there)");
          break;
        }
        if (first) path.moveTo(*x, *y);
        else path.lineTo(*x, *y);
        first = false;
      }
      if (path.empty()) return;
      if (n == "polygon") path.close();
    } else {
      readPathData(tag.get("d").value_or(""), path);
    }
    // bounds() reads the first point, so an empty path must leave before it.
    if (path.empty()) return;
    SvgShape shape;
    shape.userTransform = s.matrix;
    // Taken before the next line overwrites the points, so the box is in the shape's own units;
    // userTransform is what leads from there to the stored path.
    shape.userBounds = bounds(path);
    for (SvgPoint& p : path.points) p = {s.matrix.applyX(p.x, p.y), s.matrix.applyY(p.x, p.y)};
    shape.path = std::move(path);
    shape.fill = fills ? s.fill : SvgPaint{};
    shape.stroke = s.stroke;
    shape.fillOpacity = s.fillOpacity * s.opacity;
    shape.strokeOpacity = s.strokeOpacity * s.opacity;
    shape.evenOdd = s.evenOdd;
    shape.strokeWidth = s.strokeWidth;
    shape.join = s.join;
    shape.cap = s.cap;
    shape.miterLimit = std::max(1.0f, s.miterLimit);
    shape.dashes = s.dashes;
    shape.dashOffset = s.dashOffset;
    if (shape.fill.kind == SvgPaint::Kind::None && shape.stroke.kind == SvgPaint::Kind::None) return;
    // This is the index the shape gets from push_back below. The test for no paint has to come
    // first, or pending entries would be left for a shape that is never added.
    const size_t index = image().shapes.size();
    if (shape.fill.kind == SvgPaint::Kind::Gradient) pendingUrls_.push_back({index, false, s.fillUrl});
    if (shape.stroke.kind == SvgPaint::Kind::Gradient) pendingUrls_.push_back({index, true, s.strokeUrl});
    image().shapes.push_back(std::move(shape));
  }

  // The box around a path's points and controls (exact for rectangles and ellipses).
  static SvgBounds bounds(const SvgPath& path) {
    SvgBounds b{path.points.front().x, path.points.front().y, path.points.front().x, path.points.front().y};
    for (const SvgPoint& p : path.points) {
      b.x0 = std::min(b.x0, p.x);
      b.y0 = std::min(b.y0, p.y);
      b.x1 = std::max(b.x1, p.x);
      b.y1 = std::max(b.y1, p.y);
    }
    return b;
  }

  // Four quarter cubics, starting at the right end and going towards larger y. Each control point
  // lies on the tangent at its end, kArcHandle of a radius away.
  static void ellipse(SvgPath& path, float cx, float cy, float rx, float ry) {
    const float kx = rx * kArcHandle, ky = ry * kArcHandle;
    path.moveTo(cx + rx, cy);
    path.cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    path.cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    path.cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    path.cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    path.close();
  }

  // An elliptical arc from (x0, y0) to (x, y) as cubics of at most a quarter turn each.
  static void arcTo(SvgPath& path, float x0, float y0, float rx, float ry, float angle, bool large, bool sweep, float x,
                    float y) {
    // Turns SVG's end-point form of an arc into a centre, a start angle and a swept angle, then
    // cuts the sweep into cubics. The sign of a radius does not matter.
    rx = std::abs(rx);
    ry = std::abs(ry);
    // An arc between equal ends has no single centre and draws nothing; a zero radius draws a
    // straight line.
    if ((x0 == x && y0 == y)) return;
    if (rx == 0 || ry == 0) {
      path.lineTo(x, y);
      return;
    }
    const float phi = angle * kPi / 180.0f, cs = std::cos(phi), sn = std::sin(phi);
    // Half the vector between the ends, which the next line turns into the ellipse's own axes; the
    // centre is found there.
    const float dx = (x0 - x) / 2, dy = (y0 - y) / 2;
    const float x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
    // Above 1, the radii are too small to reach both ends and are enlarged until they just do.
    // Ends 20 apart with radii of 5 give 100 / 25 = 4, so the radii double to 10.
    const float lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
      rx *= std::sqrt(lambda);
      ry *= std::sqrt(lambda);
    }
    const float num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const float den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After enlarging, num is 0 in theory and rounding may push it below, so the max keeps the
    // square root real. k = 0 puts the centre midway between the ends.
    float k = den > 0 ? std::sqrt(std::max(0.0f, num / den)) : 0;
    // Two ellipses of this size can pass through both ends; the sign picks the centre that fits
    // the two flags.
    if (large == sweep) k = -k;
    const float cxp = k * rx * y1 / ry, cyp = -k * ry * x1 / rx;
    const float cx = cs * cxp - sn * cyp + (x0 + x) / 2, cy = sn * cxp + cs * cyp + (y0 + y) / 2;
    auto angleOf = [](float ux, float uy, float vx, float vy) {
      return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const float ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry, vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
    const float start = angleOf(1, 0, ux, uy);
    // angleOf gives the short way round, at most half a turn either way. The next lines add or
    // take a full turn when the sweep flag asks for the other direction: -90 degrees with sweep
    // set becomes 270.
    float delta = angleOf(ux, uy, vx, vy);
    if (!sweep && delta > 0) delta -= 2 * kPi;
    if (sweep && delta < 0) delta += 2 * kPi;
    // The small tolerance keeps rounding from adding a piece: a quarter turn that comes out as
    // 1.00001 still makes one, while 200 degrees makes three.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (kPi / 2) - 1e-4f)));
    const float step = delta / static_cast<float>(pieces);
    // The general form of kArcHandle, equal to it for a quarter turn. It is negative when step is,
    // which points the controls the right way for an arc without sweep.
    const float handle = 4.0f / 3.0f * std::tan(step / 4);
    auto point = [&](float t, float& px, float& py, float& tx, float& ty) {
      const float ex = rx * std::cos(t), ey = ry * std::sin(t);
      px = cs * ex - sn * ey + cx;
      py = sn * ex + cs * ey + cy;
      const float dxt = -rx * std::sin(t), dyt = ry * std::cos(t);
      tx = cs * dxt - sn * dyt;
      ty = sn * dxt + cs * dyt;
    };
    float px = 0, py = 0, tx = 0, ty = 0;
    point(start, px, py, tx, ty);
    for (int i = 0; i < pieces; ++i) {
      const float t1 = start + step * static_cast<float>(i + 1);
      float qx = 0, qy = 0, sx = 0, sy = 0;
      point(t1, qx, qy, sx, sy);
      // The last piece ends exactly on the given point, so rounding leaves no gap before the next
      // segment.
      if (i == pieces - 1) {
        qx = x;
        qy = y;
      }
      path.cubicTo(px + handle * tx, py + handle * ty, qx - handle * sx, qy - handle * sy, qx, qy);
      px = qx;
      py = qy;
      tx = sx;
      ty = sy;
    }
  }

  // A command letter stays in force until another comes, so bare numbers repeat it. On bad data
  // the segments read so far remain in the path and are drawn.
  void readPathData(std::string_view d, SvgPath& path) {
    Numbers n(d);
    char command = 0;
    float x = 0, y = 0, startX = 0, startY = 0;
    float lastCtrlX = 0, lastCtrlY = 0;  // the previous curve's last control, for S and T
    char lastCurve = 0;                  // 'C' or 'Q' when the previous command was one
    bool started = false;
    auto bad = [&] { warn("bad path data near \"" + std::string(d.substr(0, 40)) + "\" (drawn up to there)"); };
    while (!n.done()) {
      if (!n.startsNumber()) {
        command = n.peek();
        n.skip();
        if (command == 'Z' || command == 'z') {
          if (started) path.close();
          x = startX;
          y = startY;
          lastCurve = 0;
          // A command after Z starts from the subpath's start.
          continue;
        }
        if (!std::strchr("MmLlHhVvCcSsQqTtAa", command)) {
          bad();
          return;
        }
      } else if (command == 0 || command == 'Z' || command == 'z') {
        bad();
        return;
      }
      const bool rel = command >= 'a';
      // Taken once for each set of numbers, so the controls and the end point of a relative
      // segment are all measured from where that segment began.
      const float ox = rel ? x : 0, oy = rel ? y : 0;
      auto num = [&](float& out) {
        auto v = n.number();
        if (!v) return false;
        out = *v;
        return true;
      };
      const char upper = static_cast<char>(rel ? command - 32 : command);
      if (upper != 'M' && !started) {
        // Drawing before any move starts at the origin.
        path.moveTo(0, 0);
        started = true;
      }
      switch (upper) {
        case 'M': {
          float px = 0, py = 0;
          if (!num(px) || !num(py)) return bad();
          x = ox + px;
          y = oy + py;
          path.moveTo(x, y);
          startX = x;
          startY = y;
          started = true;
          // "M0 0 10 0 10 10" is thus one move and two lines.
          command = rel ? 'l' : 'L';  // further pairs are lines
          lastCurve = 0;
          break;
        }
        case 'L': {
          float px = 0, py = 0;
          if (!num(px) || !num(py)) return bad();
          x = ox + px;
          y = oy + py;
          path.lineTo(x, y);
          lastCurve = 0;
          break;
        }
        case 'H': {
          float px = 0;
          if (!num(px)) return bad();
          x = ox + px;
          path.lineTo(x, y);
          lastCurve = 0;
          break;
        }
        case 'V': {
          float py = 0;
          if (!num(py)) return bad();
          y = oy + py;
          path.lineTo(x, y);
          lastCurve = 0;
          break;
        }
        case 'C':
        case 'S': {
          float x1 = 0, y1 = 0, x2 = 0, y2 = 0, px = 0, py = 0;
          if (upper == 'C') {
            if (!num(x1) || !num(y1)) return bad();
            x1 += ox;
            y1 += oy;
          } else {
            // The first control mirrors the previous one about the current point: at (10, 0) with
            // the last control at (8, 5) it is (12, -5). After anything but C or S it is the
            // current point itself.
            x1 = lastCurve == 'C' ? 2 * x - lastCtrlX : x;
            y1 = lastCurve == 'C' ? 2 * y - lastCtrlY : y;
          }
          if (!num(x2) || !num(y2) || !num(px) || !num(py)) return bad();
          x2 += ox;
          y2 += oy;
          px += ox;
          py += oy;
          path.cubicTo(x1, y1, x2, y2, px, py);
          lastCtrlX = x2;
          lastCtrlY = y2;
          lastCurve = 'C';
          x = px;
          y = py;
          break;
        }
        case 'Q':
        case 'T': {
          float qx = 0, qy = 0, px = 0, py = 0;
          if (upper == 'Q') {
            if (!num(qx) || !num(qy)) return bad();
            qx += ox;
            qy += oy;
          } else {
            // T mirrors only the control of a Q or T, hence the separate 'Q' mark in lastCurve.
            qx = lastCurve == 'Q' ? 2 * x - lastCtrlX : x;
            qy = lastCurve == 'Q' ? 2 * y - lastCtrlY : y;
          }
          if (!num(px) || !num(py)) return bad();
          px += ox;
          py += oy;
          // A quadratic is the cubic whose controls sit two thirds of the way to its control.
          path.cubicTo(x + 2.0f / 3.0f * (qx - x), y + 2.0f / 3.0f * (qy - y), px + 2.0f / 3.0f * (qx - px),
                       py + 2.0f / 3.0f * (qy - py), px, py);
          // The quadratic's own control is kept, not the cubic ones derived from it, because that
          // is the point T mirrors.
          lastCtrlX = qx;
          lastCtrlY = qy;
          lastCurve = 'Q';
          x = px;
          y = py;
          break;
        }
        case 'A': {
          float rx = 0, ry = 0, angle = 0, px = 0, py = 0;
          if (!num(rx) || !num(ry) || !num(angle)) return bad();
          // Read with flag() and not number(), which would take "015" as a single number. If the
          // first flag fails the second is not tried, so the test of sweep covers both.
          auto large = n.flag();
          auto sweep = large ? n.flag() : std::nullopt;
          if (!sweep || !num(px) || !num(py)) return bad();
          px += ox;
          py += oy;
          arcTo(path, x, y, rx, ry, angle, *large, *sweep, px, py);
          x = px;
          y = py;
          lastCurve = 0;
          break;
        }
        default:
          return bad();
      }
    }
  }

  // The first loop binds ids to gradients and may turn a paint into a colour or nothing; the
  // second moves colour alpha into the opacities. The order matters, since a gradient with one
  // stop becomes a colour whose alpha still has to be moved.
  void resolveGradients() {
    for (const Pending& p : pendingUrls_) {
      SvgShape& shape = image().shapes[p.shape];
      SvgPaint& paint = p.stroke ? shape.stroke : shape.fill;
      auto found = gradientIds_.find(p.url);
      if (found == gradientIds_.end() || image().gradients[static_cast<size_t>(found->second)].stops.empty()) {
        // A missing or empty gradient paints nothing.
        if (found == gradientIds_.end()) warn("no gradient \"" + p.url + "\" (not painted)");
        // Only this paint is cleared, so a shape keeps its stroke when its fill cannot be
        // resolved.
        paint = {};
        continue;
      }
      const SvgGradient& g = image().gradients[static_cast<size_t>(found->second)];
      if (g.stops.size() == 1) {
        paint = {SvgPaint::Kind::Colour, g.stops.front().argb, -1};  // one stop is a plain colour
        continue;
      }
      paint.gradient = found->second;
    }
    // Colour paints keep their alpha in the opacities, so the rasteriser sees one alpha source.
    for (SvgShape& s : image().shapes) {
      for (auto [paint, opacity] : {std::pair{&s.fill, &s.fillOpacity}, std::pair{&s.stroke, &s.strokeOpacity}}) {
        if (paint->kind != SvgPaint::Kind::Colour) continue;
        *opacity *= static_cast<float>(paint->argb >> 24) / 255.0f;
        // The alpha now lives in the opacity: 0x80 became a factor of 128 / 255, about 0.5.
        // Setting it to full here keeps it from being counted twice.
        paint->argb |= 0xff000000u;
      }
    }
  }

  // A gradient reference waiting for the end of the text. The shape is held by index because the
  // shapes vector may still move its elements.
  struct Pending {
    size_t shape;
    bool stroke;
    std::string url;
  };

  std::string_view text_;
  size_t at_ = 0;
  SvgParse* parse_ = nullptr;
  std::map<std::string, int> gradientIds_;
  std::vector<Pending> pendingUrls_;
};

}  // namespace

SvgParse parseSvg(std::string_view text) { return Reader(text).run(); }

SvgParse readSvgFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that cannot be opened fails here. An empty one only marks the output stream as failed,
  // so it goes on to parseSvg and gets its error there.
  if (!in || in.bad()) {
    SvgParse failed;
    failed.error = "the file cannot be read";
    return failed;
  }
  return parseSvg(text.str());
}

}  // namespace pim::render
