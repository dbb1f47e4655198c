// A callable bound either to a plain function or to a target object and one of its methods.
// Delegates compare by identity (same function, or same target object and same method), so a
// handler wrapped anew each time it is registered is still recognised as the same handler.
// A delegate made by Bind shares ownership of its target: the target lives while it does. One made
// by Listen is a listener: it holds its owner only weakly and is silenced once the owner has been
// destroyed or freed (see Listen). Invoking one never allocates.
#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Kelvo::Events {

// A procedure is bound only to a method that returns nothing, a function only to one that returns
// a value, so that a method never fits both a procedure and a query overload.
template <class R, class Result>
concept ReturnsVoidExactlyWhen = std::is_void_v<R>
== std::is_void_v<Result>;

// An object with a lifetime of its own (a scene component) says whether it is still alive.
template <class T>
concept HasLifetime = requires(const T& t) {
    { t.IsAlive() } -> std::convertible_to<bool>;
};

// Tells the delegate's constructor to hold the owner weakly, as a listener.
struct AsListener {};

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
  public:
    using Function = R (*)(Args...);

    Delegate(Function function) : _call(&CallFunction) {
        if (function == nullptr) throw std::invalid_argument("Delegate: the function is null");
        Store(function);
    }

    // Captureless lambdas, through their conversion to a plain function.
    template <class F>
    requires(std::is_convertible_v<F, Function> && !std::is_same_v<std::decay_t<F>, Function> &&
             !std::is_same_v<std::decay_t<F>, Delegate>) Delegate(F function)
        : Delegate(static_cast<Function>(function)) {}

    // A method of C called on target. Obj is C, a class derived from C, or a base of C whose
    // object is known to be a C (as a component's own shared pointer is).
    template <class Obj, class C, class M>
    requires(std::is_function_v<M>&& std::is_invocable_r_v<R, M C::*, C&, Args...>&&
                 ReturnsVoidExactlyWhen<R, std::invoke_result_t<M C::*, C&, Args...>> &&
             (std::is_convertible_v<Obj*, C*> || std::is_base_of_v<Obj, C>))
        Delegate(std::shared_ptr<Obj> target, M C::*method)
        : _call(&CallMethod<C, M C::*>) {
        if (!target) throw std::invalid_argument("Delegate: the target object is null");
        if (method == nullptr) throw std::invalid_argument("Delegate: the method is null");
        std::shared_ptr<C> object = Cast<C>(std::move(target));
        _object = object.get();
        _target = std::move(object);
        Store(method);
    }

    // The same, as a listener: the owner is held weakly (see Listen).
    template <class Obj, class C, class M>
    requires(std::is_function_v<M>&& std::is_invocable_r_v<R, M C::*, C&, Args...>&&
                 ReturnsVoidExactlyWhen<R, std::invoke_result_t<M C::*, C&, Args...>> &&
             (std::is_convertible_v<Obj*, C*> || std::is_base_of_v<Obj, C>))
        Delegate(AsListener, std::shared_ptr<Obj> owner, M C::*method)
        : _call(&CallMethod<C, M C::*>), _ownerObject(owner.get()), _alive(&OwnerAlive<Obj>) {
        if (!owner) throw std::invalid_argument("Delegate: the owner is null");
        if (method == nullptr) throw std::invalid_argument("Delegate: the method is null");
        std::shared_ptr<C> object = Cast<C>(std::move(owner));
        _object = object.get();
        _owner = object;
        Store(method);
    }

    R operator()(Args... args) const { return _call(_object, _bytes, std::forward<Args>(args)...); }

    // Same function, or same object, method and kind of hold. Listeners compare by their owner's
    // control block, so a new owner that happens to take a freed owner's address is another listener.
    bool operator==(const Delegate& o) const {
        return _call == o._call && _object == o._object && _bytes == o._bytes &&
               !_owner.owner_before(o._owner) && !o._owner.owner_before(_owner);
    }

    // A listener whose owner has been destroyed or freed: it is no longer called.
    bool Silenced() const { return _alive && (_owner.expired() || !_alive(_ownerObject)); }

  private:
    using Bytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Call = R (*)(void*, const Bytes&, Args...);

    template <class C, class Obj>
    static std::shared_ptr<C> Cast(std::shared_ptr<Obj> target) {
        if constexpr (std::is_convertible_v<Obj*, C*>) {
            return std::shared_ptr<C>(std::move(target));
        } else {
            return std::static_pointer_cast<C>(std::move(target));
        }
    }
    // Read only while the owner's memory is known to be held (its weak count is not expired).
    template <class Obj>
    static bool OwnerAlive(const void* owner) {
        if constexpr (HasLifetime<Obj>) {
            return static_cast<const Obj*>(owner)->IsAlive();
        } else {
            return true;
        }
    }

    template <class P>
    void Store(P value) {
        static_assert(sizeof(P) <= sizeof(Bytes) && std::is_trivially_copyable_v<P>);
        std::memcpy(_bytes.data(), &value, sizeof(P));
    }
    template <class P>
    static P Load(const Bytes& bytes) {
        P value;
        std::memcpy(&value, bytes.data(), sizeof(P));
        return value;
    }

    static R CallFunction(void*, const Bytes& bytes, Args... args) {
        return Load<Function>(bytes)(std::forward<Args>(args)...);
    }
    template <class C, class Method>
    static R CallMethod(void* target, const Bytes& bytes, Args... args) {
        return static_cast<R>(
            std::invoke(Load<Method>(bytes), *static_cast<C*>(target), std::forward<Args>(args)...));
    }

    Call _call;
    void* _object = nullptr;                // whose method is called; null for a plain function
    std::shared_ptr<void> _target;          // Bind: shares ownership of the object
    std::weak_ptr<void> _owner;             // Listen: the owner, held weakly
    const void* _ownerObject = nullptr;     // Listen: the owner as the type it was given as
    bool (*_alive)(const void*) = nullptr;  // Listen: whether that owner is alive
    Bytes _bytes{};
};

