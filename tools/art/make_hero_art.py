#!/usr/bin/env python3
"""Writes the hero's level art: the action bubble's pictograms, the walk marker, the lift-shaft
marker, the cabin light and the shadow-zone wash (assets/art/hero/). 100 px per world unit,
flat shapes, the house outline colour, no text."""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "hero")
INK = "#1f1b2a"
PAPER = "#f2e6c9"
GOLD = "#e0b04a"


def svg(name, w, h, body):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body.strip() + "\n</svg>\n")


# The bubble: a rounded card with a tail pointing down at the hero (48 x 56 px = 0.48 x 0.56).
BUBBLE = (f'<path d="M6 2 H42 Q46 2 46 6 V38 Q46 42 42 42 H30 L24 52 L18 42 H6 Q2 42 2 38 V6 Q2 2 6 2 Z" '
          f'fill="{PAPER}" stroke="{INK}" stroke-width="2.2" stroke-linejoin="round"/>')


def icon(name, glyph):
    svg("icon_" + name, 48, 56, BUBBLE + "\n" + glyph)


icon("take", f'<path d="M14 30 V16 Q14 13 17 13 Q20 13 20 16 V24 M20 22 V12 Q20 9 23 9 Q26 9 26 12 V23 M26 22 V13 '
     f'Q26 10 29 10 Q32 10 32 13 V25 M32 23 Q32 19 35 19 Q38 19 37 23 L35 32 Q33 38 26 38 H21 Q16 38 14 30 Z" '
     f'fill="#e8b48a" stroke="{INK}" stroke-width="1.6" stroke-linejoin="round"/>')
icon("note", f'<rect x="13" y="9" width="22" height="27" fill="#fffaf0" stroke="{INK}" stroke-width="1.6"/>'
     f'<path d="M17 16 H31 M17 21 H31 M17 26 H27" stroke="#8a7a6a" stroke-width="1.6"/>')
icon("electric", f'<path d="M27 6 L14 25 H23 L19 38 L34 18 H25 Z" fill="{GOLD}" stroke="{INK}" stroke-width="1.6" '
     f'stroke-linejoin="round"/>')
icon("padlock", f'<path d="M17 20 V15 Q17 9 24 9 Q31 9 31 15 V20" fill="none" stroke="#8e96a6" stroke-width="3"/>'
     f'<rect x="13" y="19" width="22" height="17" rx="2" fill="#c9a04a" stroke="{INK}" stroke-width="1.6"/>'
     f'<circle cx="24" cy="26" r="2.4" fill="{INK}"/><rect x="23" y="27" width="2" height="5" fill="{INK}"/>')
icon("passage", f'<path d="M10 36 H18 V29 H25 V22 H32 V15 H39" fill="none" stroke="#6a4a36" stroke-width="3" '
     f'stroke-linejoin="round"/><path d="M20 17 L27 10 L27 14 L33 14 L33 20 L27 20 L27 24 Z" fill="#4a9a5a" '
     f'stroke="{INK}" stroke-width="1.4" stroke-linejoin="round"/>')
icon("codepanel", f'<rect x="13" y="8" width="22" height="29" rx="2" fill="#3a3f4e" stroke="{INK}" stroke-width="1.6"/>'
     + "".join(f'<rect x="{16 + 6 * c}" y="{12 + 6 * r}" width="4" height="4" fill="#9fd0a0"/>'
               for r in range(4) for c in range(3)))
icon("computer", f'<rect x="9" y="9" width="30" height="20" rx="2" fill="#2e3a52" stroke="{INK}" stroke-width="1.6"/>'
     f'<rect x="12" y="12" width="24" height="14" fill="#5fb0d8"/><path d="M20 29 V33 H16 V36 H32 V33 H28 V29" '
     f'fill="#8e96a6" stroke="{INK}" stroke-width="1.4"/>')
icon("hacker", f'<rect x="14" y="12" width="20" height="20" rx="2" fill="#2f6a4a" stroke="{INK}" stroke-width="1.6"/>'
     f'<path d="M10 16 H14 M10 22 H14 M10 28 H14 M34 16 H38 M34 22 H38 M34 28 H38" stroke="{GOLD}" stroke-width="2"/>'
     f'<rect x="20" y="18" width="8" height="8" fill="{GOLD}"/>')
