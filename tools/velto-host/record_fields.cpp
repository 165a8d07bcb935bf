// The record values by name, and --set NAME=VALUE.
#include "record_fields.h"

#include "arguments.h"

#include <optional>

namespace velto_host {

namespace {

using Record = KyDbDimStyleTableRecord;

// Ties the names of record values to the record's setters and applies one NAME=VALUE setting
// through them. The three helpers build entries in which only the setter matching the kind is set;
// applyRecordSetting looks the entry up by name, switches on its kind and calls that setter. The
// text is parsed before the setter is called, so input that does not parse throws while the record
// is still untouched.
RecordField flag(const char* name, void (Record::*setter)(bool)) {
    return {name, FieldKind::kFlag, setter, nullptr, nullptr};
}

RecordField code(const char* name, void (Record::*setter)(int)) {
    return {name, FieldKind::kCode, nullptr, setter, nullptr};
}

RecordField value(const char* name, void (Record::*setter)(double)) {
    return {name, FieldKind::kValue, nullptr, nullptr, setter};
}

// Compares whole names, letter case included. The result points into the static array of
// recordFields, so it stays valid after the call; null means no such name.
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
    // Built on the first call and shared by later ones. Fewer entries than kRecordFieldCount would
    // still compile but leave null names at the end, which findField must not compare.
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
    // Splits at the first equals sign, so any later one belongs to the value: "a=b=c" gives the
    // name a and the text b=c. An empty name gets past this check and is refused by the lookup.
    const std::size_t equals = setting.find('=');
    if (equals == std::string_view::npos) {
        throw UsageError("--set needs NAME=VALUE, not '" + std::string(setting) + "'");
    }
    const std::string_view name = setting.substr(0, equals);
    const std::string_view text = setting.substr(equals + 1);
    const RecordField* field = findField(name);
    if (field == nullptr) {
        throw UsageError("unknown record value '" + std::string(name) + "'");
    }
    const std::string subject = field->name;
    // Only builds the error; the cases below throw it.
    auto refuse = [&](const char* expected) {
        return UsageError(subject + " needs " + expected + ", not '" + std::string(text) + "'");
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
            const ParsedNumber<int> parsed = parseInt(text);
            if (!parsed.value) {
                throw wholeNumberError(subject, text, parsed.outOfRange);
            }
            (record.*field->setCode)(*parsed.value);
            break;
        }
        case FieldKind::kValue: {
            const ParsedNumber<double> parsed = parseDouble(text);
            // Tested first, so a number out of range gets this message and not the one for text
            // that is no number.
            if (parsed.outOfRange) {
                throw UsageError(subject + " '" + std::string(text) +
                                 "' is out of range: beyond the largest number or too small "
                                 "to be told from zero");
            }
            if (!parsed.value) {
                throw refuse("a number");
            }
            (record.*field->setValue)(*parsed.value);
            break;
        }
    }
}

}  // namespace velto_host
