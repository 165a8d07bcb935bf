// velto-figure-data: the values behind the figures of docs/geometry.md, computed by the
// library when the program runs. tools/drawing/draw_figures.py draws the figures from them,
// and a test compares them with the data each checked-in figure was drawn from.
#include <json_text.h>

#include <kyhost.h>
#include <velto15.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using velto_host::jsonNumber;
using velto_host::jsonPoint;
using velto_host::jsonVector;

namespace {

const double kPi = 3.141592653589793;

std::string list(const std::vector<std::string>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : ", ") + items[i];
    }
    return text + "]";
}

// fixAngle of angles given outside [0, 2π), and inAngRange around the circle, for a range
// from 5.5 to 1 radian that passes through 0.
std::string angles() {
    const double start = 5.5, end = 1.0;
    std::vector<std::string> samples;
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const double angle = degrees * kPi / 180.0;
        samples.push_back("{\"angle\": " + jsonNumber(angle) + ", \"inside\": " +
                          std::to_string(Velto::inAngRange(angle, start, end)) + "}");
    }
    std::vector<std::string> given;
    for (double angle : {-1.0, 7.5, 13.0, -8.0}) {
        given.push_back("{\"angle\": " + jsonNumber(angle) +
                        ", \"fixed\": " + jsonNumber(Velto::fixAngle(angle)) + ", \"inside\": " +
                        std::to_string(Velto::inAngRange(angle, start, end)) + "}");
    }
    return "{\"figure\": \"angles\", \"start\": " + jsonNumber(start) +
           ", \"end\": " + jsonNumber(end) + ",\n \"samples\": " + list(samples) +
           ",\n \"given\": " + list(given) + "}\n";
}

// sortBreaks on an arc from 5.5 to 1 radian through 0. One break lies a hair below the
// start, equal to it within tolerance: it is lifted by a turn and so comes last.
std::string breaks() {
    const double start = 5.5, end = 1.0;
    const double given[] = {0.5, 5.8, 0.2, 6.1, start - 1e-12, 0.9};
    KyArray<double> sorted;
    std::vector<std::string> givenText, sortedText;
    for (double angle : given) {
        sorted.append(angle);
        givenText.push_back(jsonNumber(angle));
    }
    Velto::sortBreaks(sorted, start, end);
    for (int i = 0; i < sorted.length(); ++i) {
        sortedText.push_back(jsonNumber(sorted[i]));
    }
    return "{\"figure\": \"breaks\", \"start\": " + jsonNumber(start) +
           ", \"end\": " + jsonNumber(end) + ",\n \"given\": " + list(givenText) +
           ",\n \"sorted\": " + list(sortedText) + "}\n";
}

// A point given in the entity-plane system of a tilted normal, carried into the world (no
// current drawing) and into a user system turned by 30 degrees about Z.
std::string planes() {
    const KyGeVector3d normal(0.48, 0.6, 0.64);
    const KyGePoint3d point(1.0, 2.0, 0.5);
    // The user axes turned by 30 degrees, written out: the C runtime's cosine and sine may
    // differ in their last bits between systems, the library's answers may not.
    const double cos30 = 0.86602540378443871, sin30 = 0.49999999999999994;
    const KyGePoint3d origin(2.0, 1.0, 0.0);
    const KyGeVector3d userX(cos30, sin30, 0.0);
    const KyGeVector3d userY(-sin30, cos30, 0.0);

    KyDbDatabase* const previous = s_pServices->currentDatabase;
    s_pServices->currentDatabase = nullptr;
    const KyGeVector3d planeX = Velto::xformEcs2Ucs(KyGeVector3d(1, 0, 0), normal);
    const KyGeVector3d planeY = Velto::xformEcs2Ucs(KyGeVector3d(0, 1, 0), normal);
    const KyGeVector3d planeZ = Velto::xformEcs2Ucs(KyGeVector3d(0, 0, 1), normal);
    const KyGePoint3d world = Velto::xformEcs2Ucs(point, normal);

    KyDbDatabase drawing;
    drawing.setUcsorg(origin);
    drawing.setUcsxdir(userX);
    drawing.setUcsydir(userY);
    s_pServices->currentDatabase = &drawing;
    const KyGePoint3d user = Velto::xformEcs2Ucs(point, normal);
    const KyGePoint3d userFromWorld = Velto::xformWcs2Ucs(world);
    s_pServices->currentDatabase = previous;

    return "{\"figure\": \"planes\", \"normal\": " + jsonVector(normal) +
           ", \"point\": " + jsonPoint(point) + ",\n \"planeAxes\": " +
           list({jsonVector(planeX), jsonVector(planeY), jsonVector(planeZ)}) +
           ",\n \"user\": {\"origin\": " + jsonPoint(origin) + ", \"xAxis\": " + jsonVector(userX) +
           ", \"yAxis\": " + jsonVector(userY) + "},\n \"pointInWorld\": " + jsonPoint(world) +
           ", \"pointInUser\": " + jsonPoint(user) +
           ", \"pointInUserFromWorld\": " + jsonPoint(userFromWorld) + "}\n";
}

