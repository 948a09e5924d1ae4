#pragma once

namespace engine {

// The process's heap between stretches of work. A level's images, meshes and objects are freed
// when it goes; the allocator keeps those pages as free space inside its heap, held among the
// blocks still in use, so the resident size follows the most a level ever needed, not what is in
// use now (docs/robustness.md).
class Heap {
public:
    // Hands the free pages inside the heap back to the system, every arena's; the blocks in use
    // stay where they are. Worth a call after a large batch of frees, not every frame (it walks
    // the free blocks: about a millisecond for a level's worth).
    static void GiveBackFreePages();
};

} // namespace engine