template <class... Args>
using Action = Delegate<void(Args...)>;

template <class R, class... Args>
using Func = Delegate<R(Args...)>;

// What Bind and Listen return: converts to whichever delegate type the method fits, so that
// `channel += Bind(self, &Camera::UpdateTargetPoint)` picks the procedure or query overload.
template <class Obj, class C, class M, bool Listening>
class BoundMethod {
  public:
    BoundMethod(std::shared_ptr<Obj> target, M C::*method) : _target(std::move(target)), _method(method) {}

    template <class R, class... Args>
    requires std::is_constructible_v<Delegate<R(Args...)>, std::shared_ptr<Obj>, M C::*>
    operator Delegate<R(Args...)>() const {
        if constexpr (Listening) {
            return Delegate<R(Args...)>(AsListener{}, _target, _method);
        } else {
            return Delegate<R(Args...)>(_target, _method);
        }
    }

  private:
    std::shared_ptr<Obj> _target;
    M C::*_method;
};

template <class Obj, class C, class M>
requires std::is_function_v<M> BoundMethod<Obj, C, M, false> Bind(std::shared_ptr<Obj> target, M C::*method) {
    return BoundMethod<Obj, C, M, false>(std::move(target), method);
}

// A handler for a channel that outlives its owner (the hubs live for the whole process): the
// channel keeps it for good, as every handler, but it holds its owner only weakly, so the owner's
// scene goes with the scene. Once the owner has been destroyed (an owner with IsAlive()) or freed,
// the listener is silenced: it stays registered, counted and in its place, and dispatches pass it
// by; a query it would answer gets the default answer.
//     channel += Listen(Self<Camera>().Shared(), &Camera::UpdateTargetPoint);
template <class Obj, class C, class M>
requires std::is_function_v<M> BoundMethod<Obj, C, M, true> Listen(std::shared_ptr<Obj> owner, M C::*method) {
    return BoundMethod<Obj, C, M, true>(std::move(owner), method);
}

}  // namespace Kelvo::Events
