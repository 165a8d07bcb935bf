// Inside the stand-in host: the registered classes of the host's own objects.
#ifndef KYHOST_SRC_RX_REGISTRY_H
#define KYHOST_SRC_RX_REGISTRY_H

class KyRxClass;

namespace kyhost {

enum class HostClass {
    kRxObject,
    kRxClass,
    kRxDictionary,
    kDbObject,
    kDbEntity,
    kDbBlockTable,
    kDbBlockTableRecord,
    kDbLine,
    kDbCircle,
    kDbBlockReference,
    kDbDimension,
};

// The class of one of the host's own objects; registered with the system registry on first
// use, and kept even when a test takes its name out of the class dictionary.
KyRxClass* hostClass(HostClass which);

}  // namespace kyhost

#endif  // KYHOST_SRC_RX_REGISTRY_H
