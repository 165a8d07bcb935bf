// The stand-in dimension-style record: plain stored values.
#include <kyhost/dimstyle_record.h>

// Keeps fourteen independent settings of a dimension style, each with a getter and a setter that
// touch one field and nothing else. The letters run separately for each kind, so styleFlagA,
// styleCodeA and styleValueA are three unrelated fields. No setter adjusts another setting, so
// they may be called in any order.
bool KyDbDimStyleTableRecord::styleFlagA() const {
    return flagA_;
}
int KyDbDimStyleTableRecord::styleCodeA() const {
    return codeA_;
}
double KyDbDimStyleTableRecord::styleValueA() const {
    return valueA_;
}
double KyDbDimStyleTableRecord::styleValueB() const {
    return valueB_;
}
bool KyDbDimStyleTableRecord::styleFlagB() const {
    return flagB_;
}
int KyDbDimStyleTableRecord::styleCodeB() const {
    return codeB_;
}
double KyDbDimStyleTableRecord::styleValueC() const {
    return valueC_;
}
bool KyDbDimStyleTableRecord::styleFlagC() const {
    return flagC_;
}
bool KyDbDimStyleTableRecord::styleFlagD() const {
    return flagD_;
}
bool KyDbDimStyleTableRecord::styleFlagE() const {
    return flagE_;
}
bool KyDbDimStyleTableRecord::styleFlagF() const {
    return flagF_;
}
double KyDbDimStyleTableRecord::styleValueD() const {
    return valueD_;
}
bool KyDbDimStyleTableRecord::styleFlagG() const {
    return flagG_;
}
double KyDbDimStyleTableRecord::styleValueE() const {
    return valueE_;
}

void KyDbDimStyleTableRecord::setStyleFlagA(bool value) {
    flagA_ = value;
}
// Any int is kept, negative ones included; a reader that switches on the code has to handle values
// it does not know.
void KyDbDimStyleTableRecord::setStyleCodeA(int value) {
    codeA_ = value;
}
// The double is stored without rounding or a range check, so infinities and NaN come back from the
// getter too. A NaN never compares equal to itself, which matters when testing whether a value has
// changed.
void KyDbDimStyleTableRecord::setStyleValueA(double value) {
    valueA_ = value;
}
void KyDbDimStyleTableRecord::setStyleValueB(double value) {
    valueB_ = value;
}
void KyDbDimStyleTableRecord::setStyleFlagB(bool value) {
    flagB_ = value;
}
void KyDbDimStyleTableRecord::setStyleCodeB(int value) {
    codeB_ = value;
}
void KyDbDimStyleTableRecord::setStyleValueC(double value) {
    valueC_ = value;
}
void KyDbDimStyleTableRecord::setStyleFlagC(bool value) {
    flagC_ = value;
}
void KyDbDimStyleTableRecord::setStyleFlagD(bool value) {
    flagD_ = value;
}
void KyDbDimStyleTableRecord::setStyleFlagE(bool value) {
    flagE_ = value;
}
void KyDbDimStyleTableRecord::setStyleFlagF(bool value) {
    flagF_ = value;
}
void KyDbDimStyleTableRecord::setStyleValueD(double value) {
    valueD_ = value;
}
void KyDbDimStyleTableRecord::setStyleFlagG(bool value) {
    flagG_ = value;
}
void KyDbDimStyleTableRecord::setStyleValueE(double value) {
    valueE_ = value;
}
