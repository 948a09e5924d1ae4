/*
 * Serves scripted replies to HTTP clients under test. One thread accepts connections, and each
 * connection gets a thread that reads a single request, records it, asks the handler for a reply,
 * sends it and closes. To stop, the destructor sets a flag and writes one byte to a pipe that the
 * waiting threads poll next to their sockets. A mutex guards the handler and the recorded
 * requests, which the test's thread and the connection threads share.
 */
#include "LoopbackServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kReadTimeoutMs = 5000; // a client that stops talking mid-request is dropped
// Bytes a confused server might send: a TLS-looking start, text, a NUL, invalid UTF-8.
const char kGarbage[] = "\x16\x03\x01 this is no HTTP\0\xff\xfe\r\n\r\n";

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// send may take fewer bytes than it was offered, so the loop goes on from where it stopped.
// MSG_NOSIGNAL turns a vanished client into a failed send, which drops the rest, instead of a
// SIGPIPE that would end the test process.
void WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}
} // namespace

// The socket is listening before the constructor returns, so a client may connect at once; until
// the accept thread gets to it, the connection waits in the backlog.
LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, and getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_, 16) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe(stopPipe_) != 0) {
        throw std::runtime_error("the loopback server cannot listen");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

// The order matters: the accept thread is joined first because it is the one that adds to
// connections_, and the descriptors are closed when no thread polls them any more.
LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    char byte = 1;
    (void)!::write(stopPipe_[1], &byte, 1);
    acceptor_.join();
    for (auto& t : connections_)
        t.join();
    ::close(listen_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Takes effect from the next request on; a request already being answered uses the copy it took.
void LoopbackServer::SetHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

// True when `fd` has data or was hung up and no stop was asked for; a timeout or a stop gives
// false. The stop byte is not read from the pipe, so one byte wakes every waiting thread. A
// hang-up counts as readable so that the recv after it can report the end.
bool LoopbackServer::WaitReadable(int fd, int timeoutMs) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    int n = ::poll(fds, 2, timeoutMs);
    return n > 0 && (fds[0].revents & (POLLIN | POLLHUP)) && !(fds[1].revents & POLLIN);
}

void LoopbackServer::Accept() {
    while (!stopping_) {
        if (!WaitReadable(listen_, -1))
            break;
        int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // The new thread takes over the descriptor and closes it at the end of Serve.
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

// Collects bytes up to the blank line, splits the request line and headers, then reads the body up
// to its Content-Length. It returns false when the client closes early or goes silent, or the
// server stops, and Serve then neither records nor answers the request.
bool LoopbackServer::ReadRequest(int fd, Request& request) {
    std::string data;
    size_t headerEnd = std::string::npos;
    char buffer[4096];
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (!WaitReadable(fd, kReadTimeoutMs))
            return false;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        data.append(buffer, static_cast<size_t>(n));
    }
    size_t lineEnd = data.find("\r\n");
    std::string line = data.substr(0, lineEnd);
    size_t space = line.find(' ');
    request.method = line.substr(0, space);
    // For "GET /config HTTP/1.1" the first space is at 3 and the second at 11, so the path is the
    // 11 - 3 - 1 = 7 characters from position 4.
    request.path = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
    // The last header ends exactly at headerEnd, so stepping over its line break ends the loop.
    // Without headers, it does not start.
    size_t at = lineEnd + 2;
    while (at < headerEnd) {
        size_t end = data.find("\r\n", at);
        std::string header = data.substr(at, end - at);
        size_t colon = header.find(':');
        if (colon != std::string::npos) {
            std::string name = header.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            std::string value = header.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            request.headers[name] = value;
        }
        at = end + 2;
    }
    // Bytes received after the blank line are already the beginning of the body.
    request.body = data.substr(headerEnd + 4);
    size_t length = request.headers.count("content-length")
                        ? std::strtoul(request.headers["content-length"].c_str(), nullptr, 10)
                        : 0;
    while (request.body.size() < length) {
        if (!WaitReadable(fd, kReadTimeoutMs))
            return false;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        request.body.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

void LoopbackServer::Serve(int fd) {
    Request request;
    if (ReadRequest(fd, request)) {
        Handler handler;
        {
            // The handler is copied under the lock but called outside it, so it may block or call
            // back into the server without a deadlock. The request is recorded before the reply
            // goes out, so a client that has its answer will find it in requests().
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
            handler = handler_;
        }
        Reply reply = handler(request);
        switch (reply.kind) {
        case Reply::Kind::Answer: {
            std::string head =
                "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
            head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
            for (const auto& [name, value] : reply.headers)
                head += name + ": " + value + "\r\n";
            WriteAll(fd, head + "\r\n" + reply.body);
            break;
        }
        case Reply::Kind::Stall:
            // Holds the connection open, silent, until the server stops.
            while (!stopping_ && !WaitReadable(fd, 50)) {
            }
            break;
        case Reply::Kind::Garbage:
            // The length is given because the bytes contain a NUL, where a plain C string would
            // end; the -1 leaves out the final terminator.
            WriteAll(fd, std::string(kGarbage, sizeof kGarbage - 1));
            break;
        case Reply::Kind::Close:
            break;
        }
    }
    ::close(fd);
}
