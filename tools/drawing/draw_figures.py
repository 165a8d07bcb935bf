#!/usr/bin/env python3
"""Draws the figures of docs/geometry.md and the README from their data files.

usage: draw_figures.py FOLDER

FOLDER holds angles.json, breaks.json, planes.json and arcs.json, which velto-figure-data
wrote from the library's answers, and demo-drawing.json, which `velto-host demo --json`
wrote. Each NAME.json becomes NAME.svg beside it. Nothing here computes what a figure shows:
the positions come from the data; the script only draws them.
"""

import json
import math
import os
import sys
import tempfile

try:
    import matplotlib
except ImportError:
    sys.exit("draw_figures.py needs the Python package matplotlib (Debian: python3-matplotlib)")

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing_to_dxf import DxfWriter  # noqa: E402

# Repeatable SVG files: no date, fixed identifiers.
matplotlib.rcParams["svg.hashsalt"] = "velto15"
matplotlib.rcParams["font.size"] = 9
LIBRARY = "#1f5fbf"
HOST = "#8a8a8a"
INPUT = "#c05000"


def polar(angle, radius=1.0):
    return radius * math.cos(angle), radius * math.sin(angle)


def arc_points(start, end, radius=1.0, centre=(0.0, 0.0), steps=120):
    """The counter-clockwise arc from start to end, for drawing."""
    while end < start:
        end += 2 * math.pi
    return ([centre[0] + radius * math.cos(start + (end - start) * i / steps)
             for i in range(steps + 1)],
            [centre[1] + radius * math.sin(start + (end - start) * i / steps)
             for i in range(steps + 1)])


def new_axes(width=5.0, height=5.0):
    figure, axes = plt.subplots(figsize=(width, height))
    axes.set_aspect("equal")
    axes.axis("off")
    return figure, axes


def save(figure, path):
    figure.savefig(path, format="svg", bbox_inches="tight", metadata={"Date": None})
    plt.close(figure)


def circle(axes, radius=1.0):
    xs, ys = arc_points(0.0, 2 * math.pi, radius, steps=240)
    axes.plot(xs, ys, color="#d0d0d0", linewidth=1)


def angles(data, path):
    figure, axes = new_axes(6.0, 6.0)
    circle(axes)
    start, end = data["start"], data["end"]
    xs, ys = arc_points(start, end, 1.0)
    axes.plot(xs, ys, color=LIBRARY, linewidth=4, alpha=0.35, label="range from start to end")
    for name, angle in (("start", start), ("end", end)):
        axes.plot(*zip((0, 0), polar(angle, 1.1)), color="black", linewidth=0.8)
        axes.text(*polar(angle, 1.18), "%s %.1f" % (name, angle), ha="center", va="center")
    for sample in data["samples"]:
        x, y = polar(sample["angle"])
        inside = sample["inside"] == 1
        axes.plot(x, y, "o", markersize=4, color=LIBRARY if inside else HOST,
                  fillstyle="full" if inside else "none")
    for given in data["given"]:
        x, y = polar(given["fixed"], 0.8)
        axes.annotate("fixAngle(%g) = %.4f" % (given["angle"], given["fixed"]), (x, y),
                      xytext=polar(given["fixed"], 0.45), ha="center", va="center",
                      color=INPUT, fontsize=7,
                      arrowprops={"arrowstyle": "->", "color": INPUT})
        axes.plot(x, y, "s", color=INPUT, markersize=4)
    axes.plot([], [], "o", color=LIBRARY, label="inAngRange 1")
    axes.plot([], [], "o", color=HOST, fillstyle="none", label="inAngRange 0")
    axes.legend(loc="lower left", fontsize=7, frameon=False)
    axes.set_xlim(-1.45, 1.45)
    axes.set_ylim(-1.45, 1.45)
    save(figure, path)


