// Identifiers of database objects, and the modes in which objects are opened.
#ifndef KYHOST_OBJECT_ID_H
#define KYHOST_OBJECT_ID_H

#include <kyhost/export.h>

#include <cstdint>

class KyDbDatabase;

namespace KyDb {

enum OpenMode { kOpenForRead = 0, kOpenForWrite = 1 };

}  // namespace KyDb

// The identifier of an object of a database: one 32-bit handle, 0 for the null identifier.
// Handles are unique within the process, so the owning database follows from the handle.
// Copied and compared by value; the default value is null and constant-initialized.
class KYHOST_API KyDbObjectId {
  public:
    constexpr KyDbObjectId() = default;
    constexpr explicit KyDbObjectId(std::uint32_t handle) : handle_(handle) {}

    constexpr bool isNull() const { return handle_ == 0; }
    constexpr std::uint32_t handle() const { return handle_; }

    // The database that holds the object; null for the null identifier and for a handle
    // that names no living object.
    KyDbDatabase* database() const;

    friend constexpr bool operator==(KyDbObjectId a, KyDbObjectId b) {
        return a.handle_ == b.handle_;
    }
    friend constexpr bool operator!=(KyDbObjectId a, KyDbObjectId b) {
        return a.handle_ != b.handle_;
    }

  private:
    std::uint32_t handle_ = 0;
};

#endif  // KYHOST_OBJECT_ID_H
