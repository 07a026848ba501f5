// Shared by the benchmark programs: a count of heap requests and a fixed random sequence.
// Each benchmark is one program of one source, so the replaced operator new lives here once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

inline std::atomic<int64_t> anforderungen{0};

void *operator new(std::size_t n)
{
    anforderungen.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

// The same numbers in every run, so figures compare.
struct Zufall {
    uint64_t s = 0x9E3779B97F4A7C15ull;
    uint32_t operator()()
    {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(s >> 33);
    }
    double zahl(double a, double b) { return a + (b - a) * ((*this)() / 4294967296.0); }
    template <class T, std::size_t N> T aus(const T (&liste)[N]) { return liste[(*this)() % N]; }
};
