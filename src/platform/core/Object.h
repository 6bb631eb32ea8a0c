// Common base of scene objects and components: a unique instance id that is
// never reused, so checked references (Ref) can tell a destroyed target.
#pragma once

#include <cstdint>

namespace zd {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return _id; }
    /// True while the object exists (not yet deleted at the end of a frame).
    static bool alive(uint64_t id);
    static Object* byId(uint64_t id);

private:
    uint64_t _id;
};

/// A reference that knows when its target is gone. Copyable, never dangles.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(T* p) : _ptr(p), _id(p ? static_cast<const Object*>(p)->instanceId() : 0) {}
    T* get() const { return _ptr && Object::alive(_id) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return _id == o._id; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }
    uint64_t id() const { return _id; }

private:
    T* _ptr = nullptr;
    uint64_t _id = 0;
};

} // namespace zd
