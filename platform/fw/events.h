#pragma once

// Events as comparable method pointers.
//
// A TMethod<R(A...)> holds an object and one of its member functions (the framework's method
// pointer), a free function, or any other callable. Two events compare equal when they hold the
// same object and the same member function, the same free function, or are copies of one
// assignment of a callable; handlers are compared this way to find and remove them. Calling an
// event that is not assigned does nothing (and yields a default value); callers still test
// Assigned() where the framework's code does.

#include <QtGlobal>

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class TObject;

template<class Sig>
class TMethod;

template<class R, class... A>
class TMethod<R(A...)>
{
public:
    TMethod() = default;
    TMethod(std::nullptr_t) {}

    /// A member function of Obj (or of one of its bases).
    template<class O, class C, class MR, class... MA>
    TMethod(O *Obj, MR (C::*Method)(MA...))
    {
        static_assert(std::is_base_of_v<C, O>, "the method must belong to the object's class");
        BindMember<C>(static_cast<C *>(Obj), Method);
    }
    template<class O, class C, class MR, class... MA>
    TMethod(O *Obj, MR (C::*Method)(MA...) const)
    {
        static_assert(std::is_base_of_v<C, O>, "the method must belong to the object's class");
        BindMember<const C>(const_cast<C *>(static_cast<const C *>(Obj)), Method);
    }

    /// A free function.
    TMethod(R (*Function)(A...))
    {
        if (Function != nullptr) {
            std::memcpy(FCode, &Function, sizeof(Function));
            FInvoke = &CallFunction;
        }
    }

    /// Any other callable (a lambda). Copies of this event compare equal; another assignment of
    /// the same lambda makes a different event.
    template<class F,
             std::enable_if_t<
                 !std::is_same_v<std::decay_t<F>, TMethod> && std::is_invocable_v<F &, A...>,
                 int> = 0>
    TMethod(F &&Callable)
        : FCallable(std::make_shared<std::function<R(A...)>>(std::forward<F>(Callable)))
    {
        FInvoke = &CallCallable;
    }

    bool Assigned() const { return FInvoke != nullptr; }
    explicit operator bool() const { return Assigned(); }
    /// The object of a member-function event, else null.
    void *Data() const { return FData; }

    R operator()(A... Args) const
    {
        if (FInvoke == nullptr) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return FInvoke(*this, std::forward<A>(Args)...);
    }

    friend bool operator==(const TMethod &X, const TMethod &Y)
    {
        return X.FInvoke == Y.FInvoke && X.FData == Y.FData
               && std::memcmp(X.FCode, Y.FCode, sizeof X.FCode) == 0 && X.FCallable == Y.FCallable;
    }
    friend bool operator==(const TMethod &X, std::nullptr_t) { return !X.Assigned(); }

private:
    using TInvoke = R (*)(const TMethod &, A...);

    template<class C, class M>
    void BindMember(C *Obj, M Method)
    {
        static_assert(sizeof(M) <= sizeof(FCode), "member function pointer too large");
        static_assert(std::is_invocable_v<M, C *, A...>,
                      "the method does not take the event's arguments");
        if (Obj == nullptr || Method == nullptr) {
            return;
        }
        FData = const_cast<std::remove_const_t<C> *>(Obj);
        std::memcpy(FCode, &Method, sizeof(M));
        FInvoke = &CallMember<C, M>;
    }

    template<class C, class M>
    static R CallMember(const TMethod &Self, A... Args)
    {
        M method;
        std::memcpy(&method, Self.FCode, sizeof(M));
        C *obj = static_cast<C *>(Self.FData);
        if constexpr (std::is_void_v<R>) {
            (obj->*method)(std::forward<A>(Args)...);
        } else {
            return (obj->*method)(std::forward<A>(Args)...);
        }
    }

    static R CallFunction(const TMethod &Self, A... Args)
    {
        R (*function)(A...);
        std::memcpy(&function, Self.FCode, sizeof(function));
        return function(std::forward<A>(Args)...);
    }

    static R CallCallable(const TMethod &Self, A... Args)
    {
        return (*Self.FCallable)(std::forward<A>(Args)...);
    }

    TInvoke FInvoke = nullptr;
    void *FData = nullptr;
    alignas(void *) unsigned char FCode[2 * sizeof(void *)] = {};
    std::shared_ptr<std::function<R(A...)>> FCallable;
};

/// The common event: Sender is the object that raises it.
using TNotifyEvent = TMethod<void(TObject *Sender)>;