icon("masterkey", f'<circle cx="17" cy="22" r="6" fill="none" stroke="{GOLD}" stroke-width="3.4"/>'
     f'<path d="M23 22 H38 M33 22 V28 M37 22 V27" stroke="{GOLD}" stroke-width="3.4"/>'
     f'<circle cx="17" cy="22" r="8.2" fill="none" stroke="{INK}" stroke-width="1"/>')
icon("alert", f'<path d="M24 7 L40 36 H8 Z" fill="#d8483a" stroke="{INK}" stroke-width="1.8" stroke-linejoin="round"/>'
     f'<rect x="22" y="15" width="4" height="12" fill="{PAPER}"/><rect x="22" y="29" width="4" height="4" fill="{PAPER}"/>')
icon("target", f'<path d="M15 9 H33 V16 Q33 26 24 27 Q15 26 15 16 Z" fill="{GOLD}" stroke="{INK}" stroke-width="1.6"/>'
     f'<path d="M15 12 H10 Q10 20 16 21 M33 12 H38 Q38 20 32 21" fill="none" stroke="{INK}" stroke-width="1.6"/>'
     f'<rect x="21" y="27" width="6" height="5" fill="{GOLD}" stroke="{INK}" stroke-width="1.2"/>'
     f'<rect x="16" y="32" width="16" height="4" fill="#7a4e34" stroke="{INK}" stroke-width="1.2"/>')
for colour, fill in (("red", "#d8483a"), ("blue", "#3a78d8")):
    icon(colour + "card", f'<rect x="10" y="12" width="28" height="19" rx="2.5" fill="{fill}" stroke="{INK}" '
         f'stroke-width="1.6"/><rect x="14" y="16" width="8" height="6" fill="{GOLD}"/>'
         f'<path d="M14 26 H33" stroke="{PAPER}" stroke-width="1.8"/>')

# The walk marker: a ring with a cross, drawn on the floor line (40 x 16 px).
svg("cross", 40, 16, f'<ellipse cx="20" cy="8" rx="17" ry="5.5" fill="none" stroke="{GOLD}" stroke-width="2.4"/>'
    f'<path d="M13 5 L27 11 M27 5 L13 11" stroke="{GOLD}" stroke-width="2.4" stroke-linecap="round"/>')
# The shaft marker: the cabin's lamp seen through the shaft as it travels (30 x 30 px).
svg("shaft_marker", 30, 30, '<radialGradient id="g" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" '
    'gradientTransform="matrix(15 0 0 15 15 15)"><stop offset="0" stop-color="#ffe9a8" stop-opacity="0.9"/>'
    '<stop offset="1" stop-color="#ffe9a8" stop-opacity="0"/></radialGradient>'
    '<rect width="30" height="30" fill="url(#g)"/>')
# The hero's silhouette behind the lift doors (40 x 90 px, origin at the feet).
svg("in_lift", 40, 90, '<ellipse cx="20" cy="24" rx="14" ry="15" fill="#14121c" opacity="0.85"/>'
    '<path d="M8 88 V52 Q8 40 20 40 Q32 40 32 52 V88 Z" fill="#14121c" opacity="0.85"/>')
# A shadow zone: one flat, cool wash (100 x 100 px, stretched to the zone's size).
svg("shadow_zone", 100, 100, '<rect width="100" height="100" fill="#070914" opacity="0.7"/>'
    '<rect width="100" height="4" fill="#070914" opacity="0.3"/>')
# The note window: a sheet of paper pinned with a strip of tape (260 x 200 px).
svg("note_paper", 260, 200, f'<path d="M10 12 L250 6 L246 192 L14 196 Z" fill="#f6efd9" stroke="{INK}" stroke-width="3" '
    f'stroke-linejoin="round"/><path d="M30 150 H150 M30 168 H120" stroke="#c9bfa6" stroke-width="4"/>'
    f'<rect x="104" y="0" width="52" height="20" fill="#d8cf9a" opacity="0.85"/>')
