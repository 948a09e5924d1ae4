#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 with a port the system picks, for tests of HTTP clients.
// Every request gets the reply its handler chooses: an answer, a stall (the connection is held
// open without a word until the server stops), bytes that are no HTTP at all, or a silent close.
// One thread per connection; everything stops when the server is destroyed.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;
    };
    struct Reply {
        enum class Kind { Answer, Stall, Garbage, Close };
        Kind kind = Kind::Answer;
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;

        static Reply Answer(int status, std::string body,
                            std::vector<std::pair<std::string, std::string>> headers = {}) {
            return {Kind::Answer, status, std::move(body), std::move(headers)};
        }
        static Reply Of(Kind kind) { return {kind, 0, {}, {}}; }
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path = "/") const;
    std::vector<Request> requests() const;
    void SetHandler(Handler handler);

private:
    void Accept();
    void Serve(int fd);
    bool ReadRequest(int fd, Request& request);
    bool WaitReadable(int fd, int timeoutMs) const;

    Handler handler_;
    int listen_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};
