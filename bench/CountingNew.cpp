/*
 * Replaces the global operator new and delete with malloc and free and adds one to a shared
 * counter at each request, so the allocations of a stretch of code are the difference of two
 * readings taken around it.
 */
#include "bench/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> Count{0};

void* Allocate(std::size_t size) {
    Count.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass here for a failure.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

namespace CountingNew {

int64_t Allocations() {
    return Count.load(std::memory_order_relaxed);
}

} // namespace CountingNew

// The plain and array forms; the others of the standard library call these.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
