#pragma once

// Memory that runs out on cue, as under an address-space cap: while armed,
// the allocation of at least failFrom bytes that the countdown reaches 0 at
// throws std::bad_alloc, the others are served. It replaces the program's
// operator new: include it in one source file of a test program only. An
// AddressSanitizer build keeps its own operator new (ZELK_OWN_OPERATOR_NEW is
// then 0, and the tests that need it skip).

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ZELK_OWN_OPERATOR_NEW 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELK_OWN_OPERATOR_NEW 0
#endif
#endif
#if !defined(ZELK_OWN_OPERATOR_NEW)
#define ZELK_OWN_OPERATOR_NEW 1
#endif

namespace injected {
inline std::atomic<bool> armed{false};
inline std::atomic<long> countdown{0};
inline std::atomic<bool> failed{false};
inline std::size_t failFrom = 0;
} // namespace injected

#if ZELK_OWN_OPERATOR_NEW
void* operator new(std::size_t size)
{
    if (injected::armed.load(std::memory_order_relaxed) && size >= injected::failFrom &&
        injected::countdown.fetch_sub(1) == 0) {
        injected::failed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
#endif
