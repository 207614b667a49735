// The choice of a variant for the block kernels, from what the build has and
// what the processor reports.
#include "frames/vector_blocks.hpp"

namespace eqconv::frames_detail {

namespace {

#if defined(EQCONV_LIBMVEC)
struct Processor {
    bool avx2 = false;
    bool avx512 = false;
};

Processor processor() noexcept {
    __builtin_cpu_init();
    Processor p;
    // libmvec's AVX2 functions are built for AVX2 with FMA.
    p.avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    p.avx512 = p.avx2 && __builtin_cpu_supports("avx512f");
    return p;
}
#endif

}  // namespace

bool variant_available(VectorVariant v) noexcept {
#if defined(EQCONV_LIBMVEC)
    static const Processor has = processor();
    switch (v) {
    case VectorVariant::scalar:
        return true;
    case VectorVariant::avx2:
        return has.avx2;
    case VectorVariant::avx512:
        return has.avx512;
    }
    return false;
#else
    return v == VectorVariant::scalar;
#endif
}

VectorVariant best_variant() noexcept {
    if (variant_available(VectorVariant::avx512)) return VectorVariant::avx512;
    if (variant_available(VectorVariant::avx2)) return VectorVariant::avx2;
    return VectorVariant::scalar;
}

BlockTurn spherical_turn(const Matrix3& m) noexcept {
    BlockTurn turn{};
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) turn.m[j][k] = m.m[j][k];
    }
    turn.e_terms_step = ETerms::none;
    turn.read_back = ReadBack::spherical;
    turn.a_low = -720.0;
    turn.a_high = 720.0;
    turn.b_low = -90.0;
    turn.b_high = 90.0;
    turn.refuse_outside = false;
    return turn;
}

bool turn_blocks(VectorVariant v, const BlockTurn& turn, const double* a, const double* b, double* a_out,
                 double* b_out, std::size_t n, ScalarTurn scalar, const void* context) noexcept {
#if defined(EQCONV_LIBMVEC)
    if (v == VectorVariant::avx512) return turn_blocks_avx512(turn, a, b, a_out, b_out, n, scalar, context);
    if (v == VectorVariant::avx2) return turn_blocks_avx2(turn, a, b, a_out, b_out, n, scalar, context);
#else
    // Without libmvec there is only the scalar variant.
    static_cast<void>(v);
#endif
    for (std::size_t k = 0; k < n; ++k) {
        // The ranges matter here only to refuse: the scalar path takes any value.
        if (turn.refuse_outside &&
            !(a[k] >= turn.a_low && a[k] <= turn.a_high && b[k] >= turn.b_low && b[k] <= turn.b_high))
            return false;
        scalar(context, a[k], b[k], a_out + k, b_out + k);
    }
    return true;
}

}  // namespace eqconv::frames_detail
