#!/usr/bin/env python3
"""Reads a DXF file that drawing_to_dxf.py wrote back and compares it with the JSON drawing it
was written from: ezdxf's audit finds no error, and every block holds the same entities, in
order, on the layer of their origin (a dimension's drawn pieces too), with the same coordinates
within 1e-12.

usage: check_dxf.py DRAWING.json DRAWING.dxf [--exploded]

--exploded: every block reference in model space is also there exploded, as the library's
pieces: ezdxf's own explosion of each INSERT gives entities that model space holds. This
compares the stand-in's placement of pieces with ezdxf's reading of the INSERT.
Exit status 0 when everything matches, 1 with one line per difference otherwise.
"""

import json
import math
import sys

import ezdxf
from ezdxf.math import OCS, Vec3

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from drawing_to_dxf import LAYERS, UCS_NAME, block_name  # noqa: E402

TOL = 1e-12


class Comparison:
    def __init__(self):
        self.differences = []

    def near(self, what, actual, expected):
        if not math.isclose(actual, expected, rel_tol=TOL, abs_tol=TOL):
            self.differences.append("%s: %r, expected %r" % (what, actual, expected))

    def near3(self, what, actual, expected):
        for axis, a, e in zip("xyz", Vec3(actual), Vec3(expected)):
            self.near("%s.%s" % (what, axis), a, e)

    def equal(self, what, actual, expected):
        if actual != expected:
            self.differences.append("%s: %r, expected %r" % (what, actual, expected))


def compare_entity(check, doc, where, dxf, entity, origin, handle=None):
    kind = entity["type"]
    check.equal(where + " layer", dxf.dxf.layer, LAYERS[origin][0])
    expected_type = {"line": "LINE", "circle": "CIRCLE", "dimension": "DIMENSION",
                     "blockReference": "INSERT"}[kind]
    check.equal(where + " type", dxf.dxftype(), expected_type)
    if dxf.dxftype() != expected_type:
        return
    if kind == "line":
        check.near3(where + " start", dxf.dxf.start, entity["start"])
        check.near3(where + " end", dxf.dxf.end, entity["end"])
    elif kind == "circle":
        check.near3(where + " normal", dxf.dxf.extrusion, entity["normal"])
        center = OCS(dxf.dxf.extrusion).to_wcs(dxf.dxf.center)
        check.near3(where + " center", center, entity["center"])
        check.near(where + " radius", dxf.dxf.radius, entity["radius"])
    elif kind == "dimension":
        first, second = Vec3(entity["xLine1Point"]), Vec3(entity["xLine2Point"])
        check.near3(where + " xLine1Point", dxf.dxf.defpoint2, first)
        check.near3(where + " xLine2Point", dxf.dxf.defpoint3, second)
        # DXF keeps the dimension line as the point where it meets the second extension
        # line: it must lie on the line through the stand-in's point along the measurement.
        direction = (second - first).normalize()
        offset = Vec3(dxf.dxf.defpoint) - Vec3(entity["dimLinePoint"])
        check.near(where + " dimension line", offset.cross(direction).magnitude, 0.0)
        check.near(where + " measurement", dxf.get_measurement(), entity["measurement"])
        # Its drawn lines, text and arrows lie on its layer (the definition points on
        # Defpoints), so that they show in the colour of its origin.
        for piece in dxf.get_geometry_block():
            if piece.dxf.layer != "Defpoints":
                check.equal("%s block %s layer" % (where, piece.dxftype()), piece.dxf.layer,
                            LAYERS[origin][0])
    else:
        normal = Vec3(entity["normal"])
        check.near3(where + " normal", dxf.dxf.extrusion, normal)
        check.near3(where + " position", OCS(normal).to_wcs(dxf.dxf.insert), entity["position"])
        for scale in ("xscale", "yscale", "zscale"):
            check.near(where + " " + scale, dxf.dxf.get(scale), entity["scale"])
        check.near(where + " rotation", math.radians(dxf.dxf.rotation), entity["rotation"])
        handle = handle or entity["handle"]
        name = "REFERENCE_%s" % handle
        check.equal(where + " block", dxf.dxf.name, name)
        compare_layout(check, doc, where + " " + name, doc.blocks.get(name), entity["pieces"],
                       origin, handle)


def compare_layout(check, doc, where, layout, entities, origin=None, handle=None):
    if layout is None:
        check.differences.append(where + ": missing")
        return
    shown = [e for e in entities if not e.get("erased", False)]
    found = list(layout)
    check.equal(where + " entity count", len(found), len(shown))
    for index, (dxf, entity) in enumerate(zip(found, shown)):
        piece_handle = "%s_%d" % (handle, index) if handle else None
        compare_entity(check, doc, "%s[%d]" % (where, index), dxf, entity,
                       origin or entity["origin"], piece_handle)


def compare_user_system(check, doc, ucs):
    check.equal("$UCSNAME", doc.header.get("$UCSNAME"), UCS_NAME)
    check.near3("$UCSORG", doc.header.get("$UCSORG"), ucs["origin"])
    check.near3("$UCSXDIR", doc.header.get("$UCSXDIR"), ucs["xAxis"])
    check.near3("$UCSYDIR", doc.header.get("$UCSYDIR"), ucs["yAxis"])
    entry = doc.ucs.get(UCS_NAME)
    check.near3("UCS origin", entry.dxf.origin, ucs["origin"])
    check.near3("UCS X axis", entry.dxf.xaxis, ucs["xAxis"])
    check.near3("UCS Y axis", entry.dxf.yaxis, ucs["yAxis"])
    for viewport in doc.viewports.get("*Active"):
        check.near3("*Active UCS origin", viewport.dxf.ucs_origin, ucs["origin"])


def signature(entity):
    """What identifies a line or circle in world coordinates, rounded to the tolerance."""
    def rounded(point):
        return tuple(round(c / TOL) * TOL + 0.0 for c in Vec3(point))
    if entity.dxftype() == "LINE":
        return ("LINE", rounded(entity.dxf.start), rounded(entity.dxf.end))
    if entity.dxftype() == "CIRCLE":
        center = OCS(entity.dxf.extrusion).to_wcs(entity.dxf.center)
        return ("CIRCLE", rounded(center), round(entity.dxf.radius / TOL))
    return (entity.dxftype(),)


def compare_explosions(check, doc):
    modelspace = doc.modelspace()
    held = [signature(e) for e in modelspace.query('*[layer=="%s"]' % LAYERS["library"][0])]
    for insert in modelspace.query("INSERT"):
        for piece in insert.virtual_entities():
            if signature(piece) not in held:
                check.differences.append("%s exploded by ezdxf gives %r, which the library's "
                                         "pieces do not hold" % (insert.dxf.name,
                                                                 signature(piece)))


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        sys.exit("usage: check_dxf.py DRAWING.json DRAWING.dxf [--exploded]")
    with open(args[0], encoding="utf-8") as source:
        drawing = json.load(source)
    doc = ezdxf.readfile(args[1])
    check = Comparison()
    for error in doc.audit().errors:
        check.differences.append("audit: %s" % (error.message,))
    compare_user_system(check, doc, drawing["ucs"])
    for block in drawing["blocks"]:
        if block["modelSpace"]:
            layout = doc.modelspace()
        else:
            layout = doc.blocks.get(block_name(block["name"]))
        compare_layout(check, doc, block["name"], layout, block["entities"])
    if "--exploded" in argv:
        compare_explosions(check, doc)
    for difference in check.differences:
        print(difference)
    print("%s: %s" % (args[1], "matches" if not check.differences else
                      "%d differences" % len(check.differences)))
    return 1 if check.differences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
