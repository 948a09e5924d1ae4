/*
 * Sends one HTTP request through libcurl and blocks until it is answered, fails, times out or is
 * canceled. Send builds a fresh easy and multi handle per call, and OnBody and OnHeader fill the
 * Response through the Transfer they receive as user pointer. A failure is told in response.error
 * with an empty body; an HTTP status such as 404 is not a failure here, so callers check the
 * status themselves.
 */
#include "engine/services/HttpClient.h"

#include "CurlLibrary.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Upper bound on one wait, and so about how long a cancel can go unnoticed.
constexpr int kPollMilliseconds = 20;

struct Transfer {
    HttpClient::Response* response;
    size_t maxBodyBytes;
    bool tooLong = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->response->body.size() + bytes > transfer->maxBodyBytes) {
        // curl takes a returned count other than the one it passed as a write error; this flag
        // tells Send the real reason.
        transfer->tooLong = true;
        return 0; // aborts the transfer
    }
    transfer->response->body.append(data, bytes);
    return bytes;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string line(data, size * count);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        // A blank value works too: find_last_not_of gives npos, npos + 1 wraps to 0, and whatever
        // is left is erased.
        value.erase(value.find_last_not_of(" \t\r\n") + 1);
        // Header names ignore case, so they are stored in lower case; a repeated name keeps its
        // last value.
        transfer->response->headers[Lower(line.substr(0, colon))] = value;
    } else if (line.rfind("HTTP/", 0) == 0) {
        transfer->response->headers.clear(); // a redirect's headers are not the answer's
    }
    return size * count;
}

} // namespace

bool HttpClient::IsHttpUrl(const std::string& url) {
    std::string head = Lower(url.substr(0, 8));
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// Drops the query, the fragment and a login before the host, for use in messages:
// "user:pw@host/path?x=1" becomes "host/path".
std::string HttpClient::Redact(const std::string& url) {
    size_t scheme = url.find("://");
    size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    size_t end = url.find_first_of("?#", start);
    std::string out = url.substr(0, end);
    size_t authorityEnd = out.find('/', start);
    // Searching back from the first slash after the host leaves an @ in the path alone.
    size_t at = out.rfind('@', authorityEnd == std::string::npos ? out.size() : authorityEnd);
    if (at != std::string::npos && at >= start) {
        out.erase(start, at + 1 - start);
    }
    return out;
}

HttpClient::Response HttpClient::Send(const Request& request, const std::atomic<bool>* cancel) {
    Response response;
    if (!IsHttpUrl(request.url)) {
        response.error = "not an http:// or https:// address";
        return response;
    }
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) {
        response.error = "the HTTP client could not start: " + CurlLibrary::error();
        return response;
    }
    CURL* easy = curl->easy_init();
    CURLM* multi = curl->multi_init();
    if (!easy || !multi) {
        if (easy)
            curl->easy_cleanup(easy);
        if (multi)
            curl->multi_cleanup(multi);
        response.error = "the HTTP client could not start";
        return response;
    }
    Transfer transfer{&response, request.maxBodyBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    // curl reads 0 as no time limit, so a tiny value such as 0.0004 s is raised to 1 ms.
    const long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000));
    curl->easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    // Without this curl may use signals for timeouts, which does not suit calls from threads such
    // as the uploader's.
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl->easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl->easy_setopt(easy, CURLOPT_USERAGENT, "engine-http/1");
    curl_slist* headers = nullptr;
    if (request.method == "POST") {
        curl->easy_setopt(easy, CURLOPT_POST, 1L);
        // curl keeps this pointer and does not copy the body; the request outlives the transfer
        // because Send blocks.
        curl->easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        headers = curl->slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        headers = curl->slist_append(headers, "Expect:"); // no 100-continue round trip
        curl->easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }
    curl->multi_add_handle(multi, easy);

    // The multi interface lets the cancel flag be seen between short polls, even while a server
    // holds the connection open without a word.
    int running = 1;
    while (running) {
        if (cancel && cancel->load()) {
            response.canceled = true;
            break;
        }
        if (curl->multi_perform(multi, &running) != CURLM_OK)
            break;
        if (running)
            curl->multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    CURLcode result = CURLE_OK;
    int left = 0;
    while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    }
    long status = 0;
    // Read before easy_cleanup, which frees the handle. The header list is freed last, since the
    // easy handle refers to it until then.
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl->multi_remove_handle(multi, easy);
    curl->easy_cleanup(easy);
    curl->multi_cleanup(multi);
    curl->slist_free_all(headers);

    // The order decides the message: stopping an overlong body also makes curl report a write
    // error, so tooLong is tested before result.
    if (response.canceled) {
        response.error = "canceled";
    } else if (transfer.tooLong) {
        response.error = "the answer is longer than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl->easy_strerror(result);
    } else if (status == 0) {
        response.error = "no answer";
    } else {
        response.status = static_cast<int>(status);
        return response;
    }
    response.body.clear();
    return response;
}

} // namespace engine
