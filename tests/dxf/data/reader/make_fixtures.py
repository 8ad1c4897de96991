#!/usr/bin/python3
# Writes the ezdxf-made reader fixtures of this folder (python3-ezdxf):
#   r12.dxf     POINTs, LINEs, a closed POLYLINE, a CIRCLE, an ARC, a TEXT and
#               a 3DFACE in an R12 drawing (R12 has no $INSUNITS: unitless)
#   r2000.dxf   the same and an LWPOLYLINE, an XLINE, a SPLINE and an
#               ELLIPSE in an R2000 drawing with $INSUNITS 6 (metres)
#   r2000-crlf.dxf  r2000.dxf with CR LF line ends
# Run from this folder: ./make_fixtures.py
import ezdxf


def common(msp):
    msp.add_point((1, 2))
    msp.add_point((3, 4), dxfattribs={"layer": "WALL"})
    msp.add_line((0, 0), (1000, 0))
    msp.add_line((1000, 0), (1000, 500))
    msp.add_line((5, 5), (5, 5))
    msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], close=True)
    msp.add_circle((0, 0), 3)
    msp.add_arc((0, 0), 2, 0, 90)
    msp.add_text("Slab A")
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])


r12 = ezdxf.new("R12")
common(r12.modelspace())
r12.saveas("r12.dxf")

r2000 = ezdxf.new("R2000")
r2000.header["$INSUNITS"] = 6
msp = r2000.modelspace()
common(msp)
msp.add_lwpolyline([(0, 0), (4, 0), (4, 3), (0, 3)], close=True)
msp.add_xline((1, 2), (0, 1))
msp.add_spline([(0, 0), (1, 1), (2, 0), (3, 1)])
msp.add_ellipse((0, 0), (2, 0), 0.5)
r2000.saveas("r2000.dxf")

with open("r2000.dxf", "rb") as source, open("r2000-crlf.dxf", "wb") as target:
    target.write(source.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n"))

# mixed.dxf is made by hand: one of every kind the reader counts (2 POINTs,
# 3 LINEs of which one has no length, an LWPOLYLINE, a POLYLINE, a SPLINE, a
# CIRCLE, a TEXT and an ELLIPSE, an XLINE, an ARC and a 3DFACE).
