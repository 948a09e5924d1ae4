/*
 * Erases the type of a callable by pairing a fixed buffer with a pointer to a static table of
 * functions, chosen from the target's type at construction. Calls, moves and destruction all go
 * through that table. The buffer holds either the target or a pointer to it on the heap, and only
 * the table knows which. A null table pointer is the sole mark of an empty function, so the
 * buffer's bytes mean nothing without it.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48> class InplaceFunction;

// A move-only callable that keeps its target inside itself when the target fits in `Capacity`
// bytes (a lambda capturing a few pointers and numbers), so storing and calling it never touches
// the heap. A bigger target is moved to the heap once, when the function is made; IsInline() tells
// which. Tweens keep their callbacks in these so that the frame loop does not allocate.
template <class R, class... Args, std::size_t Capacity> class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    // Excluding InplaceFunction itself leaves moves to the move constructor. The target is tested
    // as an lvalue, D&, because that is how the stored copy is called.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f) {
        // A null function pointer or an empty std::function yields an empty InplaceFunction, so
        // operator bool reports it before anything is called.
        if (IsNull(f)) {
            return;
        }
        if constexpr (kFitsInline<D>) {
            ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
            ops_ = &InlineOps<D>::kOps;
        } else {
            ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(f)));
            ops_ = &HeapOps<D>::kOps;
        }
    }

    InplaceFunction(InplaceFunction&& other) noexcept { TakeFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    bool IsInline() const noexcept { return ops_ != nullptr && ops_->isInline; }

    // Calling an empty function is a programmer error; it returns a default value.
    R operator()(Args... args) const {
        if (!ops_) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return ops_->call(buffer_, std::forward<Args>(args)...);
    }

    void Reset() noexcept {
        if (ops_) {
            ops_->destroy(buffer_);
            ops_ = nullptr;
        }
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void*) noexcept;
        bool isInline;
    };

    // Move is noexcept, so a target whose move may throw goes to the heap, where moving copies
    // just a pointer. With 48 bytes, a lambda holding six 8-byte pointers fits; a seventh makes it
    // 56 and sends it to the heap.
    template <class D>
    static constexpr bool
        kFitsInline = sizeof(D) <= Capacity &&
                      alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

    template <class D> struct InlineOps {
        static R Call(void* p, Args&&... args) {
            return std::invoke(*static_cast<D*>(p), std::forward<Args>(args)...);
        }
        static void Move(void* to, void* from) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        }
        static void Destroy(void* p) noexcept { static_cast<D*>(p)->~D(); }
        static constexpr Ops kOps{&Call, &Move, &Destroy, true};
    };

    template <class D> struct HeapOps {
        static D*& Ptr(void* p) { return *static_cast<D**>(p); }
        static R Call(void* p, Args&&... args) { return std::invoke(*Ptr(p), std::forward<Args>(args)...); }
        // Ownership goes with the pointer; the source keeps a stale copy, which TakeFrom disarms
        // by clearing its table.
        static void Move(void* to, void* from) noexcept { ::new (to) D*(Ptr(from)); }
        static void Destroy(void* p) noexcept { delete Ptr(p); }
        static constexpr Ops kOps{&Call, &Move, &Destroy, false};
    };

    template <class T> struct IsStdFunction : std::false_type {};
    template <class S> struct IsStdFunction<std::function<S>> : std::true_type {};
    template <class S, std::size_t N> struct IsStdFunction<InplaceFunction<S, N>> : std::true_type {};

    template <class F> static bool IsNull(const F& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            return f == nullptr;
        } else if constexpr (IsStdFunction<D>::value) {
            return !f;
        } else {
            return false;
        }
    }

    // This object must be empty on entry, or its old target would be overwritten without being
    // destroyed; move assignment therefore calls Reset first. Clearing the source's table keeps
    // its destructor from destroying the target a second time.
    void TakeFrom(InplaceFunction& other) noexcept {
        if (other.ops_) {
            other.ops_->move(buffer_, other.buffer_);
            ops_ = other.ops_;
            other.ops_ = nullptr;
        }
    }

    // Mutable because the const call operator passes the target as a non-const pointer, which lets
    // a mutable lambda change its captures.
    alignas(std::max_align_t) mutable unsigned char buffer_[Capacity];
    const Ops* ops_ = nullptr;
};

} // namespace engine
