// The stand-in host's runtime classes: base object, classes, dictionaries, registry, abort.
#include <kyhost/rx_object.h>
#include <kyhost/sim.h>

#include "rx_registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// KyRxObject instances alive, the registry's own classes and dictionaries not counted.
int gLiveRxObjects = 0;

// Ends the process, after replacing a null message, which must not reach the %s format.
void defaultAbortHandler(const char* message) {
    std::fprintf(stderr, "kyrx_abort: %s\n", message != nullptr ? message : "");
    std::abort();
}

kysim::AbortHandler gAbortHandler = defaultAbortHandler;

const char* const kClassDictionaryName = "ClassDictionary";

}  // namespace

struct KyRxDictionary::Entries {
    // The transparent comparison lets find take a plain C string without building a std::string.
    std::map<std::string, KyRxObject*, std::less<>> byName;
};

// Makes the registry's classes and dictionaries, which only the host may construct.
class KyRxRegistryBuilder {
  public:
    // Runs inside the initialisation of the static in registryState, so nothing called from here
    // may ask for hostClass, which would enter that initialisation again.
    KyRxRegistryBuilder() {
        registry_ = newDictionary();
        classes_ = newDictionary();
        registry_->entries_->byName[kClassDictionaryName] = classes_;

        struct HostClassName {
            kyhost::HostClass which;
            const char* name;
            kyhost::HostClass parent;
        };
        using kyhost::HostClass;
        // Each parent must stand above its children, because the loop reads the parent from host_,
        // where a later row is still null.
        static const HostClassName kHostClasses[] = {
            {HostClass::kRxObject, "KyRxObject", HostClass::kRxObject},
            {HostClass::kRxClass, "KyRxClass", HostClass::kRxObject},
            {HostClass::kRxDictionary, "KyRxDictionary", HostClass::kRxObject},
            {HostClass::kDbObject, "KyDbObject", HostClass::kRxObject},
            {HostClass::kDbEntity, "KyDbEntity", HostClass::kDbObject},
            {HostClass::kDbBlockTable, "KyDbBlockTable", HostClass::kDbObject},
            {HostClass::kDbBlockTableRecord, "KyDbBlockTableRecord", HostClass::kDbObject},
            {HostClass::kDbLine, "KyDbLine", HostClass::kDbEntity},
            {HostClass::kDbCircle, "KyDbCircle", HostClass::kDbEntity},
            {HostClass::kDbBlockReference, "KyDbBlockReference", HostClass::kDbEntity},
            {HostClass::kDbDimension, "KyDbDimension", HostClass::kDbEntity},
        };
        for (const HostClassName& entry : kHostClasses) {
            // KyRxObject names itself as its parent in the table; this turns it into a root with
            // none.
            KyRxClass* parent =
                entry.which == HostClass::kRxObject ? nullptr : host_[index(entry.parent)];
            host_[index(entry.which)] = addClass(entry.name, parent, nullptr);
        }
    }

    KyRxDictionary* registry() const { return registry_; }
    KyRxDictionary* classes() const { return classes_; }
    KyRxClass* hostClass(kyhost::HostClass which) const { return host_[index(which)]; }

    // Hides or restores the entry in the registry. The builder keeps its own pointer, so classes
    // can still be added and found through classes().
    void setClassDictionaryPresent(bool present) {
        if (present) {
            registry_->entries_->byName[kClassDictionaryName] = classes_;
        } else {
            registry_->entries_->byName.erase(kClassDictionaryName);
        }
    }

    // Replaces an entry of the same name without a check; newKyRxClass looks for one beforehand.
    KyRxClass* addClass(const char* name, KyRxClass* parent, KyRxClass::CreateFunction create) {
        KyRxClass* made = new KyRxClass(name, parent, create);
        // Takes back the increment made by the KyRxObject constructor, so that registry objects
        // stay out of the count.
        --gLiveRxObjects;
        classes_->entries_->byName[name] = made;
        return made;
    }

    // Takes the name out of the class dictionary; the class itself stays alive for whoever
    // still holds it.
    void removeClass(const char* name) {
        auto& byName = classes_->entries_->byName;
        auto found = byName.find(name);
        if (found != byName.end()) {
            // A later registration under this name creates a different class object, and
            // derivesFrom does not treat the two as the same.
            retired_.push_back(found->second);
            byName.erase(found);
        }
    }

    // Takes cls out of the class dictionary when it is registered under its name, and stops
    // its creation function, whose code may be about to go away.
    void withdrawClass(KyRxClass* cls) {
        auto& byName = classes_->entries_->byName;
        auto found = byName.find(cls->name_);
        // Another class may have been registered under the same name since; comparing the pointers
        // keeps that one in place.
        if (found != byName.end() && found->second == cls) {
            retired_.push_back(cls);
            byName.erase(found);
        }
        // From now on create() returns null instead of calling into code that may have been
        // unloaded.
        cls->create_ = nullptr;
    }

  private:
    static int index(kyhost::HostClass which) { return static_cast<int>(which); }

    static KyRxDictionary* newDictionary() {
        KyRxDictionary* made = new KyRxDictionary;
        --gLiveRxObjects;
        return made;
    }

    KyRxDictionary* registry_;
    KyRxDictionary* classes_;
    std::vector<KyRxObject*> retired_;  // classes taken out of the dictionary
    // Indexed by HostClass, so kDbDimension must stay the last value. The pointers remain valid
    // when a class is taken out of the dictionary.
    KyRxClass* host_[static_cast<int>(kyhost::HostClass::kDbDimension) + 1] = {};
};

