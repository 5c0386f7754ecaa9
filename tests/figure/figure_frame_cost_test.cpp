// Posing a figure each frame allocates nothing: a match poses two figures every frame.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "figure_fixture.hpp"

namespace {
std::atomic<long> allocations{0};

// Kept out of line: inlined into a delete expression, the compiler would take the free of memory
// from operator new for a mismatch, not knowing that this operator new is malloc.
[[gnu::noinline]] void Release(void* p) noexcept {
    std::free(p);
}
}  // namespace

// Every replaceable form that allocates with malloc is counted and freed with free, so no
// allocation made by one form is released by another (AddressSanitizer checks that pairing).
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}

namespace kickrally::figure_test {
namespace {

TEST_F(FigureTest, PosingAFigureAllocatesNothingInAnyState) {
    SceneObject& character = MakeCharacter(UserTemplate());
    CharacterFigure& figure = FigureOf(character);
    for (const platform::AnimatorState& state : controller->states()) {
        SCOPED_TRACE(state.name);
        PlayFor(character, state.name, 0.1);
        long before = allocations.load();
        for (int i = 0; i < 20; ++i) {
            figure.LateUpdate();
        }
        EXPECT_EQ(allocations.load() - before, 0);
    }
}

}  // namespace
}  // namespace kickrally::figure_test
