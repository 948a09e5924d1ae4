#include "CurlLibrary.h"

#include <SDL.h>

#include <mutex>

namespace engine {

namespace {

std::string& ErrorText() {
    static std::string text;
    return text;
}

template <class F> bool Bind(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (out == nullptr && error.empty()) {
        error = std::string("libcurl has no ") + name;
    }
    return out != nullptr;
}

} // namespace

bool CurlLibrary::Open(std::string& error) {
    void* library = SDL_LoadObject("libcurl.so.4");
    if (library == nullptr) {
        error = std::string("libcurl could not be opened: ") + SDL_GetError();
        return false;
    }
    CURLcode (*global_init)(long) = nullptr;
    bool ok = Bind(library, "curl_global_init", global_init, error);
    ok = Bind(library, "curl_easy_init", easy_init, error) && ok;
    ok = Bind(library, "curl_easy_setopt", easy_setopt, error) && ok;
    ok = Bind(library, "curl_easy_getinfo", easy_getinfo, error) && ok;
    ok = Bind(library, "curl_easy_cleanup", easy_cleanup, error) && ok;
    ok = Bind(library, "curl_easy_strerror", easy_strerror, error) && ok;
    ok = Bind(library, "curl_multi_init", multi_init, error) && ok;
    ok = Bind(library, "curl_multi_add_handle", multi_add_handle, error) && ok;
    ok = Bind(library, "curl_multi_remove_handle", multi_remove_handle, error) && ok;
    ok = Bind(library, "curl_multi_perform", multi_perform, error) && ok;
    ok = Bind(library, "curl_multi_poll", multi_poll, error) && ok;
    ok = Bind(library, "curl_multi_info_read", multi_info_read, error) && ok;
    ok = Bind(library, "curl_multi_cleanup", multi_cleanup, error) && ok;
    ok = Bind(library, "curl_slist_append", slist_append, error) && ok;
    ok = Bind(library, "curl_slist_free_all", slist_free_all, error) && ok;
    if (!ok) {
        return false; // the library stays loaded: unloading a half-bound one gains nothing
    }
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "libcurl could not start";
        return false;
    }
    return true;
}

const CurlLibrary* CurlLibrary::Get() {
    static CurlLibrary library;
    static bool opened = false;
    static std::once_flag once;
    std::call_once(once, [] { opened = library.Open(ErrorText()); });
    return opened ? &library : nullptr;
}

const std::string& CurlLibrary::error() {
    return ErrorText();
}

} // namespace engine
