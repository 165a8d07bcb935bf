#!/usr/bin/env python3
"""Writes a drawing that velto-host dumped as JSON (docs/drawing-json.md) as a DXF file.

usage: drawing_to_dxf.py DRAWING.json OUT.dxf

Every block record becomes a block (model space the model space), its lines, circles,
dimensions and block references their DXF entities, the user system the named and active
UCS "USER". Entities the library posted lie on the layer LIBRARY (red, thin), those the host
made itself on HOST (grey, wide), so the two can be told apart where they lie on top of each
other. The stand-in's block references carry their own pieces: each becomes a block of its
own, REFERENCE_<handle>, that an INSERT places. Erased entities are left out.
"""

import json
import math
import sys

try:
    import ezdxf
    from ezdxf.math import OCS, Vec3
except ImportError:
    sys.exit("drawing_to_dxf.py needs the Python package ezdxf (Debian: python3-ezdxf)")

LAYERS = {
    "library": ("LIBRARY", 1, 25),
    "host": ("HOST", 8, 100),
}
UCS_NAME = "USER"
DIMSTYLE = "Standard"


def vec(values):
    return Vec3(values)


def block_name(name):
    """A block name DXF accepts: the characters it forbids become '_'."""
    return "".join("_" if c in '<>/\\":;?*|=`' else c for c in name) or "_"


class DxfWriter:
    def __init__(self):
        self.doc = ezdxf.new("R2010", setup=True)
        for layer, color, weight in LAYERS.values():
            self.doc.layers.add(layer, color=color, lineweight=weight)

    def write(self, drawing, path):
        self.user_system(drawing["ucs"])
        for block in drawing["blocks"]:
            if block["modelSpace"]:
                layout = self.doc.modelspace()
            else:
                layout = self.doc.blocks.new(block_name(block["name"]))
            for entity in block["entities"]:
                if not entity.get("erased", False):
                    self.entity(layout, entity, entity.get("origin", "library"))
        self.doc.saveas(path)

    def user_system(self, ucs):
        origin, x_axis, y_axis = vec(ucs["origin"]), vec(ucs["xAxis"]), vec(ucs["yAxis"])
        self.doc.ucs.new(UCS_NAME, dxfattribs={"origin": origin, "xaxis": x_axis, "yaxis": y_axis})
        header = self.doc.header
        header["$UCSNAME"] = UCS_NAME
        header["$UCSORG"] = origin
        header["$UCSXDIR"] = x_axis
        header["$UCSYDIR"] = y_axis
        for viewport in self.doc.viewports.get("*Active"):
            viewport.dxf.ucs_origin = origin
            viewport.dxf.ucs_xaxis = x_axis
            viewport.dxf.ucs_yaxis = y_axis

    def entity(self, layout, entity, origin, handle=None):
        attribs = {"layer": LAYERS[origin][0]}
        kind = entity["type"]
        if kind == "line":
            layout.add_line(vec(entity["start"]), vec(entity["end"]), dxfattribs=attribs)
        elif kind == "circle":
            normal = vec(entity["normal"])
            attribs["extrusion"] = normal
            center = OCS(normal).from_wcs(vec(entity["center"]))
            layout.add_circle(center, entity["radius"], dxfattribs=attribs)
        elif kind == "dimension":
            first, second = vec(entity["xLine1Point"]), vec(entity["xLine2Point"])
            direction = second - first
            angle = math.degrees(math.atan2(direction.y, direction.x))
            dimension = layout.add_linear_dim(
                base=vec(entity["dimLinePoint"]), p1=first, p2=second, angle=angle,
                dimstyle=DIMSTYLE, dxfattribs=attribs)
            dimension.render()
            # ezdxf puts the dimension's lines on layer 0, which readers that do not carry a
            # block's layer 0 over to the dimension's layer draw black: on the dimension's
            # layer, they take its colour in every reader.
            for piece in dimension.dimension.get_geometry_block():
                if piece.dxf.layer == "0":
                    piece.dxf.layer = attribs["layer"]
        elif kind == "blockReference":
            self.reference(layout, entity, origin, attribs, handle or entity["handle"])

    def reference(self, layout, entity, origin, attribs, handle):
        name = "REFERENCE_%s" % handle
        block = self.doc.blocks.new(name)
        for index, piece in enumerate(entity["pieces"]):
            self.entity(block, piece, origin, "%s_%d" % (handle, index))
        normal = vec(entity["normal"])
        scale = entity["scale"]
        attribs.update({
            "xscale": scale, "yscale": scale, "zscale": scale,
            "rotation": math.degrees(entity["rotation"]),
            "extrusion": normal,
        })
        layout.add_blockref(name, OCS(normal).from_wcs(vec(entity["position"])),
                            dxfattribs=attribs)


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: drawing_to_dxf.py DRAWING.json OUT.dxf")
    with open(argv[1], encoding="utf-8") as source:
        drawing = json.load(source)
    DxfWriter().write(drawing, argv[2])
    written = ezdxf.readfile(argv[2])
    auditor = written.audit()
    count = sum(1 for _ in written.modelspace())
    print("wrote %s: %d entities in model space, %d blocks; audit: %d errors" %
          (argv[2], count, len(written.blocks), len(auditor.errors)))
    return 1 if auditor.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
