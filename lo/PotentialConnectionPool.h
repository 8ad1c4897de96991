#pragma once

#include <cstddef>

namespace lo {

// Storage for the potential connections. A ground structure holds them by
// the million (about 10 million at 4477 nodes), made on the pairing's worker
// threads and freed with the list: one heap allocation each spent a third of
// the pairing's CPU in the allocator and its first touches of fresh pages.
// Here they take fixed slots from large blocks (handed to the kernel for
// huge pages); a freed slot is kept for the next one made, in the freeing
// thread's own list, whose surplus goes back in batches to all threads.
// Blocks are kept for the process's life: the next solve reuses them, so
// the memory held is the largest ground structure's. Larger objects (a
// subclass with members of its own) go to the heap as usual.
class PotentialConnectionPool {
public:
    // The slot size: lo::PotentialConnection and the product's subclass fit.
    static constexpr std::size_t slotSize = 32;

    // A slot for an object of `size` bytes; std::bad_alloc when no memory is left.
    static void* allocate(std::size_t size);
    // Gives back what allocate gave for that size.
    static void release(void* slot, std::size_t size) noexcept;
};

} // namespace lo
