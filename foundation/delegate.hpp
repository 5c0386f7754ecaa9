#pragma once
// A callback with an identity, so that an unsubscribing site can make the callback anew and
// still find the one it subscribed:
//
//     onBallHitGround += Bind(this, &MatchManager::OnBallHitGround);
//     onBallHitGround -= Bind(this, &MatchManager::OnBallHitGround);   // finds the same one
//
// Two delegates bound to the same object and the same method are equal (a virtual method calls
// the object's override). A delegate made from a lambda is equal only to its own copies.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

namespace kickrally {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
  public:
    Delegate() = default;

    template <class T, class Method>
    Delegate(T* instance, Method method)
        : instance_(const_cast<void*>(static_cast<const void*>(instance))),
          methodType_(&typeid(Method)),
          call_(&CallMethod<T, Method>) {
        static_assert(sizeof(Method) <= sizeof(methodBytes_));
        std::memcpy(methodBytes_.data(), &method, sizeof(Method));
    }

    // A callback with no object of its own; equal only to its copies.
    static Delegate FromFunction(std::function<R(Args...)> function) {
        Delegate d;
        d.function_ = std::make_shared<std::function<R(Args...)>>(std::move(function));
        d.call_ = &CallFunction;
        return d;
    }

    R operator()(Args... args) const { return call_(*this, std::forward<Args>(args)...); }
    explicit operator bool() const { return call_ != nullptr; }

    bool operator==(const Delegate& other) const {
        if (function_ || other.function_) {
            return function_ == other.function_;
        }
        return instance_ == other.instance_ && methodType_ == other.methodType_ &&
               methodBytes_ == other.methodBytes_;
    }

  private:
    using Trampoline = R (*)(const Delegate&, Args...);

    template <class T, class Method>
    static R CallMethod(const Delegate& self, Args... args) {
        Method method;
        std::memcpy(&method, self.methodBytes_.data(), sizeof(Method));
        return (static_cast<T*>(self.instance_)->*method)(std::forward<Args>(args)...);
    }

    static R CallFunction(const Delegate& self, Args... args) {
        return (*self.function_)(std::forward<Args>(args)...);
    }

    // Bound object and method: copying a delegate copies these few bytes only.
    void* instance_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> methodBytes_{};
    Trampoline call_ = nullptr;
    std::shared_ptr<std::function<R(Args...)>> function_;
};

// Bind(this, &Class::Method): a delegate of the method's own signature.
template <class T, class C, class R, class... Args>
Delegate<R(Args...)> Bind(T* instance, R (C::*method)(Args...)) {
    return Delegate<R(Args...)>(static_cast<C*>(instance), method);
}

template <class T, class C, class R, class... Args>
Delegate<R(Args...)> Bind(const T* instance, R (C::*method)(Args...) const) {
    return Delegate<R(Args...)>(static_cast<const C*>(instance), method);
}

}  // namespace kickrally
