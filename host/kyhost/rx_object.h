// The host's runtime classes: the base object, classes, dictionaries and the registry.
#ifndef KYHOST_RX_OBJECT_H
#define KYHOST_RX_OBJECT_H

#include <kyhost/export.h>
#include <kyhost/status.h>

class KyRxClass;

namespace KyRx {

enum Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };

}  // namespace KyRx

// Base of every object of the runtime-class system. The virtual operations keep this order:
// destructor, isA, clone, copyFrom, isEqualTo, comparedTo.
class KYHOST_API KyRxObject {
  public:
    virtual ~KyRxObject();
    // The object's class; null when the object belongs to no registered class.
    virtual KyRxClass* isA() const;
    // A new object of the same class with this one's contents, owned by the caller: the
    // class creates an object and copyFrom fills it. Null when either step fails.
    virtual KyRxObject* clone() const;
    // Copies the contents of other into this object; eNotApplicable unless a class says how.
    virtual Torv::ErrorStatus copyFrom(const KyRxObject* other);
    // True only for the object itself unless a class compares contents.
    virtual bool isEqualTo(const KyRxObject* other) const;
    // kEqual for the object itself, kNotOrderable for anything else unless a class orders.
    virtual KyRx::Ordering comparedTo(const KyRxObject* other) const;

    // The class "KyRxObject", root of every class.
    static KyRxClass* desc();

  protected:
    KyRxObject();
    KyRxObject(const KyRxObject& other);
    KyRxObject& operator=(const KyRxObject& other) = default;
};

// A runtime class: a name, a parent and an optional creation function. Classes are made by
// newKyRxClass and live as long as the process.
class KYHOST_API KyRxClass : public KyRxObject {
  public:
    typedef KyRxObject* (*CreateFunction)();

    KyRxClass* isA() const override;
    static KyRxClass* desc();

    const char* name() const { return name_; }
    // Null for the root class and for a class whose parent was not registered.
    KyRxClass* myParent() const { return parent_; }
    // True when this class is other or descends from it; false for null.
    bool derivesFrom(const KyRxClass* other) const;
    // A new object from the creation function; null when the class has none or it fails.
    KyRxObject* create() const;

  private:
    friend class KyRxRegistryBuilder;
    KyRxClass(const char* name, KyRxClass* parent, CreateFunction create);
    ~KyRxClass() override;

    char* name_;
    KyRxClass* parent_;
    CreateFunction create_;
};

// A dictionary of named runtime objects. The system registry is one; its entry
// "ClassDictionary" is another, which holds only KyRxClass objects, under their names.
class KYHOST_API KyRxDictionary : public KyRxObject {
  public:
    KyRxClass* isA() const override;
    static KyRxClass* desc();

    // The entry of that name, or null (also for a null name).
    KyRxObject* lookup(const char* name) const;

  private:
    friend class KyRxRegistryBuilder;
    struct Entries;
    KyRxDictionary();
    ~KyRxDictionary() override;

    Entries* entries_;
};

// The system registry, made with the host's own classes on first use; never null.
KYHOST_API KyRxDictionary* kyrxSysRegistry();

// Registers the class name with the parent of name parentName and returns it. When a class
// of that name is registered already, that class is returned and nothing changes. flags and
// the two texts are accepted and not used. Null for a null or empty name.
KYHOST_API KyRxClass* newKyRxClass(const char* name, const char* parentName, int flags,
                                   KyRxObject* (*create)(), const char* dxfName,
                                   const char* appName);

// Takes cls out of the class dictionary (when it is the class registered under its name) and
// makes it create nothing from then on; a module calls it for a class it registered before
// its code goes away. The class object stays alive for whoever still holds it (a child class,
// a cached pointer). Null does nothing.
KYHOST_API void deleteKyRxClass(KyRxClass* cls);

// The host's fatal stop: the default handler prints the message and ends the process. A test
// may install a handler that returns (see kyhost/sim.h); callers then give up what they
// were doing.
KYHOST_API void kyrx_abort(const char* message);

#endif  // KYHOST_RX_OBJECT_H
