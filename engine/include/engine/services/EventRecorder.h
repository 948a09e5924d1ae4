#pragma once

#include "engine/services/EventParameter.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EventLog;
class EventUploader;

// Where the local services put what they receive: each event becomes one record (time, user,
// session, service, name, parameters), written to the event log and handed to the uploader. Either
// may be null: no log file (no data folder), no upload (no collector). Main thread.
class EventRecorder {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    EventRecorder(std::shared_ptr<EventLog> log, std::shared_ptr<EventUploader> uploader, std::string user);

    void Record(std::string_view service, const std::string& name,
                const std::vector<EventParameter>& parameters);
    // Once per frame: the uploader's reports reach the log.
    void Update();

    const std::string& user() const { return user_; }
    const std::string& session() const { return session_; }
    EventLog* log() const { return log_.get(); }
    EventUploader* uploader() const { return uploader_.get(); }
    uint64_t recorded() const { return recorded_; }
    // Tests fix the time of the records.
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // 32 random hexadecimal digits from the operating system's random source.
    static std::string NewId();

private:
    std::shared_ptr<EventLog> log_;
    std::shared_ptr<EventUploader> uploader_;
    std::string user_;
    std::string session_;
    Clock clock_;
    uint64_t recorded_ = 0;
};

} // namespace engine
