// The host's drawing database.
#ifndef KYHOST_DATABASE_H
#define KYHOST_DATABASE_H

#include <kyhost/export.h>
#include <kyhost/geometry.h>

// One drawing.
class KYHOST_API KyDbDatabase {
  public:
    // A new drawing whose user coordinate system is the world system.
    KyDbDatabase();
    ~KyDbDatabase();
    KyDbDatabase(const KyDbDatabase&) = delete;
    KyDbDatabase& operator=(const KyDbDatabase&) = delete;

    // The user coordinate system: its origin and its X and Y directions in world
    // coordinates. The setters store what they are given; nothing is normalized or checked.
    KyGePoint3d ucsorg() const { return ucsOrigin_; }
    KyGeVector3d ucsxdir() const { return ucsXDir_; }
    KyGeVector3d ucsydir() const { return ucsYDir_; }
    void setUcsorg(const KyGePoint3d& origin) { ucsOrigin_ = origin; }
    void setUcsxdir(const KyGeVector3d& xDir) { ucsXDir_ = xDir; }
    void setUcsydir(const KyGeVector3d& yDir) { ucsYDir_ = yDir; }

  private:
    KyGePoint3d ucsOrigin_;
    KyGeVector3d ucsXDir_{1.0, 0.0, 0.0};
    KyGeVector3d ucsYDir_{0.0, 1.0, 0.0};
};

#endif  // KYHOST_DATABASE_H
