// A callable bound either to a plain function or to a target object and one of its methods.
// Delegates compare by identity (same function, or same target object and same method), so a
// handler wrapped anew each time it is registered is still recognised as the same handler.
// A delegate bound to a method shares ownership of its target: the target lives while it does.
// Invoking one never allocates.
#pragma once

#include <array>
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
        if constexpr (std::is_convertible_v<Obj*, C*>) {
            _target = std::shared_ptr<C>(std::move(target));
        } else {
            _target = std::static_pointer_cast<C>(std::move(target));
        }
        Store(method);
    }

    R operator()(Args... args) const { return _call(_target.get(), _bytes, std::forward<Args>(args)...); }

    bool operator==(const Delegate& o) const {
        return _call == o._call && _target.get() == o._target.get() && _bytes == o._bytes;
    }

    // The object whose method is called; null for a plain function.
    const void* Target() const { return _target.get(); }

  private:
    using Bytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Call = R (*)(void*, const Bytes&, Args...);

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
    std::shared_ptr<void> _target;
    Bytes _bytes{};
};

template <class... Args>
using Action = Delegate<void(Args...)>;

template <class R, class... Args>
using Func = Delegate<R(Args...)>;

// What Bind returns: converts to whichever delegate type the method fits, so that
// `channel += Bind(self, &Camera::UpdateTargetPoint)` picks the procedure or query overload.
template <class Obj, class C, class M>
class BoundMethod {
  public:
    BoundMethod(std::shared_ptr<Obj> target, M C::*method) : _target(std::move(target)), _method(method) {}

    template <class R, class... Args>
    requires std::is_constructible_v<Delegate<R(Args...)>, std::shared_ptr<Obj>, M C::*>
    operator Delegate<R(Args...)>() const {
        return Delegate<R(Args...)>(_target, _method);
    }

  private:
    std::shared_ptr<Obj> _target;
    M C::*_method;
};

template <class Obj, class C, class M>
requires std::is_function_v<M> BoundMethod<Obj, C, M> Bind(std::shared_ptr<Obj> target, M C::*method) {
    return BoundMethod<Obj, C, M>(std::move(target), method);
}

}  // namespace Kelvo::Events
