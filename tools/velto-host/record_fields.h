// The fourteen values of a dimension-style record, by name, for --set NAME=VALUE and for
// the probe records of the rule inspector.
#ifndef VELTO_TOOLS_VELTO_HOST_RECORD_FIELDS_H
#define VELTO_TOOLS_VELTO_HOST_RECORD_FIELDS_H

#include <kyhost/dimstyle_record.h>

#include <array>
#include <string>
#include <string_view>

namespace velto_host {

enum class FieldKind { kFlag, kCode, kValue };

// One record value: its query's name and the setter for its kind (the others are null).
struct RecordField {
    const char* name;
    FieldKind kind;
    void (KyDbDimStyleTableRecord::*setFlag)(bool);
    void (KyDbDimStyleTableRecord::*setCode)(int);
    void (KyDbDimStyleTableRecord::*setValue)(double);
};

constexpr int kRecordFieldCount = 14;

// The fourteen values in the host's order of the queries.
const std::array<RecordField, kRecordFieldCount>& recordFields();

// Applies "NAME=VALUE" to record. A flag takes true, false, 1 or 0; a code a whole number;
// a value any number, inf and nan included. Throws UsageError, leaving record unchanged,
// for a missing '=', an unknown name or a value that does not parse.
void applyRecordSetting(KyDbDimStyleTableRecord& record, std::string_view setting);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_RECORD_FIELDS_H
