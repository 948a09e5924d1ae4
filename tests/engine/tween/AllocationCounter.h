#pragma once

namespace engine {

// Counts calls of the global operator new (replaced in AllocationCounter.cpp for this executable)
// while a counter lives.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long Count() const;
};

} // namespace engine
