// The stand-in host's entity base: property index, explosion and copies.
#include <kyhost/db_object.h>

#include "object_protocol.h"
#include "rx_registry.h"

// Gives entities their public explode and clone calls, which take a due injected fault, check read
// access and then leave the work to the explodePieces and copyEntity of the concrete class.
KyRxClass* KyDbEntity::isA() const {
    return desc();
}

KyRxClass* KyDbEntity::desc() {
    return kyhost::hostClass(kyhost::HostClass::kDbEntity);
}

Torv::ErrorStatus KyDbEntity::setPropertyIndex(int index, bool) {
    if (!checkWritable()) {
        return Torv::eNotOpenForWrite;
    }
    propertyIndex_ = index;
    return Torv::eSuccess;
}

// The fault comes first, so an injected failure counts no breach.
Torv::ErrorStatus KyDbEntity::explodeToArray(KyArray<void*>& pieces) const {
    const kyhost::Fault fault = kyhost::takeFault(kysim::Call::kExplode);
    if (fault.effect == kyhost::FaultEffect::kFail) {
        return fault.status;
    }
    if (!checkReadable()) {
        return Torv::eNotOpenForRead;
    }
    return explodePieces(pieces);
}

// Serves entities that have no pieces; the array stays unchanged.
Torv::ErrorStatus KyDbEntity::explodePieces(KyArray<void*>&) const {
    return Torv::eNotApplicable;
}

KyRxObject* KyDbEntity::clone() const {
    const kyhost::Fault fault = kyhost::takeFault(kysim::Call::kClone);
    // After an injected failure the access check is skipped.
    if (fault.effect == kyhost::FaultEffect::kFail || !checkReadable()) {
        return nullptr;
    }
    return copyEntity();
}