// getAngles, computeArcPoint and bumpDimLinePnt for one arc about centre.
std::string arcCase(KyGePoint3d centre, KyGePoint3d first, KyGePoint3d second, KyGePoint3d arcPoint,
                    KyGePoint3d extensionEnd, KyGePoint3d dimLinePoint) {
    std::string text = "{\"centre\": " + jsonPoint(centre) + ", \"first\": " + jsonPoint(first) +
                       ", \"second\": " + jsonPoint(second) +
                       ", \"arcPoint\": " + jsonPoint(arcPoint) +
                       ",\n  \"extensionEnd\": " + jsonPoint(extensionEnd) +
                       ", \"dimLinePoint\": " + jsonPoint(dimLinePoint);
    double start = 0.0, end = 0.0;
    Velto::getAngles(centre, first, second, arcPoint, start, end);
    Velto::computeArcPoint(extensionEnd, centre, arcPoint);
    const double radius = Velto::distanTo(centre, arcPoint);
    Velto::bumpDimLinePnt(start, end, radius, dimLinePoint, centre, KyGePoint3d());
    return text + ",\n  \"start\": " + jsonNumber(start) + ", \"end\": " + jsonNumber(end) +
           ", \"firstAfter\": " + jsonPoint(first) + ", \"secondAfter\": " + jsonPoint(second) +
           ",\n  \"radius\": " + jsonNumber(radius) +
           ", \"extensionEndOnArc\": " + jsonPoint(extensionEnd) +
           ", \"dimLinePointBumped\": " + jsonPoint(dimLinePoint) + "}";
}

// An arc whose points come in clockwise order (getAngles exchanges them), and a degenerate
// one whose two points coincide, with an extension end on the centre.
std::string arcs() {
    const KyGePoint3d centre(0, 0, 0);
    return "{\"figure\": \"arcs\",\n \"ordinary\": " +
           arcCase(centre, KyGePoint3d(0, 4, 0), KyGePoint3d(4, 0, 0), KyGePoint3d(3, 3, 0),
                   KyGePoint3d(1, 5, 0), KyGePoint3d(1.5, 3.5, 0)) +
           ",\n \"degenerate\": " +
           arcCase(centre, KyGePoint3d(4, 0, 0), KyGePoint3d(4, 0, 0), KyGePoint3d(0, 3, 0), centre,
                   KyGePoint3d(-1, 2, 0)) +
           "}\n";
}

const struct {
    const char* name;
    std::string (*data)();
} kFigures[] = {
    {"angles", angles},
    {"breaks", breaks},
    {"planes", planes},
    {"arcs", arcs},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        for (const auto& figure : kFigures) {
            if (std::strcmp(argv[1], figure.name) == 0) {
                std::fputs(figure.data().c_str(), stdout);
                return 0;
            }
        }
    }
    std::fputs("usage: velto-figure-data angles|breaks|planes|arcs\n", stderr);
    return 2;
}
