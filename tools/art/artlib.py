"""Shapes and SVG output for the character art generator.

Drawing code works in world units, y up, with the origin at the region's pivot (the point that
sits on the bone joint), so a part is drawn in the same coordinates the rig poses it in. Shapes
are shapely geometries (flattened curves), so patterns can be clipped to a silhouette and shade
bands cut out of a part without SVG clip paths or masks, which the game's SVG rasteriser does not
support. The output is plain SVG: paths with fills and strokes only (and radial gradients where
a soft light is wanted).
"""

import math

from shapely import affinity
from shapely.geometry import LineString, MultiPolygon, Point, Polygon, box
from shapely.geometry.base import BaseGeometry
from shapely.ops import unary_union

# SVG user units per world unit in the viewBox, and SVG pixels per world unit in width/height
# (the renderer's nominal art scale: 100 pixels per world unit).
VB = 1000.0
PX = 100.0

# Line widths in world units.
LINE = 0.011       # outer outline of a part
LINE_IN = 0.0065   # inner detail lines
LINE_FINE = 0.004  # fine seams and marks


# ---------------------------------------------------------------------------------------------
# Colours
# ---------------------------------------------------------------------------------------------


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, k):
    """Colour a moved toward b by k (0..1)."""
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * k for x, y in zip(ra, rb)))


def dark(c, k=0.25):
    return mix(c, "#10101a", k)


def light(c, k=0.25):
    return mix(c, "#ffffff", k)


def multiply(a, b):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(x * y / 255.0 for x, y in zip(ra, rb)))


# ---------------------------------------------------------------------------------------------
# Geometry helpers (all return shapely geometries)
# ---------------------------------------------------------------------------------------------

RES = 24  # quarter-circle segments of round shapes


def circle(cx, cy, r):
    return Point(cx, cy).buffer(r, resolution=RES)


def ellipse(cx, cy, rx, ry, rot=0.0):
    e = affinity.scale(Point(0, 0).buffer(1.0, resolution=RES), rx, ry, origin=(0, 0))
    if rot:
        e = affinity.rotate(e, rot, origin=(0, 0))
    return affinity.translate(e, cx, cy)


def rect(x0, y0, x1, y1):
    return box(min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))


def rrect(x0, y0, x1, y1, r):
    x0, x1 = min(x0, x1), max(x0, x1)
    y0, y1 = min(y0, y1), max(y0, y1)
    r = min(r, (x1 - x0) / 2 - 1e-6, (y1 - y0) / 2 - 1e-6)
    return box(x0 + r, y0 + r, x1 - r, y1 - r).buffer(r, resolution=RES // 2)


def capsule(x0, y0, x1, y1, r0, r1=None):
    """Convex hull of two circles: a limb or a tapered stroke."""
    r1 = r0 if r1 is None else r1
    return unary_union([circle(x0, y0, r0), circle(x1, y1, r1)]).convex_hull


def poly(points):
    return Polygon(points).buffer(0)


def spline(points, closed=True, steps=10):
    """Points of a Catmull-Rom curve through `points`."""
    pts = list(points)
    n = len(pts)
    out = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p1 = pts[i]
        p2 = pts[(i + 1) % n] if closed else pts[i + 1]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in (0, 1)))
    if not closed:
        out.append(tuple(pts[-1]))
    return out


def blob(points, steps=10):
    """A smooth closed shape through `points`."""
    return Polygon(spline(points, True, steps)).buffer(0)


def curve(points, steps=10):
    """A smooth open line through `points` (a LineString, for strokes)."""
    if len(points) == 2:
        return LineString(points)
    return LineString(spline(points, False, steps))


def thick(line, width, cap="round"):
    """A line turned into a filled shape of the given width."""
    if not isinstance(line, BaseGeometry):
        line = curve(line) if len(line) > 2 else LineString(line)
    styles = {"round": 1, "flat": 2, "square": 3}
    return line.buffer(width / 2, resolution=RES // 2, cap_style=styles[cap], join_style=1)


def quad_bezier(p0, p1, p2, steps=16):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
            for t in (i / steps for i in range(steps + 1))]


