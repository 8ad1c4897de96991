#!/usr/bin/env python3
"""Writes the family of strips bent into legs that bench_strips --folder times:
the L of legs 100 m along x and 60 m at the bend angle, 1 m wide, its outer
corner at the origin (m = 10,000 kNm/m, 1 kN/m^2), bent at 30 to 150 degrees
with every edge Simple (L<bend>-simple), with its ends Fixed and its sides Free
(L<bend>-free) and Partially Fixed (L<bend>-partial); the L corridor of legs
50 m and 30 m by 2 m along x, ends Simple and sides Free, in metres and in
millimetres (corridor-m, corridor-mm); the U of bench/u-strip.zelk times 1, 10
and 1,000 (U-x1, U-x10, U-x1000); the Z of three legs of 1,000 m by 1 m
(two bends of opposite senses, every edge Simple, m = 10 kNm/m); the L of two
such legs along x (L-x1); and the zig-zag of three such legs along a centre
line turning by 60 degrees, each bend the other way (zigzag). Each is the
six-corner L of tests/batchtools/bent-strip.zelk or the eight-corner U of
bench/u-strip.zelk with its corners, supports and capacity written anew; the
target stays 500.
"""
import argparse
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
L_FILE = os.path.join(ROOT, "tests", "batchtools", "bent-strip.zelk")
U_FILE = os.path.join(ROOT, "bench", "u-strip.zelk")
SUPPORTS = {"S": "Simple", "X": "Fixed", "F": "Free", "P": "Partially Fixed"}
ISOTROPIC = ('momentCapacity1Hog="{0}" momentCapacity1Sag="{0}" '
             'momentCapacity2Hog="{0}" momentCapacity2Sag="{0}"')
POINT = re.compile(r'<clf_Point ([^>]*) thisObject="([0-9]+)"[^>]*/>')


def written(template, corners, supports, capacity):
    """The template with its corners, edges' supports (in the file's order) and
    isotropic capacity written anew."""
    text = open(template, encoding="utf-8").read()
    found = POINT.findall(text)
    if len(found) != len(corners) or text.count('SupportType="Simple"') != len(supports):
        sys.exit("make-bent-strips: %s has moved" % template)
    it = iter(corners)
    text = POINT.sub(lambda m: '<clf_Point %s thisObject="%s" x="%r" y="%r"/>'
                     % ((m.group(1), m.group(2)) + next(it)), text)
    it = iter(supports)
    text = re.sub(r'SupportType="Simple"', lambda m: 'SupportType="%s"' % SUPPORTS[next(it)], text)
    if text.count(ISOTROPIC.format(10)) != 1:
        sys.exit("make-bent-strips: %s has no isotropic definition of 10" % template)
    return text.replace(ISOTROPIC.format(10), ISOTROPIC.format(capacity))


def l_corners(bend, first=100.0, second=60.0, width=1.0):
    """The L's corners in the file's order: outer corner, first leg's end (outer
    and inner), inner corner, second leg's end (inner and outer)."""
    phi = math.radians(bend)
    ux, uy = math.cos(phi), math.sin(phi)
    nx, ny = math.sin(phi), -math.cos(phi)
    inner = width * (1.0 + math.cos(phi)) / math.sin(phi)
    return [(0.0, 0.0), (first, 0.0), (first, width), (inner, width),
            (second * ux + width * nx, second * uy + width * ny), (second * ux, second * uy)]


def zig_zag_corners(leg, width=1.0):
    """Three legs along a centre line at +30, -30 and +30 degrees to x (turning
    by 60 degrees, each bend the other way), their sides mitred at the bends:
    the lower side from the start, then the upper side back."""
    angles = [math.pi / 6, -math.pi / 6, math.pi / 6]
    centre = [(0.0, 0.0)]
    for a in angles:
        x, y = centre[-1]
        centre.append((x + leg * math.cos(a), y + leg * math.sin(a)))
    lower, upper = [], []
    for i, (cx, cy) in enumerate(centre):
        before, after = angles[max(i - 1, 0)], angles[min(i, 2)]
        nx, ny = (-math.sin(before) - math.sin(after)) / 2, (math.cos(before) + math.cos(after)) / 2
        reach = width / 2 / (nx * -math.sin(after) + ny * math.cos(after))
        lower.append((cx - reach * nx, cy - reach * ny))
        upper.insert(0, (cx + reach * nx, cy + reach * ny))
    return lower + upper


def scaled(corners, factor):
    return [(x * factor, y * factor) for x, y in corners]


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog="then: bench_strips --folder FOLDER --corners exact --slabs L30-simple,...\n"
               "(the files' names are the slabs)")
    parser.add_argument("folder", metavar="FOLDER", help="the folder the slabs are written into")
    folder = parser.parse_args().folder
    os.makedirs(folder, exist_ok=True)
    slabs = {}
    for bend in (30, 45, 60, 90, 120, 150):
        corners = l_corners(bend)
        # Edges: first leg's outer side, its end, its inner side, the second
        # leg's inner side, its end, its outer side.
        slabs["L%d-simple" % bend] = (L_FILE, corners, "SSSSSS", 10000)
        slabs["L%d-free" % bend] = (L_FILE, corners, "FXFFXF", 10000)
        slabs["L%d-partial" % bend] = (L_FILE, corners, "PXPPXP", 10000)
    corridor = [(0.0, 0.0), (50.0, 0.0), (50.0, 2.0), (2.0, 2.0), (2.0, 30.0), (0.0, 30.0)]
    slabs["corridor-m"] = (L_FILE, corridor, "FSFFSF", 10000)
    slabs["corridor-mm"] = (L_FILE, scaled(corridor, 1000.0), "FSFFSF", 10000)
    u = [(0.0, 0.0), (1000.0, 0.0), (1000.0, 1000.0), (999.0, 1000.0),
         (999.0, 1.0), (1.0, 1.0), (1.0, 1000.0), (0.0, 1000.0)]
    for factor in (1, 10, 1000):
        slabs["U-x%d" % factor] = (U_FILE, scaled(u, float(factor)), "SSSSSSSS", 10)
    z = [(0.0, 0.0), (1001.0, 0.0), (1001.0, 999.0), (2000.0, 999.0),
         (2000.0, 1000.0), (1000.0, 1000.0), (1000.0, 1.0), (0.0, 1.0)]
    slabs["Z"] = (U_FILE, z, "SSSSSSSS", 10)
    slabs["L-x1"] = (L_FILE, [(0.0, 0.0), (1000.0, 0.0), (1000.0, 1.0), (1.0, 1.0), (1.0, 1000.0), (0.0, 1000.0)],
                     "SSSSSS", 10)
    slabs["zigzag"] = (U_FILE, zig_zag_corners(1000.0), "SSSSSSSS", 10)
    for name, (template, corners, supports, capacity) in slabs.items():
        with open(os.path.join(folder, name + ".zelk"), "w", encoding="utf-8") as out:
            out.write(written(template, corners, supports, capacity))
    print(",".join(slabs))


if __name__ == "__main__":
    main()
