/*
 * Lets callables with different parameter types be called through one signature. Of works out the
 * parameter type at compile time, keeps it as an Arg and stores the callable's address beside a
 * function that knows its real type. Call hands an EventArg to that function, which converts it
 * with Convert before running the callable.
 */
#pragma once

#include <string>
#include <type_traits>
#include <variant>

namespace engine {

// The argument a scene event passes to a bound method: none, int, float, string or bool.
using EventArg = std::variant<std::monostate, int, float, std::string, bool>;

namespace detail {
// A lambda's type has no signature of its own, so this inherits from the specialization that
// matches its operator(). An overloaded or generic operator() does not compile here, as its
// address is ambiguous.
template <class F> struct CallSignature : CallSignature<decltype(&F::operator())> {};
template <class C, class R> struct CallSignature<R (C::*)() const> { using Arg = void; };
template <class C, class R> struct CallSignature<R (C::*)()> { using Arg = void; };
// The decay makes a const std::string& parameter count as std::string, so it passes the check in
// Of.
template <class C, class R, class A> struct CallSignature<R (C::*)(A) const> { using Arg = std::decay_t<A>; };
template <class C, class R, class A> struct CallSignature<R (C::*)(A)> { using Arg = std::decay_t<A>; };
} // namespace detail

// A non-owning view of a bindable method, valid only during the reflection visit that offers it.
class MethodRef {
public:
    enum class Arg { None, Int, Float, String, Bool };

    template <class F> static MethodRef Of(F& f) {
        using A = typename detail::CallSignature<F>::Arg;
        static_assert(std::is_void_v<A> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                          std::is_same_v<A, std::string> || std::is_same_v<A, bool>,
                      "a bindable method takes no argument or one int, float, string or bool");
        MethodRef m;
        if constexpr (std::is_void_v<A>)
            m.arg_ = Arg::None;
        else if constexpr (std::is_same_v<A, int>)
            m.arg_ = Arg::Int;
        else if constexpr (std::is_same_v<A, float>)
            m.arg_ = Arg::Float;
        else if constexpr (std::is_same_v<A, std::string>)
            m.arg_ = Arg::String;
        else
            m.arg_ = Arg::Bool;
        m.target_ = &f;
        // Captures nothing, so it converts to a plain function pointer; F is fixed inside it,
        // which makes the cast back from void* valid.
        m.call_ = [](void* target, const EventArg& value) {
            F& fn = *static_cast<F*>(target);
            if constexpr (std::is_void_v<A>) {
                (void)value;
                fn();
            } else {
                fn(Convert<A>(value));
            }
        };
        return m;
    }

    Arg arg() const { return arg_; }
    // Needs a MethodRef made by Of: a default-constructed one has a null call_.
    void Call(const EventArg& value) const { call_(target_, value); }

private:
    template <class A> static A Convert(const EventArg& value) {
        if (auto* exact = std::get_if<A>(&value)) {
            return *exact;
        }
        // Numbers and bools convert into each other: a float 2.7 reaches an int parameter as 2, an
        // int 3 reaches a bool as true.
        if constexpr (std::is_arithmetic_v<A>) {
            if (auto* i = std::get_if<int>(&value))
                return static_cast<A>(*i);
            if (auto* f = std::get_if<float>(&value))
                return static_cast<A>(*f);
            if (auto* b = std::get_if<bool>(&value))
                return static_cast<A>(*b);
        }
        // No conversion fits, such as no argument or text for a number: the method still runs,
        // with 0, false or an empty string.
        return A{};
    }

    Arg arg_ = Arg::None;
    void* target_ = nullptr;
    void (*call_)(void*, const EventArg&) = nullptr;
};

} // namespace engine
