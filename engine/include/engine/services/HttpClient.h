#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <string>

namespace engine {

// A small blocking HTTP(S) client on libcurl, for worker threads: one request, one answer. Only
// http:// and https:// addresses are taken (redirects too), so a settings value can never make it
// read a local file or speak another protocol.
class HttpClient {
public:
    struct Request {
        std::string method = "GET"; // GET or POST
        std::string url;
        std::string body;               // POST only
        std::string contentType;        // POST only
        double timeoutSeconds = 10;     // the whole exchange, connecting included
        size_t maxBodyBytes = 1u << 20; // a longer answer is an error
    };
    struct Response {
        int status = 0; // the HTTP status; 0 when no answer came
        std::string body;
        std::map<std::string, std::string> headers; // names in lower case
        std::string error;                          // why no usable answer came; empty when one did
        bool canceled = false;                      // the caller's cancel flag stopped it
    };

    // Sends the request and waits for the answer. `cancel`, when given, is looked at every few
    // milliseconds: setting it ends the request soon with `canceled`.
    static Response Send(const Request& request, const std::atomic<bool>* cancel = nullptr);
    // True for http:// and https:// addresses (any case).
    static bool IsHttpUrl(const std::string& url);
    // The address fit for a log line: scheme, host, port and path, without user, password, query
    // or fragment (where keys and tokens travel).
    static std::string Redact(const std::string& url);
};

} // namespace engine
