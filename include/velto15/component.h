// KyDmComponent: a runtime-class object that refers to one database object by identifier or
// by pointer, and opens, closes and releases it.
#ifndef VELTO15_COMPONENT_H
#define VELTO15_COMPONENT_H

#include <kyhost/object_id.h>
#include <kyhost/rx_object.h>
#include <velto15/export.h>

class KyDbObject;

// A reference to one object, in one of three shapes:
// - empty: refers to nothing;
// - by identifier: the identifier is set, and the pointer is null or the object as the
//   component opened it through that identifier;
// - by pointer: the identifier is null and the pointer is set.
//
// Ownership. The component owns an object of no database that it holds by pointer, and
// deletes it through its virtual destructor when it lets go of it. An object of a database
// is never deleted, only closed: the component closes what it opened and also a database
// object handed in by pointer, which must therefore be open (its holder hands the closing
// over). Once such an object is closed, the component keeps only its identifier.
//
// Copies. A copy never closes or deletes what the original closes or deletes: it gets its
// own clone() of an object of no database (and is empty when no clone can be made), and
// only the identifier of any other object, the pointer staying null. So only the original
// closes an object it opened or was handed.
//
// The class is registered with the host as "KyDmComponent", child of "KyRxObject" (see
// rxInit). clone() of a component gives null: the class copies nothing through copyFrom.
class VELTO_API KyDmComponent : public KyRxObject {
  public:
    // An empty component.
    KyDmComponent();
    // set(id).
    KyDmComponent(KyDbObjectId id);
    // set(object).
    KyDmComponent(KyDbObject* object);
    // See "Copies" above; nothing is opened or closed.
    KyDmComponent(const KyDmComponent& other);
    // Lets go of the present object (as set does), then copies as the copy constructor.
    KyDmComponent& operator=(const KyDmComponent& other);
    KyDmComponent& operator=(KyDbObjectId id);
    KyDmComponent& operator=(KyDbObject* object);
    // Lets go of the present object (cleanUp).
    ~KyDmComponent() override;

    // The class "KyDmComponent", as desc gives it.
    KyRxClass* isA() const override;

    // The pointer held, without opening anything.
    operator KyDbObject*() { return object_; }
    operator const KyDbObject*() const { return object_; }

    // Opens the object and returns it; null on failure, reported by no status.
    // - By pointer to an object of no database: returns it; nothing is opened.
    // - By pointer to a database object: takes that object's identifier, then as below.
    // - By identifier: when the identifier belongs to the current database, opens it in
    //   mode (erased objects too when openErased) and keeps the pointer; with s_pServices
    //   null there is no current database, so that fails. The object the
    //   component holds open (opened before, or handed in) is closed first. Any failure, or
    //   an identifier of another database, then empties the component and returns null.
    // - Empty: null.
    KyDbObject* open(KyDb::OpenMode mode, bool openErased = false);
    // Closes the object held and drops the pointer, keeping the identifier; a database
    // object held by pointer leaves its identifier behind. An object of no database is
    // kept (its close changes nothing). Close statuses are ignored.
    void close();
    // Writes the identifier, or the held object's objectId() when held by pointer; leaves
    // id as it was when the component is empty.
    void get(KyDbObjectId& id) const;
    // Lets go of the present object (cleanUp), then refers to id.
    void set(KyDbObjectId id);
    // Lets go of the present object (cleanUp), then holds object. Handing in the very
    // object of no database that the component owns already keeps it as it is; a database
    // object handed in again is a new opening handed over, so the previous one is closed.
    void set(KyDbObject* object);

    // Registers the class with the host's class dictionary. Does nothing when the class
    // found there is gpDesc already; calls kyrx_abort("Class mismatch") when another class
    // holds the name while gpDesc is set. The library never calls it: the module that loads
    // the library does, once, before components are made by class name. Forgetting it gives
    // no error, and posting, the last dimension and the components' own open and close
    // still work; but (unless another module registered the class) desc() and isA()
    // give null, cast() knows only real components, and the host cannot create a component
    // by name, since its class dictionary holds no "KyDmComponent". Registering the class
    // keeps the library loaded until the process ends, since the dictionary keeps its
    // creation function: a later dlclose or FreeLibrary leaves it in place, and loading it
    // again gives the same copy, for which rxInit changes nothing. Components that the host
    // made itself, without the class, must be gone before an unload of a library that
    // registered nothing: their code goes with it.
    static void rxInit();
    // The class: gpDesc, or else the entry "KyDmComponent" of the host's class dictionary,
    // remembered in gpDesc. Null when it is not registered or there is no class dictionary.
    static KyRxClass* desc();
    // object as a component: null for null; the object when its class derives from desc();
    // when the object's class is null, the object if it is a component; else null.
    static KyDmComponent* cast(const KyRxObject* object);

    // The class once found or registered; null until then.
    static KyRxClass* gpDesc;

  protected:
    // Lets go of the present object: closes it, deletes it when it belongs to no database,
    // and clears both fields. Close statuses are ignored.
    void cleanUp();

  private:
    KyDbObjectId id_;
    KyDbObject* object_ = nullptr;
};

#endif  // VELTO15_COMPONENT_H