def arc_pts(cx, cy, rx, ry, a0, a1, steps=20):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def star(cx, cy, r_out, r_in, n=5, rot=90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Polygon(pts)


def move(g, dx, dy):
    return affinity.translate(g, dx, dy)


def turn(g, angle, origin=(0, 0)):
    return affinity.rotate(g, angle, origin=origin)


def size(g, sx, sy=None, origin=(0, 0)):
    return affinity.scale(g, sx, sx if sy is None else sy, origin=origin)


def mirror(g, x=0.0):
    """Mirror along x about the vertical line at x."""
    return affinity.scale(g, -1, 1, origin=(x, 0))


def union(*gs):
    flat = []
    for g in gs:
        if isinstance(g, (list, tuple)):
            flat.extend(g)
        else:
            flat.append(g)
    return unary_union([g for g in flat if g is not None and not g.is_empty])


def shade_side(shape, dx, dy):
    """The part of `shape` that its copy moved by (dx, dy) does not cover: a crescent of shade on
    the side away from the move."""
    return shape.difference(affinity.translate(shape, dx, dy))


def stripes(bounds, width, gap, angle=0.0, offset=0.0):
    """Parallel bands covering `bounds` (x0, y0, x1, y1), rotated by `angle` degrees."""
    x0, y0, x1, y1 = bounds
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    reach = math.hypot(x1 - x0, y1 - y0)
    bands = []
    y = -reach + offset
    while y < reach:
        bands.append(rect(cx - reach, cy + y, cx + reach, cy + y + width))
        y += width + gap
    return turn(union(bands), angle, origin=(cx, cy))


# ---------------------------------------------------------------------------------------------
# SVG canvas
# ---------------------------------------------------------------------------------------------


def _fmt(v):
    s = "%.1f" % v
    return "0" if s in ("-0.0", "0.0") else (s[:-2] if s.endswith(".0") else s)


class Art:
    """One image region. `w`, `h` are its world size, `pivot` the 0..1 point (from the bottom
    left) that is the drawing origin."""

    def __init__(self, w, h, pivot=(0.5, 0.5)):
        self.w, self.h = w, h
        self.px, self.py = pivot
        self.items = []
        self.defs = []
        self.ids = 0
        self.overflow = 0.0  # how far drawing (with half the stroke) reaches past the frame
        self.overflow_side = None

    def _reach(self, bounds, sw=0.0):
        x0, y0, x1, y1 = bounds
        h = sw / 2
        for side, amount in (("left", self.left - (x0 - h)), ("right", (x1 + h) - self.right),
                             ("bottom", self.bottom - (y0 - h)), ("top", (y1 + h) - self.top)):
            if amount > self.overflow:
                self.overflow = amount
                self.overflow_side = side

    # bounds of the region in drawing coordinates
    @property
    def left(self):
        return -self.px * self.w

    @property
    def right(self):
        return (1 - self.px) * self.w

    @property
    def bottom(self):
        return -self.py * self.h

    @property
    def top(self):
        return (1 - self.py) * self.h

    def frame(self):
        return rect(self.left, self.bottom, self.right, self.top)

    def _x(self, x):
        return (x - self.left) * VB

    def _y(self, y):
        return (self.top - y) * VB

    def _ring(self, coords):
        pts = list(coords)
        if len(pts) > 2 and pts[0] == pts[-1]:
            pts = pts[:-1]
        return "M" + " ".join("%s %s" % (_fmt(self._x(x)), _fmt(self._y(y))) for x, y in pts) + "Z"

    def _path_d(self, g):
        if isinstance(g, Polygon):
            polys = [g]
        elif isinstance(g, MultiPolygon):
            polys = list(g.geoms)
        elif hasattr(g, "geoms"):
            polys = [p for p in g.geoms if isinstance(p, Polygon)]
        else:
            polys = []
        d = []
        for p in polys:
            if p.is_empty:
                continue
            p = p.simplify(0.0004)
            if p.is_empty or not isinstance(p, Polygon):
                continue
            d.append(self._ring(p.exterior.coords))
            for hole in p.interiors:
                d.append(self._ring(hole.coords))
        return "".join(d)

    def fill(self, g, color, stroke=None, sw=LINE, opacity=None):
        """Fills a shape; with `stroke`, outlines it too (round joins)."""
        if g is None or g.is_empty:
            return
        d = self._path_d(g)
        if not d:
            return
        attrs = 'd="%s" fill="%s" fill-rule="evenodd"' % (d, color)
        self._reach(g.bounds, sw if stroke else 0.0)
        if stroke:
            attrs += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, _fmt(sw * VB))
        if opacity is not None and opacity < 1:
            attrs += ' opacity="%.3g"' % opacity
        self.items.append("<path %s/>" % attrs)

    def outline(self, g, color, sw=LINE):
        """Only the outline of a shape (drawn over patterns so the silhouette stays clean)."""
        if g is None or g.is_empty:
            return
        d = self._path_d(g)
        if d:
            self._reach(g.bounds, sw)
            self.items.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                              % (d, color, _fmt(sw * VB)))

    def line(self, points, color, sw=LINE_IN, cap="round", opacity=None, smooth=True):
        """An open stroke through `points` (smoothed unless smooth=False)."""
        pts = spline(points, False) if (smooth and len(points) > 2) else list(points)
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self._reach((min(xs), min(ys), max(xs), max(ys)), sw)
        d = "M" + " ".join("%s %s" % (_fmt(self._x(x)), _fmt(self._y(y))) for x, y in pts)
        attrs = 'd="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="round"' % (
            d, color, _fmt(sw * VB), cap)
        if opacity is not None and opacity < 1:
            attrs += ' opacity="%.3g"' % opacity
        self.items.append("<path %s/>" % attrs)

    def glow(self, cx, cy, rx, ry, color, alpha=0.8, mid=0.45):
        """A soft radial light fading to nothing at the ellipse's edge: the one place gradients
        are used. Written in user space with a gradientTransform: the game's rasteriser reads
        unitless bounding-box gradient coordinates as pixels, so that form would draw nothing."""
        self.ids += 1
        gid = "g%d" % self.ids
        x, y = self._x(cx), self._y(cy)
        self.defs.append(
            '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" '
            'gradientTransform="matrix(%s 0 0 %s %s %s)">'
            '<stop offset="0" stop-color="%s" stop-opacity="%.3g"/>'
            '<stop offset="0.5" stop-color="%s" stop-opacity="%.3g"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            % (gid, _fmt(rx * VB), _fmt(ry * VB), _fmt(x), _fmt(y), color, alpha, color, alpha * mid, color))
        self.items.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)"/>'
                          % (_fmt(x), _fmt(y), _fmt(rx * VB), _fmt(ry * VB), gid))

    def svg(self):
        vw, vh = self.w * VB, self.h * VB
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
                % ("%.4g" % (self.w * PX), "%.4g" % (self.h * PX), _fmt(vw), _fmt(vh)))
        body = []
        if self.defs:
            body.append("<defs>" + "".join(self.defs) + "</defs>")
        body.extend(self.items)
        return head + "\n" + "\n".join(body) + "\n</svg>\n"


class Later:
    """Records drawing calls to replay on an Art later (parts that overlap a silhouette's
    outline, such as a bag on the back, are drawn after it)."""

    def __init__(self):
        self.calls = []

    def __getattr__(self, name):
        def record(*args, **kwargs):
            self.calls.append((name, args, kwargs))
        return record

    def replay(self, art):
        for name, args, kwargs in self.calls:
            getattr(art, name)(*args, **kwargs)
        self.calls = []
