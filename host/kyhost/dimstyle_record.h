// The host's dimension-style record: the fourteen values that the dimension-style rules read.
#ifndef KYHOST_DIMSTYLE_RECORD_H
#define KYHOST_DIMSTYLE_RECORD_H

#include <kyhost/export.h>

// A stand-in record that holds its values; a new record has every flag false, every code 0
// and every value 0.0. The queries are declared in the host's order.
class KYHOST_API KyDbDimStyleTableRecord {
  public:
    bool styleFlagA() const;
    int styleCodeA() const;
    double styleValueA() const;
    double styleValueB() const;
    bool styleFlagB() const;
    int styleCodeB() const;
    double styleValueC() const;
    bool styleFlagC() const;
    bool styleFlagD() const;
    bool styleFlagE() const;
    bool styleFlagF() const;
    double styleValueD() const;
    bool styleFlagG() const;
    double styleValueE() const;

    void setStyleFlagA(bool value);
    void setStyleCodeA(int value);
    void setStyleValueA(double value);
    void setStyleValueB(double value);
    void setStyleFlagB(bool value);
    void setStyleCodeB(int value);
    void setStyleValueC(double value);
    void setStyleFlagC(bool value);
    void setStyleFlagD(bool value);
    void setStyleFlagE(bool value);
    void setStyleFlagF(bool value);
    void setStyleValueD(double value);
    void setStyleFlagG(bool value);
    void setStyleValueE(double value);

  private:
    bool flagA_ = false;
    int codeA_ = 0;
    double valueA_ = 0.0;
    double valueB_ = 0.0;
    bool flagB_ = false;
    int codeB_ = 0;
    double valueC_ = 0.0;
    bool flagC_ = false;
    bool flagD_ = false;
    bool flagE_ = false;
    bool flagF_ = false;
    double valueD_ = 0.0;
    bool flagG_ = false;
    double valueE_ = 0.0;
};

#endif  // KYHOST_DIMSTYLE_RECORD_H
