/*
 * Sends queued event lines to a URL in batches from a worker thread. Enqueue adds to the queue and
 * wakes Run, which asks Due whether to send, posts the oldest lines without holding the mutex and
 * removes them only after a 2xx answer. Flush asks for sending at once and waits on sendRound_,
 * which moves on after each attempt. One mutex guards the queue, the flags and the counters;
 * messages are collected by Report and reach the log only when Update is called.
 */
#include "engine/services/EventUploader.h"

#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kMaxRetrySeconds = 300;

std::chrono::steady_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}
} // namespace

EventUploader::EventUploader(Options options) : options_(std::move(options)) {
    options_.batchSize = std::max(1, options_.batchSize);
    // A queue smaller than a batch could never fill one, so batchSize sets its lower limit.
    options_.maxQueued = std::max(options_.batchSize, options_.maxQueued);
    // Started last, since Run reads the corrected options.
    worker_ = std::thread([this] { Run(); });
}

// Run still sends what is queued, without waiting for the interval, but gives up once a send has
// failed, so join returns even when the server cannot be reached.
EventUploader::~EventUploader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void EventUploader::Enqueue(std::string line) {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty())
            firstQueued_ = Clock::now();
        queue_.push_back(std::move(line));
        if (queue_.size() > static_cast<size_t>(options_.maxQueued)) {
            queue_.pop_front();
            ++dropped_;
            if (!dropReported_) {
                dropReported_ = true;
                Report("Event upload to " + HttpClient::Redact(options_.url) + ": more than " +
                       std::to_string(options_.maxQueued) +
                       " events wait; the oldest are dropped from the upload (the event log keeps them)");
            }
        }
    }
    wake_.notify_all();
}

bool EventUploader::Flush() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty() && !stop_) {
        // Set again for each batch, as Run clears it before sending. With batchSize 100 and 250
        // lines waiting, three successful rounds empty the queue.
        flushWanted_ = true;
        wake_.notify_all();
        uint64_t round = sendRound_;
        flushed_.wait(lock, [&] { return sendRound_ != round; });
        if (lastSendFailed_)
            return false;
    }
    return queue_.empty();
}

void EventUploader::Update() {
    std::vector<std::pair<bool, std::string>> lines;
    {
        // Swapping keeps the lock short: the worker and Enqueue are not held up while the lines
        // are logged.
        std::lock_guard lock(mutex_);
        lines.swap(reports_);
    }
    for (auto& [error, line] : lines) {
        if (error) {
            Log::Error("{0}", line);
        } else {
            Log::Info("{0}", line);
        }
    }
}

uint64_t EventUploader::sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

uint64_t EventUploader::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void EventUploader::Report(std::string line, bool error) {
    reports_.emplace_back(error, std::move(line));
}

// Call with mutex_ held. The order of the tests matters: a flush is due even during a retry delay,
// while a full batch or an elapsed interval has to wait for retryAt_.
bool EventUploader::Due(Clock::time_point now) const {
    if (queue_.empty())
        return false;
    if (flushWanted_)
        return true;
    if (failing_ && now < retryAt_)
        return false;
    return stop_ || queue_.size() >= static_cast<size_t>(options_.batchSize) ||
           now - firstQueued_ >= Seconds(options_.intervalSeconds);
}

void EventUploader::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        Clock::time_point now = Clock::now();
        if (stop_ && (queue_.empty() || failing_))
            break;
        if (!Due(now)) {
            if (queue_.empty()) {
                wake_.wait(lock);
            } else {
                wake_.wait_until(lock,
                                 failing_ ? retryAt_ : firstQueued_ + Seconds(options_.intervalSeconds));
            }
            continue;
        }
        flushWanted_ = false;
        size_t count = std::min(queue_.size(), static_cast<size_t>(options_.batchSize));
        std::string body;
        // Copied, not moved, because a failed send needs the lines again.
        for (size_t i = 0; i < count; ++i) {
            body += queue_[i];
            body += '\n';
        }
        const uint64_t droppedBefore = dropped_;
        lock.unlock();
        HttpClient::Request request;
        request.method = "POST";
        request.url = options_.url;
        request.body = std::move(body);
        request.contentType = "application/x-ndjson";
        request.timeoutSeconds = options_.timeoutSeconds;
        HttpClient::Response response = HttpClient::Send(request);
        lock.lock();
        bool ok = response.error.empty() && response.status >= 200 && response.status < 300;
        if (ok) {
            // Lines dropped meanwhile came off the front of this batch: only the rest of it goes.
            size_t gone = static_cast<size_t>(std::min<uint64_t>(count, dropped_ - droppedBefore));
            // If 100 lines were sent and 30 were dropped meanwhile, 70 leave the queue and sent_
            // grows by 70; the other 30 already count in dropped_.
            size_t taken = std::min(count - gone, queue_.size());
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));
            sent_ += count - gone;
            firstQueued_ = Clock::now();
            if (failing_)
                Report("Event upload to " + HttpClient::Redact(options_.url) + " works again", false);
            failing_ = false;
            dropReported_ = false;
            retryDelay_ = 0;
        } else {
            if (!failing_) {
                std::string why =
                    response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
                Report("Event upload to " + HttpClient::Redact(options_.url) + " failed: " + why +
                       "; the events wait and are sent again later");
            }
            failing_ = true;
            // With retrySeconds at 10 the delays run 10, 20, 40, 80, 160, 300 and stay at 300
            // until a send succeeds.
            retryDelay_ =
                retryDelay_ == 0 ? options_.retrySeconds : std::min(kMaxRetrySeconds, retryDelay_ * 2);
            retryAt_ = Clock::now() + Seconds(retryDelay_);
        }
        lastSendFailed_ = !ok;
        ++sendRound_;
        flushed_.notify_all();
    }
    // Releases a Flush still waiting when the thread ends; no later round would wake it.
    ++sendRound_;
    flushed_.notify_all();
}

} // namespace engine
