// A reference to an engine object (scene object, component or asset) that reads as absent once the
// object is destroyed, and raises a clear error when called through in that state. It shares
// ownership, so the memory behind it stays valid while it is held.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class MissingReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Objects with a lifetime (scene objects, components) expose IsAlive(); plain assets are alive while held.
template <class T>
constexpr bool kHasLifetime = requires(const T& t) {
    t.IsAlive();
};

std::string DemangledTypeName(const std::type_info& info);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::shared_ptr<T> p) : _p(std::move(p)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : _p(o.Shared()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(std::shared_ptr<U> p) : _p(std::move(p)) {}

    bool IsAlive() const {
        if (!_p) return false;
        if constexpr (kHasLifetime<T>) return _p->IsAlive();
        return true;
    }
    explicit operator bool() const { return IsAlive(); }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    // The object while alive, else nullptr.
    T* Get() const { return IsAlive() ? _p.get() : nullptr; }
    // The raw pointer even after destruction (identity comparisons, engine internals).
    T* Raw() const { return _p.get(); }
    const std::shared_ptr<T>& Shared() const { return _p; }
    void Reset() { _p.reset(); }

    // Identity of the object held, alive or not.
    template <class U>
    bool Is(const Ref<U>& o) const {
        return static_cast<const void*>(_p.get()) == static_cast<const void*>(o.Raw());
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

  private:
    T* Checked() const {
        if (!_p)
            throw MissingReferenceError("The reference to " + DemangledTypeName(typeid(T)) +
                                        " was never assigned");
        if (!IsAlive())
            throw MissingReferenceError("The " + DemangledTypeName(typeid(T)) +
                                        " has been destroyed but it is still being accessed");
        return _p.get();
    }

    std::shared_ptr<T> _p;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(std::dynamic_pointer_cast<T>(r.Shared()));
}

}  // namespace engine
