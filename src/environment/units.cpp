// KyDmUnits: strings by identifier from the shared resource module.
#include <velto15/environment.h>

#include "environment/resource_module.h"

#include <cstdint>

namespace {

// The buffer size given to the system, NUL included.
constexpr int kStringCapacity = 255;

}  // namespace

// The member is never read; it is set only so that copying it reads a defined value.
KyDmUnits::KyDmUnits() : reserved_(0) {}

KyDmUnits::~KyDmUnits() = default;

KyDmUnits& KyDmUnits::operator=(const KyDmUnits& other) {
    reserved_ = other.reserved_;
    return *this;
}

bool KyDmUnits::LoadStringA(int id, char*& buffer) {
    if (buffer == nullptr) {
        return false;
    }
    velto_detail::ensureResourceModule();
    if (velto_detail::gResourceModule == nullptr) {
        return false;
    }
    // String resources have 16-bit identifiers; a wider one would be cut to another's.
    if (id < 0 || id > UINT16_MAX) {
        return false;
    }
    return velto_detail::loadString(velto_detail::gResourceModule, static_cast<std::uint16_t>(id),
                                    buffer, kStringCapacity) > 0;
}
