#pragma once

#include <curl/curl.h>
#include <string>

namespace engine {

// libcurl, opened the first time an HTTP request is made rather than at launch: the library and
// the thirty it brings would cost every run of the game about 8 ms to load, and most runs (every
// headless play, a player who is offline) never send a request.
class CurlLibrary {
public:
    // The library, opened and initialised once per process; null when it cannot be opened
    // (error() says why).
    static const CurlLibrary* Get();
    static const std::string& error();

    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;

private:
    template <class L> friend class OpenedOnce;
    bool Open(std::string& error);
};

} // namespace engine
