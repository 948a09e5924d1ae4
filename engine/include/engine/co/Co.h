#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A timed sequence: a C++20 coroutine that waits on game time, real time or the next frame.
// Run it with Behaviour::StartCoroutine; inside, `co_await Wait(1.5f)`, `co_await NextFrame()`, or
// `co_await OtherSequence()` to run a sub-sequence to its end. Owning a Co owns the coroutine frame.
class Co {
public:
    enum class WaitKind { None, Frame, Scaled, Realtime };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntil = 0;
        long waitFrame = 0;
        std::coroutine_handle<promise_type> child;  // sub-sequence being awaited
        std::coroutine_handle<promise_type> parent; // sequence awaiting this one
        std::exception_ptr error;

        Co get_return_object() { return Co(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    if (auto parent = h.promise().parent) {
                        parent.promise().child = nullptr;
                        return parent;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Co() = default;
    explicit Co(Handle h) : handle_(h) {}
    Co(Co&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Co& operator=(Co&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Co(const Co&) = delete;
    Co& operator=(const Co&) = delete;
    ~Co() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a sequence runs it now, to its end, and then goes on.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                parent.promise().child = child;
                child.promise().parent = parent;
                return child;
            }
            void await_resume() {
                if (child && child.promise().error) {
                    std::rethrow_exception(child.promise().error);
                }
            }
        };
        return Awaiter{handle_};
    }

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }
    Handle handle_;
};

} // namespace engine
