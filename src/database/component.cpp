// KyDmComponent: opening, closing and releasing the object it refers to, and its class.
#include <velto15/component.h>

#include <kyhost/db_object.h>

#include "platform/platform.h"
#include "support/host_context.h"

#include <new>

namespace {

const char* const kClassName = "KyDmComponent";

KyRxObject* createComponent() {
    return new (std::nothrow) KyDmComponent;
}

// The entry kClassName of the host's class dictionary; null when either is missing.
KyRxClass* lookUpClass() {
    KyRxDictionary* registry = kyrxSysRegistry();
    KyRxObject* classes = registry != nullptr ? registry->lookup("ClassDictionary") : nullptr;
    if (classes == nullptr) {
        return nullptr;
    }
    // The class dictionary holds only classes.
    return static_cast<KyRxClass*>(static_cast<KyRxDictionary*>(classes)->lookup(kClassName));
}

bool belongsToNoDatabase(const KyDbObject* object) {
    return object->objectId() == velto_detail::kNullObjectId;
}

}  // namespace

KyRxClass* KyDmComponent::gpDesc = nullptr;

KyDmComponent::KyDmComponent() = default;

KyDmComponent::KyDmComponent(KyDbObjectId id) {
    set(id);
}

KyDmComponent::KyDmComponent(KyDbObject* object) {
    set(object);
}

KyDmComponent::KyDmComponent(const KyDmComponent& other) : KyRxObject(other), id_(other.id_) {
    if (id_ != velto_detail::kNullObjectId || other.object_ == nullptr) {
        return;  // an opening stays with the component that made it
    }
    if (!belongsToNoDatabase(other.object_)) {
        id_ = other.object_->objectId();  // only the original closes the object
        return;
    }
    KyRxObject* copy = other.object_->clone();
    object_ = dynamic_cast<KyDbObject*>(copy);
    if (object_ == nullptr) {
        delete copy;
    }
}

KyDmComponent& KyDmComponent::operator=(const KyDmComponent& other) {
    if (this != &other) {
        KyDmComponent copy(other);
        cleanUp();
        id_ = copy.id_;
        object_ = copy.object_;
        copy.id_ = velto_detail::kNullObjectId;  // taken over: the copy lets go of nothing
        copy.object_ = nullptr;
    }
    return *this;
}

KyDmComponent& KyDmComponent::operator=(KyDbObjectId id) {
    set(id);
    return *this;
}

KyDmComponent& KyDmComponent::operator=(KyDbObject* object) {
    set(object);
    return *this;
}

KyDmComponent::~KyDmComponent() {
    cleanUp();
}

KyDbObject* KyDmComponent::open(KyDb::OpenMode mode, bool openErased) {
    if (id_ == velto_detail::kNullObjectId) {
        if (object_ == nullptr) {
            return nullptr;
        }
        if (belongsToNoDatabase(object_)) {
            return object_;
        }
        id_ = object_->objectId();
    }
    if (object_ != nullptr) {
        object_->close();  // at most one opening per component
        object_ = nullptr;
    }
    if (id_.database() == velto_detail::currentDatabase()) {
        KyDbObject* opened = nullptr;
        const Torv::ErrorStatus status = kydbOpenKyDbObject(opened, id_, mode, openErased);
        if (status == Torv::eSuccess || (status == Torv::eObjectErased && openErased)) {
            object_ = opened;
            return opened;
        }
    }
    id_ = velto_detail::kNullObjectId;
    object_ = nullptr;
    return nullptr;
}

void KyDmComponent::close() {
    if (object_ == nullptr) {
        return;
    }
    object_->close();
    if (id_ == velto_detail::kNullObjectId) {
        if (belongsToNoDatabase(object_)) {
            return;  // nothing was opened; the component keeps what it owns
        }
        // Closed now: keep only its identifier, so it is never handed out or closed again.
        id_ = object_->objectId();
    }
    object_ = nullptr;
}

void KyDmComponent::get(KyDbObjectId& id) const {
    if (id_ != velto_detail::kNullObjectId) {
        id = id_;
    } else if (object_ != nullptr) {
        id = object_->objectId();
    }
}

void KyDmComponent::set(KyDbObjectId id) {
    cleanUp();
    id_ = id;
}

void KyDmComponent::set(KyDbObject* object) {
    const bool ownsIt = object != nullptr && object == object_ &&
                        id_ == velto_detail::kNullObjectId && belongsToNoDatabase(object);
    if (ownsIt) {
        return;  // releasing it first would delete what is stored again
    }
    cleanUp();
    object_ = object;
}

void KyDmComponent::cleanUp() {
    id_ = velto_detail::kNullObjectId;
    if (object_ == nullptr) {
        return;
    }
    KyDbObject* object = object_;
    object_ = nullptr;
    object->close();
    if (belongsToNoDatabase(object)) {
        delete object;
    }
}

KyRxClass* KyDmComponent::desc() {
    if (gpDesc == nullptr) {
        gpDesc = lookUpClass();
    }
    return gpDesc;
}

KyRxClass* KyDmComponent::isA() const {
    return desc();
}

void KyDmComponent::rxInit() {
    KyRxClass* registered = lookUpClass();
    if (gpDesc != nullptr) {
        if (registered == gpDesc) {
            return;
        }
        if (registered != nullptr) {
            kyrx_abort("Class mismatch");
            return;  // only a test's abort handler comes back
        }
    }
    if (registered == nullptr) {
        // The class is made now, with this copy's creation function, which the host's
        // dictionary keeps: the code must outlast an unload. (Another module's class would
        // have been found, and newKyRxClass gives that back.)
        velto_detail::pinLibrary();
    }
    gpDesc = newKyRxClass(kClassName, "KyRxObject", 0, createComponent, nullptr, nullptr);
}

KyDmComponent* KyDmComponent::cast(const KyRxObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    const KyRxClass* objectClass = object->isA();
    if (objectClass == nullptr) {
        // No class to go by (a component before its class is registered): only an object
        // that is a component passes.
        return dynamic_cast<KyDmComponent*>(const_cast<KyRxObject*>(object));
    }
    if (!objectClass->derivesFrom(desc())) {
        return nullptr;
    }
    return const_cast<KyDmComponent*>(static_cast<const KyDmComponent*>(object));
}
