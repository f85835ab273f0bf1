// An allocator that leaves the elements a container makes without a value as the memory holds
// them, for large buffers of plain numbers that a reader fills whole right after: a vector of them
// can be sized without writing every byte first, so the pages are first touched by the threads
// that fill them, side by side, instead of being zeroed once on one thread and written again.
// Elements made from a value (resize(n, value), assign, insert) are made as usual.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace kinovo {

template <class T>
struct UnfilledAllocator {
    static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>,
                  "only for plain numbers and records of them");
    using value_type = T;

    UnfilledAllocator() = default;
    template <class U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }

    // Without a value: nothing is written (the storage already holds an object of an
    // implicit-lifetime type).
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const UnfilledAllocator&, const UnfilledAllocator&) { return true; }
};

}  // namespace kinovo