def breaks(data, path):
    figure, axes = new_axes()
    circle(axes)
    start, end = data["start"], data["end"]
    xs, ys = arc_points(start, end, 1.0)
    axes.plot(xs, ys, color=LIBRARY, linewidth=3, alpha=0.5)
    axes.annotate("", polar(start + 0.35, 1.0), xytext=polar(start + 0.3, 1.0),
                  arrowprops={"arrowstyle": "->", "color": LIBRARY, "lw": 2})
    for name, angle in (("start", start), ("end", end)):
        axes.plot(*zip((0, 0), polar(angle, 1.05)), color="black", linewidth=0.8)
        axes.text(*polar(angle, 1.35), "%s %.1f" % (name, angle), ha="center", va="center")
    for order, angle in enumerate(data["sorted"], start=1):
        axes.plot(*zip(polar(angle, 0.93), polar(angle, 1.07)), color=INPUT, linewidth=1.5)
        label = "%d: %.13g" % (order, angle)
        # Odd numbers outside the circle, even ones inside, each running away from it.
        outside = order % 2 == 1
        right = math.cos(angle) > 0
        axes.text(*polar(angle, 1.12 if outside else 0.86), label, fontsize=7, color=INPUT,
                  ha="left" if right == outside else "right", va="center")
    axes.text(0, -1.5, "given: " + ", ".join("%.13g" % a for a in data["given"]),
              ha="center", va="center", fontsize=7)
    axes.set_xlim(-1.6, 1.6)
    axes.set_ylim(-1.6, 1.6)
    save(figure, path)


def planes(data, path):
    figure = plt.figure(figsize=(6.0, 5.0))
    axes = figure.add_subplot(projection="3d")
    axes.set_box_aspect((1, 1, 1))

    def arrow(origin, direction, color, label):
        axes.quiver(*origin, *direction, color=color, arrow_length_ratio=0.12, linewidth=1.5)
        tip = [o + 1.12 * d for o, d in zip(origin, direction)]
        axes.text(*tip, label, color=color, fontsize=8)

    for axis, name in zip(((1, 0, 0), (0, 1, 0), (0, 0, 1)), "XYZ"):
        arrow((0, 0, 0), axis, "black", "world " + name)
    user = data["user"]
    arrow(user["origin"], user["xAxis"], "#2a8a2a", "user X")
    arrow(user["origin"], user["yAxis"], "#2a8a2a", "user Y")
    for axis, name in zip(data["planeAxes"], ("plane X", "plane Y", "normal")):
        arrow((0, 0, 0), axis, LIBRARY, name)
    plane_x, plane_y = data["planeAxes"][0], data["planeAxes"][1]
    corners = [(-1.5, -1.5), (2.0, -1.5), (2.0, 2.5), (-1.5, 2.5), (-1.5, -1.5)]
    axes.plot(*zip(*[[u * a + v * b for a, b in zip(plane_x, plane_y)] for u, v in corners]),
              color=LIBRARY, linewidth=0.6, alpha=0.6)
    px, py, pz = data["point"]
    world = data["pointInWorld"]
    steps = [(0, 0, 0), [px * a for a in plane_x],
             [px * a + py * b for a, b in zip(plane_x, plane_y)], world]
    axes.plot(*zip(*steps), color=INPUT, linestyle="--", linewidth=1)
    axes.scatter(*world, color=INPUT, s=25)
    axes.text(*world, "  P: plane (%g, %g, %g)\n  world (%.4g, %.4g, %.4g)\n"
              "  user (%.4g, %.4g, %.4g)" % tuple([px, py, pz] + world + data["pointInUser"]),
              color=INPUT, fontsize=7)
    axes.set_xlim(-2, 3)
    axes.set_ylim(-1.5, 3.5)
    axes.set_zlim(-1, 2.5)
    axes.view_init(elev=22, azim=-60)
    save(figure, path)


