#include "engine/co/CoroutineRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

int CoroutineRunner::Start(Co co, const std::string& ownerName) {
    if (!co.Valid()) {
        return 0;
    }
    routines_.push_back({std::move(co), nextId_++, false});
    int id = routines_.back().id;
    // Runs to the first wait now, like any call; the vector may grow meanwhile, so step by id.
    size_t index = routines_.size() - 1;
    if (!Step(routines_[index], ownerName)) {
        routines_[index].stopped = true;
    }
    Compact();
    return std::any_of(routines_.begin(), routines_.end(),
                       [id](const Routine& r) { return r.id == id && !r.stopped; })
               ? id
               : 0;
}

void CoroutineRunner::Stop(int id) {
    for (auto& r : routines_) {
        if (r.id == id) {
            r.stopped = true;
        }
    }
    Compact();
}

void CoroutineRunner::StopAll() {
    for (auto& r : routines_) {
        r.stopped = true;
    }
    Compact();
}

Co::Handle CoroutineRunner::Leaf(Co::Handle root) {
    Co::Handle h = root;
    while (h.promise().child) {
        h = h.promise().child;
    }
    return h;
}

bool CoroutineRunner::Ready(const Co::promise_type& p) {
    switch (p.waitKind) {
    case Co::WaitKind::None:
        return true;
    case Co::WaitKind::Frame:
        return Time::frameCount() > p.waitFrame;
    case Co::WaitKind::Scaled:
        return Time::timeAsDouble() + 1e-6 >= p.waitUntil && Time::frameCount() > p.waitFrame;
    case Co::WaitKind::Realtime:
        return Time::unscaledTimeAsDouble() + 1e-6 >= p.waitUntil && Time::frameCount() > p.waitFrame;
    }
    return true;
}

// Resumes the innermost sequence once; false when the routine has ended.
bool CoroutineRunner::Step(Routine& routine, const std::string& ownerName) {
    Co::Handle root = routine.co.handle();
    if (!root || root.done()) {
        return false;
    }
    Co::Handle leaf = Leaf(root);
    leaf.promise().waitKind = Co::WaitKind::None;
    ++running_;
    leaf.resume();
    --running_;
    if (root.done()) {
        if (root.promise().error) {
            try {
                std::rethrow_exception(root.promise().error);
            } catch (const std::exception& e) {
                Log::Error("Timed sequence failed on {0}: {1}", ownerName, e.what());
            } catch (...) {
                Log::Error("Timed sequence failed on {0}", ownerName);
            }
        }
        return false;
    }
    return true;
}

void CoroutineRunner::Tick(const std::string& ownerName) {
    // Index loop: a sequence may start others (appended, checked from the next frame on).
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        if (routines_[i].stopped) {
            continue;
        }
        Co::Handle root = routines_[i].co.handle();
        if (!Ready(Leaf(root).promise())) {
            continue;
        }
        int id = routines_[i].id;
        bool alive = Step(routines_[i], ownerName);
        // Step may have grown the vector; find the routine again by id.
        for (auto& r : routines_) {
            if (r.id == id && !alive) {
                r.stopped = true;
            }
        }
    }
    Compact();
}

void CoroutineRunner::Compact() {
    // A sequence that stops itself (or its owner) while running is destroyed once it has suspended.
    if (running_ > 0) {
        return;
    }
    std::erase_if(routines_, [](const Routine& r) { return r.stopped; });
}

} // namespace engine
