/*
 * Loads libcurl at run time and fills the function pointers that HTTP requests call through. Open
 * binds the functions, then runs curl's global initialisation, which has to succeed before the
 * other pointers are used. Get and error hand out the one shared result kept by OpenedOnce.
 */
#include "CurlLibrary.h"

#include "core/DynamicLibrary.h"

namespace engine {

bool CurlLibrary::Open(std::string& error) {
    DynamicLibrary library("libcurl.so.4", "libcurl");
    if (!library.Open(error)) {
        return false;
    }
    CURLcode (*global_init)(long) = nullptr;
    // Bind stands left of && so that it runs for each symbol even after an earlier one failed;
    // with `ok` first, the remaining calls would be skipped.
    bool ok = library.Bind("curl_global_init", global_init, error);
    ok = library.Bind("curl_easy_init", easy_init, error) && ok;
    ok = library.Bind("curl_easy_setopt", easy_setopt, error) && ok;
    ok = library.Bind("curl_easy_getinfo", easy_getinfo, error) && ok;
    ok = library.Bind("curl_easy_cleanup", easy_cleanup, error) && ok;
    ok = library.Bind("curl_easy_strerror", easy_strerror, error) && ok;
    ok = library.Bind("curl_multi_init", multi_init, error) && ok;
    ok = library.Bind("curl_multi_add_handle", multi_add_handle, error) && ok;
    ok = library.Bind("curl_multi_remove_handle", multi_remove_handle, error) && ok;
    ok = library.Bind("curl_multi_perform", multi_perform, error) && ok;
    ok = library.Bind("curl_multi_poll", multi_poll, error) && ok;
    ok = library.Bind("curl_multi_info_read", multi_info_read, error) && ok;
    ok = library.Bind("curl_multi_cleanup", multi_cleanup, error) && ok;
    ok = library.Bind("curl_slist_append", slist_append, error) && ok;
    ok = library.Bind("curl_slist_free_all", slist_free_all, error) && ok;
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
    return OpenedOnce<CurlLibrary>::Get();
}

const std::string& CurlLibrary::error() {
    return OpenedOnce<CurlLibrary>::error();
}

} // namespace engine
