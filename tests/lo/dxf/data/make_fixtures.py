#!/usr/bin/python3
# Writes the ezdxf-made drawings of the DXF import tests (python3-ezdxf), all
# R2000 in metres ($INSUNITS 6). Run from this folder: ./make_fixtures.py
#   lshape.dxf    the L-shaped slab outline (0,0) (6,0) (6,3) (3,3) (3,5) (0,5) on SLAB
#   newer.dxf     a square on WALL__DISABLE_2D cut by a line on WALL__NO_INTERSECT,
#                 and a line 5e-7 long
#   panel.dxf     a square on PANEL__SUPPORT_X and a fifth line touching nothing
#   island1.dxf   a square inside an outline, joined to it by one line
#   island2.dxf   the same joined by two lines at two corners
#   disabled.dxf  a square with one side on WALL__disable_2d
#   repeated.dxf  a square with one side drawn twice
#   corner.dxf    a square on SLAB, a POINT on CORNER__SUPPORT_Z at a corner and
#                 another inside the square
#   layers.dxf    a unit square on SLAB, a line and a POINT on HIDDEN, an XLINE
#   open.dxf      three lines that close no loop
import ezdxf


def drawing():
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 6
    return doc


def outline(msp, points, layer="0"):
    for a, b in zip(points, points[1:] + points[:1]):
        msp.add_line(a, b, dxfattribs={"layer": layer})


def square(msp, x0, y0, x1, y1, layer="0"):
    outline(msp, [(x0, y0), (x1, y0), (x1, y1), (x0, y1)], layer)


doc = drawing()
outline(doc.modelspace(), [(0, 0), (6, 0), (6, 3), (3, 3), (3, 5), (0, 5)], "SLAB")
doc.saveas("lshape.dxf")

doc = drawing()
msp = doc.modelspace()
square(msp, 0, 0, 4, 4, "WALL__DISABLE_2D")
msp.add_line((2, -1), (2, 5), dxfattribs={"layer": "WALL__NO_INTERSECT"})
msp.add_line((10, 10), (10.0000005, 10))
doc.saveas("newer.dxf")

doc = drawing()
msp = doc.modelspace()
square(msp, 0, 0, 2, 2, "PANEL__SUPPORT_X")
msp.add_line((5, 5), (6, 7))
doc.saveas("panel.dxf")

for name, joins in (("island1.dxf", [((0, 0), (4, 4))]),
                    ("island2.dxf", [((0, 0), (4, 4)), ((10, 10), (6, 6))])):
    doc = drawing()
    msp = doc.modelspace()
    square(msp, 0, 0, 10, 10)
    square(msp, 4, 4, 6, 6)
    for a, b in joins:
        msp.add_line(a, b)
    doc.saveas(name)

doc = drawing()
msp = doc.modelspace()
msp.add_line((0, 0), (2, 0), dxfattribs={"layer": "WALL__disable_2d"})
outline(msp, [(2, 0), (2, 2), (0, 2), (0, 0)])
doc.saveas("disabled.dxf")

doc = drawing()
msp = doc.modelspace()
square(msp, 0, 0, 2, 2)
msp.add_line((2, 2), (2, 0))
doc.saveas("repeated.dxf")

doc = drawing()
msp = doc.modelspace()
square(msp, 0, 0, 2, 2, "SLAB")
msp.add_point((2, 2), dxfattribs={"layer": "CORNER__SUPPORT_Z"})
msp.add_point((1, 1), dxfattribs={"layer": "CORNER__SUPPORT_Z"})
doc.saveas("corner.dxf")

doc = drawing()
msp = doc.modelspace()
square(msp, 0, 0, 1, 1, "SLAB")
msp.add_line((5, 5), (6, 6), dxfattribs={"layer": "HIDDEN"})
msp.add_point((5, 6), dxfattribs={"layer": "HIDDEN"})
msp.add_xline((1, 2), (0, 1))
doc.saveas("layers.dxf")

doc = drawing()
msp = doc.modelspace()
msp.add_line((0, 0), (3, 0))
msp.add_line((3, 0), (3, 2))
msp.add_line((5, 5), (7, 5))
doc.saveas("open.dxf")
