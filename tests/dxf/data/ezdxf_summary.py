#!/usr/bin/python3
# Reads a DXF drawing with ezdxf and prints what the tests compare: the
# version, the audit's error count, the layers and one line per model-space
# entity with its layer and geometry (numbers rounded to 9 decimals).
import sys

import ezdxf


def num(value):
    text = "%.9f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def vec(v):
    return ",".join(num(c) for c in (v[0], v[1], v[2] if len(v) > 2 else 0.0))


doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("version", doc.dxfversion)
print("audit errors", len(auditor.errors))
for error in auditor.errors:
    print("error", error.message)
print("layers", " | ".join(sorted(layer.dxf.name for layer in doc.layers)))
print("entity layers", " | ".join(sorted({e.dxf.layer for e in doc.modelspace()})))
for e in doc.modelspace():
    kind = e.dxftype()
    layer = e.dxf.layer
    if kind == "LINE":
        print(kind, layer, vec(e.dxf.start), vec(e.dxf.end))
    elif kind == "POINT":
        print(kind, layer, vec(e.dxf.location))
    elif kind == "CIRCLE":
        print(kind, layer, vec(e.dxf.center), num(e.dxf.radius))
    elif kind == "ARC":
        print(kind, layer, vec(e.dxf.center), num(e.dxf.radius), num(e.dxf.start_angle), num(e.dxf.end_angle))
    elif kind == "XLINE":
        print(kind, layer, vec(e.dxf.start), vec(e.dxf.unit_vector))
    elif kind == "LWPOLYLINE":
        points = " ".join(num(p[0]) + "," + num(p[1]) for p in e.get_points("xy"))
        print(kind, layer, "closed" if e.closed else "open", points)
    else:
        print(kind, layer)
