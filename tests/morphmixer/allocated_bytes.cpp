#include "tests/morphmixer/allocated_bytes.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SANITIZED_HEAP
#endif
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SANITIZED_HEAP
#endif

#ifdef SANITIZED_HEAP
#include <sanitizer/allocator_interface.h>
#endif

namespace {

std::atomic<std::size_t> allocated{0};

void Count(std::size_t size) { allocated.fetch_add(size, std::memory_order_relaxed); }

}  // namespace

#ifdef SANITIZED_HEAP

// A sanitizer's runtime owns the allocation functions, and tells of every block that it hands out.
namespace {

void CountBlock(const volatile void* /*block*/, std::size_t size) { Count(size); }
void IgnoreRelease(const volatile void* /*block*/) {}

[[maybe_unused]] const int hooked = __sanitizer_install_malloc_and_free_hooks(CountBlock, IgnoreRelease);

}  // namespace

#else

// The program's own allocation functions, for the whole program: they only count.
void* operator new(std::size_t size) {
    Count(size);
    if (void* const block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc{};
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }

#endif

namespace standin {

std::size_t AllocatedBytes() { return allocated.load(std::memory_order_relaxed); }

}  // namespace standin
