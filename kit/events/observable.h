// Event channels. `Observable<>` is the untyped channel of plain notifications; `Observable<T>`
// carries notifications with a T and queries answered with a T; `Observable<P, R>` holds
// functions from P to R. A channel's kind is fixed at creation, and an observer of the wrong sort
// is refused with a logged warning.
//
// Registration goes through the operators, which return the channel itself:
//     channel += Listen(self, &Camera::UpdateTargetPoint);   // or: channel + observer
// A channel never drops an observer by itself; a listener (Listen) whose owner has gone stays
// registered but silenced.
// Changing a channel's observers while that channel is dispatching is a usage error: the change
// is refused with std::logic_error and the dispatch stops with that error.
#pragma once

#include <stdexcept>
#include <utility>

#include "kit/events/delegate.h"
#include "kit/events/observer_set.h"
#include "kit/events/observer_type.h"

namespace Kelvo::Events {

template <class... Ts>
class Observable;

template <>
class Observable<> {
  public:
    explicit Observable(ObserverType type);
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    friend Observable& operator+(Observable& channel, const Action<>& procedure) {
        channel.AddObserver(procedure);
        return channel;
    }
    friend Observable& operator-(Observable& channel, const Action<>& procedure) {
        channel.RemoveObserver(procedure);
        return channel;
    }
    friend Observable& operator+=(Observable& channel, const Action<>& procedure) {
        return channel + procedure;
    }
    friend Observable& operator-=(Observable& channel, const Action<>& procedure) {
        return channel - procedure;
    }

    // Invokes every plain observer in order (silenced listeners are passed by).
    void Fire();

  protected:
    // True when type is this channel's kind; otherwise logs the warning and returns false.
    bool Validate(ObserverType type);

    template <class Observer>
    void Insert(ObserverSet<Observer>& set, const Observer& observer) {
        RefuseDuringDispatch();
        set.Add(observer);
    }
    template <class Observer>
    void Erase(ObserverSet<Observer>& set, const Observer& observer) {
        RefuseDuringDispatch();
        set.Remove(observer);
    }

    // Marks a dispatch of this channel for as long as it lives; dispatches may nest.
    class DispatchScope {
      public:
        explicit DispatchScope(Observable& channel) : _channel(channel) { ++_channel._dispatchDepth; }
        ~DispatchScope() {
            if (--_channel._dispatchDepth == 0) _channel._changedDuringDispatch = false;
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

      private:
        Observable& _channel;
    };

    // Called after each observer returns: stops the dispatch if that observer tried to change
    // the channel and swallowed the error.
    void StopIfChangedDuringDispatch() const {
        if (_changedDuringDispatch) ThrowChangedDuringDispatch();
    }

    ObserverType _ObserverType;

  private:
    void AddObserver(const Action<>& procedure) { Insert(_actions, procedure); }
    void RemoveObserver(const Action<>& procedure) { Erase(_actions, procedure); }
    void LogWarning(ObserverType type);
    void RefuseDuringDispatch();
    [[noreturn]] static void ThrowChangedDuringDispatch();

    ObserverSet<Action<>> _actions;
    int _dispatchDepth = 0;
    bool _changedDuringDispatch = false;
};

template <class T>
class Observable<T> : public Observable<> {
  public:
    explicit Observable(ObserverType type) : Observable<>(type) {}

    friend Observable& operator+(Observable& channel, const Action<T>& procedure) {
        if (channel.Validate(ObserverType::Parameter)) channel.Insert(channel._actions, procedure);
        return channel;
    }
    friend Observable& operator-(Observable& channel, const Action<T>& procedure) {
        if (channel.Validate(ObserverType::Parameter)) channel.Erase(channel._actions, procedure);
        return channel;
    }
    friend Observable& operator+(Observable& channel, const Func<T>& function) {
        if (channel.Validate(ObserverType::Callback)) channel.Insert(channel._functions, function);
        return channel;
    }
    friend Observable& operator-(Observable& channel, const Func<T>& function) {
        if (channel.Validate(ObserverType::Callback)) channel.Erase(channel._functions, function);
        return channel;
    }
    friend Observable& operator+=(Observable& channel, const Action<T>& procedure) {
        return channel + procedure;
    }
    friend Observable& operator-=(Observable& channel, const Action<T>& procedure) {
        return channel - procedure;
    }
    friend Observable& operator+=(Observable& channel, const Func<T>& function) { return channel + function; }
    friend Observable& operator-=(Observable& channel, const Func<T>& function) { return channel - function; }

    // A typed channel never takes plain observers.
    friend Observable& operator+(Observable&, const Action<>&) = delete;
    friend Observable& operator-(Observable&, const Action<>&) = delete;
    friend Observable& operator+=(Observable&, const Action<>&) = delete;
    friend Observable& operator-=(Observable&, const Action<>&) = delete;

    // Notification: every procedure in order, each with its own copy of param.
    void Fire(T param) {
        DispatchScope scope(*this);
        _actions.ForEachAudible([&](const Action<T>& procedure) {
            procedure(param);
            StopIfChangedDuringDispatch();
        });
    }

    // Query: answered by the first function added; T's default when there is none, or when it is
    // a listener that has been silenced.
    T Fire() {
        if (_functions.Empty() || _functions.Front().Silenced()) return T{};
        DispatchScope scope(*this);
        T answer = _functions.Front()();
        StopIfChangedDuringDispatch();
        return answer;
    }

  private:
    ObserverSet<Func<T>> _functions;
    ObserverSet<Action<T>> _actions;
};

// Functions from a ParameterType to a ReturnType, answered like a query: the first function
// added answers, and with none the default ReturnType comes back.
template <class ParameterType, class ReturnType>
class Observable<ParameterType, ReturnType> : public Observable<> {
  public:
    using Function = Func<ReturnType, ParameterType>;

    explicit Observable(ObserverType type) : Observable<>(type) {}

    friend Observable& operator+(Observable& channel, const Function& function) {
        if (channel.Validate(ObserverType::CallbackAndParameter)) channel.Insert(channel._actions, function);
        return channel;
    }
    friend Observable& operator-(Observable& channel, const Function& function) {
        if (channel.Validate(ObserverType::CallbackAndParameter)) channel.Erase(channel._actions, function);
        return channel;
    }
    friend Observable& operator+=(Observable& channel, const Function& function) {
        return channel + function;
    }
    friend Observable& operator-=(Observable& channel, const Function& function) {
        return channel - function;
    }

    friend Observable& operator+(Observable&, const Action<>&) = delete;
    friend Observable& operator-(Observable&, const Action<>&) = delete;
    friend Observable& operator+=(Observable&, const Action<>&) = delete;
    friend Observable& operator-=(Observable&, const Action<>&) = delete;

    ReturnType Fire(ParameterType param) {
        if (_actions.Empty() || _actions.Front().Silenced()) return ReturnType{};
        DispatchScope scope(*this);
        ReturnType answer = _actions.Front()(std::move(param));
        StopIfChangedDuringDispatch();
        return answer;
    }

  private:
    ObserverSet<Function> _actions;
};

}  // namespace Kelvo::Events