def arc_case(axes, case, title):
    centre = case["centre"]
    radius, start, end = case["radius"], case["start"], case["end"]
    axes.set_title(title, fontsize=9)
    xs, ys = arc_points(start, end, radius, centre[:2])
    axes.plot(xs, ys, color=LIBRARY, linewidth=2, label="arc from start to end")
    axes.plot(centre[0], centre[1], "+", color="black", markersize=8)
    axes.text(centre[0], centre[1] - 0.45, "centre", ha="center", fontsize=7)
    labels = {}
    for name in ("first", "second"):
        point = tuple(case[name + "After"])
        label = name + (" (exchanged)" if case[name + "After"] != case[name] else "")
        labels[point] = labels[point] + " = " + label if point in labels else label
    for point, label in labels.items():
        axes.plot(*zip(centre[:2], point[:2]), color=HOST, linewidth=0.8)
        axes.plot(point[0], point[1], "o", color=HOST, markersize=4)
        # Inside the arc, between the point and the centre, clear of the arc itself.
        dx, dy = point[0] - centre[0], point[1] - centre[1]
        length = math.hypot(dx, dy) or 1.0
        axes.text(point[0] - 0.8 * dx / length, point[1] - 0.8 * dy / length + 0.2, label,
                  fontsize=7, color=HOST, ha="center")
    axes.plot(case["arcPoint"][0], case["arcPoint"][1], "D", color=LIBRARY, markersize=4)
    axes.text(case["arcPoint"][0] + 0.15, case["arcPoint"][1], "arcPoint", fontsize=7,
              color=LIBRARY)
    for before, after, name in (("extensionEnd", "extensionEndOnArc", "computeArcPoint"),
                                ("dimLinePoint", "dimLinePointBumped", "bumpDimLinePnt")):
        b, a = case[before], case[after]
        axes.plot(b[0], b[1], "o", color=INPUT, fillstyle="none", markersize=5)
        axes.plot(a[0], a[1], "o", color=INPUT, markersize=5)
        if b != a:
            axes.annotate("", a[:2], xytext=b[:2],
                          arrowprops={"arrowstyle": "->", "color": INPUT})
        axes.text(a[0] + 0.15, a[1] - 0.35, name, fontsize=7, color=INPUT)
    axes.text(centre[0], centre[1] - 1.3, "start %.4f, end %.4f, radius %.4g" %
              (start, end, radius), ha="center", fontsize=7)
    axes.set_xlim(-2.5, 6)
    axes.set_ylim(-1.6, 5.5)


def arcs(data, path):
    figure, (left, right) = plt.subplots(1, 2, figsize=(9.0, 4.0))
    for axes in (left, right):
        axes.set_aspect("equal")
        axes.axis("off")
    arc_case(left, data["ordinary"], "points given clockwise: getAngles exchanges them")
    arc_case(right, data["degenerate"], "first = second, extension end on the centre")
    save(figure, path)


def demo_drawing(data, path):
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.config import Configuration
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
    from ezdxf.addons.drawing.properties import LayoutProperties
    import ezdxf

    with tempfile.TemporaryDirectory() as folder:
        dxf = os.path.join(folder, "demo.dxf")
        DxfWriter().write(data, dxf)
        doc = ezdxf.readfile(dxf)
    figure = plt.figure(figsize=(7.0, 3.2))
    axes = figure.add_axes([0, 0, 1, 1])
    modelspace = doc.modelspace()
    context = RenderContext(doc)
    context.set_current_layout(modelspace)
    paper = LayoutProperties.from_layout(modelspace)
    paper.set_colors("#ffffff")
    # Line weights scaled up so that the host's wide grey lines show beneath the library's.
    config = Configuration.defaults().with_changes(lineweight_scaling=6.0)
    Frontend(context, MatplotlibBackend(axes), config=config).draw_layout(
        modelspace, finalize=True, layout_properties=paper)
    save(figure, path)


FIGURES = {
    "angles": angles,
    "breaks": breaks,
    "planes": planes,
    "arcs": arcs,
    "demo-drawing": demo_drawing,
}


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: draw_figures.py FOLDER")
    for name, draw in FIGURES.items():
        source = os.path.join(argv[1], name + ".json")
        with open(source, encoding="utf-8") as data:
            draw(json.load(data), os.path.join(argv[1], name + ".svg"))
        print("drew " + os.path.join(argv[1], name + ".svg"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
