#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <xmmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace teavora::art {

// Four floats worked on side by side: the same pixel's sums for four pixels of a row. Every
// operation here is the scalar one lane by lane, with the same rounding, so a sum written with
// these in the scalar code's order gives the scalar code's bits in every lane (the painter
// depends on that: its pixels must not change with how they are worked out). The compiler's
// vectors become SSE on desktops and SIMD128 in the browser; elsewhere, four scalar sums.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));  // all ones where true
constexpr int kLanes = 4;

inline Lanes Load(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(float* p, Lanes v) {
    std::memcpy(p, &v, sizeof v);
}
inline Lanes Splat(float v) {
    return Lanes{v, v, v, v};
}
inline Lanes Select(LaneMask m, Lanes yes, Lanes no) {
    return reinterpret_cast<Lanes>((m & reinterpret_cast<LaneMask>(yes)) |
                                   (~m & reinterpret_cast<LaneMask>(no)));
}
// std::min and std::max lane by lane, down to which operand a tie or a NaN gives: min(a, b)
// is (b < a ? b : a), which SSE's minps(b, a) is too, and SIMD128's pmin(a, b); max likewise.
inline Lanes Min(Lanes a, Lanes b) {
#if defined(__SSE2__)
    return _mm_min_ps(b, a);
#elif defined(__wasm_simd128__)
    return reinterpret_cast<Lanes>(
        wasm_f32x4_pmin(reinterpret_cast<v128_t>(a), reinterpret_cast<v128_t>(b)));
#else
    return Select(b < a, b, a);
#endif
}
inline Lanes Max(Lanes a, Lanes b) {
#if defined(__SSE2__)
    return _mm_max_ps(b, a);
#elif defined(__wasm_simd128__)
    return reinterpret_cast<Lanes>(
        wasm_f32x4_pmax(reinterpret_cast<v128_t>(a), reinterpret_cast<v128_t>(b)));
#else
    return Select(a < b, b, a);
#endif
}
// std::clamp(v, lo, hi).
inline Lanes Clamp(Lanes v, Lanes lo, Lanes hi) {
    return Min(Max(v, lo), hi);
}
inline Lanes Abs(Lanes v) {
    return reinterpret_cast<Lanes>(reinterpret_cast<LaneMask>(v) & 0x7FFFFFFF);
}
inline Lanes Sqrt(Lanes v) {
#if defined(__SSE2__)
    return _mm_sqrt_ps(v);
#elif defined(__wasm_simd128__)
    return reinterpret_cast<Lanes>(wasm_f32x4_sqrt(reinterpret_cast<v128_t>(v)));
#else
    return Lanes{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}
inline bool Any(LaneMask m) {
#if defined(__SSE2__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(m)) != 0;
#elif defined(__wasm_simd128__)
    return wasm_v128_any_true(reinterpret_cast<v128_t>(m));
#else
    return (m[0] | m[1] | m[2] | m[3]) != 0;
#endif
}
inline bool All(LaneMask m) {
#if defined(__SSE2__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(m)) == 0xF;
#elif defined(__wasm_simd128__)
    return wasm_i32x4_all_true(reinterpret_cast<v128_t>(m));
#else
    return (m[0] & m[1] & m[2] & m[3]) != 0;
#endif
}

}  // namespace teavora::art