namespace {

// Made on first use and never destroyed: modules may hold classes until the process ends.
KyRxRegistryBuilder& registryState() {
    static KyRxRegistryBuilder* state = new KyRxRegistryBuilder;
    return *state;
}

}  // namespace

namespace kyhost {

KyRxClass* hostClass(HostClass which) {
    return registryState().hostClass(which);
}

}  // namespace kyhost

// KyRxObject

KyRxObject::KyRxObject() {
    ++gLiveRxObjects;
}

KyRxObject::KyRxObject(const KyRxObject&) {
    // Copies must be counted as well, because the destructor takes one off for every object.
    ++gLiveRxObjects;
}

KyRxObject::~KyRxObject() {
    --gLiveRxObjects;
}

KyRxClass* KyRxObject::isA() const {
    return desc();
}

KyRxClass* KyRxObject::desc() {
    return kyhost::hostClass(kyhost::HostClass::kRxObject);
}

// Creates an empty object of the runtime class and lets copyFrom fill it. The result is null when
// the class has no creation function or copyFrom fails, as the base version does; otherwise the
// caller owns the copy.
KyRxObject* KyRxObject::clone() const {
    const KyRxClass* cls = isA();
    KyRxObject* copy = cls != nullptr ? cls->create() : nullptr;
    if (copy != nullptr && copy->copyFrom(this) != Torv::eSuccess) {
        delete copy;
        copy = nullptr;
    }
    return copy;
}

Torv::ErrorStatus KyRxObject::copyFrom(const KyRxObject*) {
    return Torv::eNotApplicable;
}

// Compares identity, not content, unless a class overrides it.
bool KyRxObject::isEqualTo(const KyRxObject* other) const {
    return other == this;
}

KyRx::Ordering KyRxObject::comparedTo(const KyRxObject* other) const {
    return other == this ? KyRx::kEqual : KyRx::kNotOrderable;
}

// KyRxClass

KyRxClass::KyRxClass(const char* name, KyRxClass* parent, CreateFunction create)
    : name_(new char[std::strlen(name) + 1]), parent_(parent), create_(create) {
    // Keeps its own copy of the name, terminator included, so the caller's string need not outlive
    // the call.
    std::memcpy(name_, name, std::strlen(name) + 1);
}

KyRxClass::~KyRxClass() {
    delete[] name_;
}

KyRxClass* KyRxClass::isA() const {
    return desc();
}

KyRxClass* KyRxClass::desc() {
    return kyhost::hostClass(kyhost::HostClass::kRxClass);
}

// Walks up the parents and starts with the class itself, so a class derives from itself. A null
// other gives false.
bool KyRxClass::derivesFrom(const KyRxClass* other) const {
    for (const KyRxClass* cls = this; cls != nullptr; cls = cls->parent_) {
        if (cls == other) {
            return true;
        }
    }
    return false;
}

KyRxObject* KyRxClass::create() const {
    return create_ != nullptr ? create_() : nullptr;
}

// KyRxDictionary

KyRxDictionary::KyRxDictionary() : entries_(new Entries) {}

KyRxDictionary::~KyRxDictionary() {
    delete entries_;
}

KyRxClass* KyRxDictionary::isA() const {
    return desc();
}

KyRxClass* KyRxDictionary::desc() {
    return kyhost::hostClass(kyhost::HostClass::kRxDictionary);
}

// Returns null for an unknown name; the dictionary keeps the object it returns.
KyRxObject* KyRxDictionary::lookup(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    auto found = entries_->byName.find(name);
    return found != entries_->byName.end() ? found->second : nullptr;
}

// Free functions

KyRxDictionary* kyrxSysRegistry() {
    return registryState().registry();
}

KyRxClass* newKyRxClass(const char* name, const char* parentName, int, KyRxObject* (*create)(),
                        const char*, const char*) {
    if (name == nullptr || *name == '\0') {
        return nullptr;
    }
    KyRxRegistryBuilder& state = registryState();
    // Registering a name twice returns the first class, and the new parent and creation function
    // are ignored.
    if (KyRxObject* existing = state.classes()->lookup(name)) {
        return static_cast<KyRxClass*>(existing);
    }
    // An unknown or null parent name gives a class without a parent, so parents must be registered
    // before their children. The cast holds because addClass alone fills this dictionary.
    KyRxClass* parent = static_cast<KyRxClass*>(state.classes()->lookup(parentName));
    return state.addClass(name, parent, create);
}

// Withdraws the class without freeing it, so pointers held elsewhere stay valid.
void deleteKyRxClass(KyRxClass* cls) {
    if (cls != nullptr) {
        registryState().withdrawClass(cls);
    }
}

void kyrx_abort(const char* message) {
    gAbortHandler(message);
}

namespace kysim {

int liveRxObjects() {
    return gLiveRxObjects;
}

// Returns the previous handler so that a caller can put it back later; null restores the default.
AbortHandler setAbortHandler(AbortHandler handler) {
    AbortHandler previous = gAbortHandler;
    gAbortHandler = handler != nullptr ? handler : defaultAbortHandler;
    return previous;
}

void setClassDictionaryPresent(bool present) {
    registryState().setClassDictionaryPresent(present);
}

// Affects lookup by name alone: the class keeps its creation function, unlike after
// deleteKyRxClass.
void removeClass(const char* name) {
    if (name != nullptr) {
        registryState().removeClass(name);
    }
}

}  // namespace kysim
