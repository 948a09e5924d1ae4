/*
 * Stamps an event with time, user and session, turns it into one JSON line, and hands the same
 * line to the log and the uploader, each of which may be absent. Update passes the call on so that
 * the uploader can log its waiting messages.
 */
#include "engine/services/EventRecorder.h"

#include "engine/services/EventLog.h"
#include "engine/services/EventRecord.h"
#include "engine/services/EventUploader.h"

#include <cstdio>
#include <random>

namespace engine {

EventRecorder::EventRecorder(std::shared_ptr<EventLog> log, std::shared_ptr<EventUploader> uploader,
                             std::string user)
    : log_(std::move(log)), uploader_(std::move(uploader)), user_(std::move(user)), session_(NewId()),
      clock_([] { return std::chrono::system_clock::now(); }) {}

std::string EventRecorder::NewId() {
    std::random_device device;
    std::string id;
    // Four 32-bit values of eight hex digits each make a 32-character id; `part` has room for the
    // closing zero.
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

void EventRecorder::Record(std::string_view service, const std::string& name,
                           const std::vector<EventParameter>& parameters) {
    EventRecord record{clock_(), user_, session_, std::string(service), name, parameters};
    std::string line = record.ToJson();
    ++recorded_;
    // The log comes first because the line is moved into Enqueue and cannot be relied on
    // afterwards.
    if (log_)
        log_->Append(line);
    if (uploader_)
        uploader_->Enqueue(std::move(line));
}

void EventRecorder::Update() {
    if (uploader_)
        uploader_->Update();
}

} // namespace engine
