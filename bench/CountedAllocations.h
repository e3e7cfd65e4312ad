#pragma once

// Replaces the binary's operator new and delete to count every heap allocation, so a benchmark can
// report allocations per frame. Include it in exactly one source of a benchmark binary.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<int64_t> allocationCount{0};
inline std::atomic<int64_t> allocatedBytes{0};
} // namespace bench

// The replacements pair malloc with free; GCC cannot see that new and delete here are ours.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    bench::allocatedBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
