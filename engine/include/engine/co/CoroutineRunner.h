#pragma once

#include "engine/co/Co.h"

#include <string>
#include <vector>

namespace engine {

// The timed sequences of one owner. Ticked once per frame after Update.
class CoroutineRunner {
public:
    // Runs the sequence at once up to its first wait; returns an id for Stop (0: it already ended).
    int Start(Co co, const std::string& ownerName);
    void Stop(int id);
    void StopAll();
    // Resumes every sequence whose wait is over.
    void Tick(const std::string& ownerName);
    bool Empty() const { return routines_.empty(); }
    size_t Count() const { return routines_.size(); }

private:
    struct Routine {
        Co co;
        int id = 0;
        bool stopped = false;
    };
    static bool Ready(const Co::promise_type& p);
    static Co::Handle Leaf(Co::Handle root);
    bool Step(Routine& routine, const std::string& ownerName);
    void Compact();

    std::vector<Routine> routines_;
    int nextId_ = 1;
    int running_ = 0;
};

} // namespace engine
