// Transforms between the world, the current drawing's user and an entity's coordinate systems.
// The user system (ucsorg, ucsxdir, ucsydir of s_pServices->currentDatabase) is read afresh at
// every call; its Z direction is ucsxdir × ucsydir as stored, not normalised. An entity's
// system is the host's plane system of its normal (KyGeMatrix3d::planeToWorld).
// A null s_pServices counts as no current database.
#ifndef VELTO15_TRANSFORMS_H
#define VELTO15_TRANSFORMS_H

#include <kyhost/geometry.h>
#include <velto15/export.h>

namespace Velto {

// Writes the user-to-world transform into matrix and returns 1; with no current database
// returns 0 and leaves matrix untouched.
VELTO_API int getUcs2Wcs(KyGeMatrix3d& matrix);
// Writes the world-to-user transform (the inverse of getUcs2Wcs's) and returns 1; with no
// current database returns 0 and leaves matrix untouched. A user system whose axes do not
// span space cannot be inverted: matrix then holds the user-to-world transform.
VELTO_API int getWcs2Ucs(KyGeMatrix3d& matrix);

// The world point or vector in user coordinates (a vector is not moved by the origin);
// unchanged with no current database.
VELTO_API KyGePoint3d xformWcs2Ucs(const KyGePoint3d& point);
VELTO_API KyGeVector3d xformWcs2Ucs(const KyGeVector3d& vector);

// The point or vector, given in the plane system of normal, in user coordinates; in world
// coordinates with no current database.
VELTO_API KyGePoint3d xformEcs2Ucs(const KyGePoint3d& point, KyGeVector3d normal);
VELTO_API KyGeVector3d xformEcs2Ucs(const KyGeVector3d& vector, KyGeVector3d normal);

// Non-zero when normal points the same way as the user Z direction, whatever its length
// (KyGeVector3d::isCodirectionalTo with KyGeContext::gTol); 0 with no current database.
VELTO_API int inCurrentUcsXY(const KyGeVector3d& normal);

// The angle in [0, 2π) of the user X direction seen in the XY plane of localSystem, from its
// X axis towards its Y axis; the world X direction with no current database.
VELTO_API double userToLocalAngle(const KyGeMatrix3d& localSystem);
// The angle in [0, 2π) of direction in the plane system of normal, from that system's X axis;
// the part along the normal is ignored and a direction along the normal gives 0.
VELTO_API double userToLocalAngle(const KyGeVector3d& normal, const KyGeVector3d& direction);

}  // namespace Velto

#endif  // VELTO15_TRANSFORMS_H
