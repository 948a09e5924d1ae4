#pragma once

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <string>

namespace engine {

// A shared library opened at run time (SDL_LoadObject) instead of linked, and its functions bound
// by name. A library that fails half-way stays loaded: unloading a half-bound one gains nothing.
class DynamicLibrary {
public:
    // `label` names the library in errors ("libcurl").
    DynamicLibrary(const char* file, const char* label) : file_(file), label_(label) {}

    // False, with `error` saying why, when the file cannot be opened.
    bool Open(std::string& error) {
        handle_ = SDL_LoadObject(file_);
        if (handle_ == nullptr) {
            error = std::string(label_) + " could not be opened: " + SDL_GetError();
        }
        return handle_ != nullptr;
    }
    // Binds `name` to `out`; false when the library has no such function (the first one missing
    // is named in `error`).
    template <class F> bool Bind(const char* name, F& out, std::string& error) {
        out = reinterpret_cast<F>(SDL_LoadFunction(handle_, name));
        if (out == nullptr && error.empty()) {
            error = std::string(label_) + " has no " + name;
        }
        return out != nullptr;
    }

private:
    const char* file_;
    const char* label_;
    void* handle_ = nullptr;
};

// The library L (its function pointers, bound by its private `bool Open(std::string& error)`, to
// which it makes this a friend), opened once per process by the first Get from any thread.
template <class L> class OpenedOnce {
public:
    // Null when it could not be opened (error() says why).
    static const L* Get() {
        std::call_once(once_, [] {
            if (library_.Open(error_)) {
                opened_ = &library_;
            }
        });
        return opened_;
    }
    // The library when a Get has opened it; never opens it.
    static const L* IfOpened() { return opened_; }
    static const std::string& error() { return error_; }

private:
    static inline L library_;
    static inline std::string error_;
    static inline std::once_flag once_;
    static inline std::atomic<const L*> opened_{nullptr};
};

} // namespace engine
