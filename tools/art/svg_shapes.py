"""Plain SVG element text for the flat-art generators: a picture per name, and rectangles,
circles, paths and polygons outlined in one ink at one line width.

    from svg_shapes import Shapes
    s = Shapes(ink="#1f1b2a", sw=3)
    s.svg("dim", 100, 100, s.rect(0, 0, 100, 100, "#070814", stroke=None))
    s.write(out_dir)
"""

import os


class Shapes:
    def __init__(self, ink, sw):
        self.ink = ink
        self.sw = sw
        self.files = {}

    def _stroke(self, stroke, sw, extra=""):
        stroke = self.ink if stroke is ... else stroke
        sw = self.sw if sw is None else sw
        return f' stroke="{stroke}" stroke-width="{sw}"{extra}' if stroke else ""

    def svg(self, name, w, h, body):
        self.files[name] = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                            + body + "\n</svg>\n")

    def rect(self, x, y, w, h, fill, rx=0, stroke=..., sw=None, extra=""):
        return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"{self._stroke(stroke, sw)}{extra}/>'

    def circle(self, cx, cy, r, fill, stroke=..., sw=None, extra=""):
        return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{self._stroke(stroke, sw)}{extra}/>'

    def path(self, d, fill="none", stroke=..., sw=None, extra=""):
        s = self._stroke(stroke, sw, ' stroke-linecap="round" stroke-linejoin="round"')
        return f'<path d="{d}" fill="{fill}"{s}{extra}/>'

    def poly(self, points, fill, stroke=..., sw=None):
        pts = " ".join(f"{x},{y}" for x, y in points)
        s = self._stroke(stroke, sw, ' stroke-linejoin="round"')
        return f'<polygon points="{pts}" fill="{fill}"{s}/>'

    def write(self, out):
        os.makedirs(out, exist_ok=True)
        for name, text in self.files.items():
            with open(os.path.join(out, name + ".svg"), "w") as f:
                f.write(text)
