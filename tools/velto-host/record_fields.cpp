// The record values by name, and --set NAME=VALUE.
#include "record_fields.h"

#include "arguments.h"

#include <optional>

namespace veltohost {

namespace {

using Record = KyDbDimStyleTableRecord;

RecordField flag(const char* name, void (Record::*setter)(bool)) {
    return {name, FieldKind::kFlag, setter, nullptr, nullptr};
}

RecordField code(const char* name, void (Record::*setter)(int)) {
    return {name, FieldKind::kCode, nullptr, setter, nullptr};
}

RecordField value(const char* name, void (Record::*setter)(double)) {
    return {name, FieldKind::kValue, nullptr, nullptr, setter};
}

const RecordField* findField(std::string_view name) {
    for (const RecordField& field : recordFields()) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace

const std::array<RecordField, kRecordFieldCount>& recordFields() {
    static const std::array<RecordField, kRecordFieldCount> fields = {
        flag("styleFlagA", &Record::setStyleFlagA),
        code("styleCodeA", &Record::setStyleCodeA),
        value("styleValueA", &Record::setStyleValueA),
        value("styleValueB", &Record::setStyleValueB),
        flag("styleFlagB", &Record::setStyleFlagB),
        code("styleCodeB", &Record::setStyleCodeB),
        value("styleValueC", &Record::setStyleValueC),
        flag("styleFlagC", &Record::setStyleFlagC),
        flag("styleFlagD", &Record::setStyleFlagD),
        flag("styleFlagE", &Record::setStyleFlagE),
        flag("styleFlagF", &Record::setStyleFlagF),
        value("styleValueD", &Record::setStyleValueD),
        flag("styleFlagG", &Record::setStyleFlagG),
        value("styleValueE", &Record::setStyleValueE),
    };
    return fields;
}

void applyRecordSetting(KyDbDimStyleTableRecord& record, std::string_view setting) {
    const std::size_t equals = setting.find('=');
    if (equals == std::string_view::npos) {
        throw UsageError("--set needs NAME=VALUE, not '" + std::string(setting) + "'");
    }
    const std::string_view name = setting.substr(0, equals);
    const std::string_view text = setting.substr(equals + 1);
    const RecordField* field = findField(name);
    if (field == nullptr) {
        throw UsageError("unknown record value '" + std::string(name) +
                         "' (see --help for the fourteen names)");
    }
    auto refuse = [&](const char* expected) {
        return UsageError(std::string(field->name) + " needs " + expected + ", not '" +
                          std::string(text) + "'");
    };
    switch (field->kind) {
        case FieldKind::kFlag: {
            const std::optional<bool> parsed = parseBool(text);
            if (!parsed) {
                throw refuse("true, false, 1 or 0");
            }
            (record.*field->setFlag)(*parsed);
            break;
        }
        case FieldKind::kCode: {
            const std::optional<int> parsed = parseInt(text);
            if (!parsed) {
                throw refuse("a whole number");
            }
            (record.*field->setCode)(*parsed);
            break;
        }
        case FieldKind::kValue: {
            const std::optional<double> parsed = parseDouble(text);
            if (!parsed) {
                throw refuse("a number");
            }
            (record.*field->setValue)(*parsed);
            break;
        }
    }
}

}  // namespace veltohost
