// Transforms between the world, the current drawing's user and an entity's coordinate systems.
#include <velto15/transforms.h>

#include <kyhost/database.h>
#include <velto15/geometry.h>

#include "angle_math.h"
#include "support/host_context.h"

namespace Velto {

// Builds the matrix from user to world coordinates out of the current database's UCS origin and
// axes, and returns 0 with matrix untouched when there is no current database. getWcs2Ucs inverts
// that matrix, and the world-to-user conversions apply the inverse. Entity coordinates go through
// world coordinates first, then take the same path.
int getUcs2Wcs(KyGeMatrix3d& matrix) {
    const KyDbDatabase* database = velto_detail::currentDatabase();
    if (database == nullptr) {
        return 0;
    }
    const KyGeVector3d xDir = database->ucsxdir();
    const KyGeVector3d yDir = database->ucsydir();
    // The Z axis is derived as X cross Y: X (1,0,0) and Y (0,1,0) give (0,0,1).
    matrix.setCoordSystem(database->ucsorg(), xDir, yDir, xDir.crossProduct(yDir));
    return 1;
}

// Inverts in place only after a successful write, so on 0 the caller's matrix keeps its old value.
int getWcs2Ucs(KyGeMatrix3d& matrix) {
    const int written = getUcs2Wcs(matrix);
    if (written != 0) {
        matrix.invert();
    }
    return written;
}

// With no current database the argument comes back as it is: transforming it by the
// identity would turn an infinite coordinate into NaN (0 times infinity) and -0.0 into 0.0.
KyGePoint3d xformWcs2Ucs(const KyGePoint3d& point) {
    KyGeMatrix3d toUser;
    KyGePoint3d result = point;
    return getWcs2Ucs(toUser) != 0 ? result.transformBy(toUser) : result;
}

KyGeVector3d xformWcs2Ucs(const KyGeVector3d& vector) {
    KyGeMatrix3d toUser;
    KyGeVector3d result = vector;
    return getWcs2Ucs(toUser) != 0 ? result.transformBy(toUser) : result;
}

// With no current database the second step changes nothing, so the result is the point in world
// coordinates.
KyGePoint3d xformEcs2Ucs(const KyGePoint3d& point, KyGeVector3d normal) {
    KyGePoint3d world = point;
    return xformWcs2Ucs(world.transformBy(KyGeMatrix3d::planeToWorld(normal)));
}

KyGeVector3d xformEcs2Ucs(const KyGeVector3d& vector, KyGeVector3d normal) {
    KyGeVector3d world = vector;
    return xformWcs2Ucs(world.transformBy(KyGeMatrix3d::planeToWorld(normal)));
}

int inCurrentUcsXY(const KyGeVector3d& normal) {
    const KyDbDatabase* database = velto_detail::currentDatabase();
    if (database == nullptr) {
        return 0;
    }
    const KyGeVector3d zDir = database->ucsxdir().crossProduct(database->ucsydir());
    return zDir.isCodirectionalTo(normal, KyGeContext::gTol) ? 1 : 0;
}

double userToLocalAngle(const KyGeMatrix3d& localSystem) {
    KyGeMatrix3d toWorld;
    // The result may be ignored: without a current database toWorld stays the identity, and userX
    // is the world X axis.
    getUcs2Wcs(toWorld);
    KyGePoint3d userOrigin;
    KyGeVector3d userX, userY, userZ;
    toWorld.getCoordSystem(userOrigin, userX, userY, userZ);

    KyGePoint3d origin;
    KyGeVector3d localX, localY, localZ;
    localSystem.getCoordSystem(origin, localX, localY, localZ);
    const KyGePlane localPlane(origin, localX, localY);
    return fixAngle(userX.angleOnPlane(localPlane));
}

// Depends on the arguments alone, not on the current UCS. The component of direction along normal
// is dropped, as only x and y enter the angle.
double userToLocalAngle(const KyGeVector3d& normal, const KyGeVector3d& direction) {
    KyGeVector3d inPlane = direction;
    inPlane.transformBy(KyGeMatrix3d::worldToPlane(normal));
    return fixAngle(velto_detail::polarAngle(inPlane.y, inPlane.x));
}

}  // namespace Velto
