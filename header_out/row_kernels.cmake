# The writer's inner loops: the scalar version always, and beside it the
# vector versions this target's compiler can build, each file with its own
# instruction-set flag so that the rest of the build keeps the baseline.
# NORVANE_SCALAR=ON builds the scalar version alone.
option(NORVANE_SCALAR "Build the scalar version of the writer's loops alone" OFF)

include(CheckCXXSourceCompiles)
include(CMakePushCheckState)

# Whether the compiler takes FLAG and, with it, the intrinsics in SOURCE.
function(norvane_check_vector_flag result flag source)
  cmake_push_check_state(RESET)
  set(CMAKE_REQUIRED_FLAGS ${flag})
  check_cxx_source_compiles("${source}" ${result})
  cmake_pop_check_state()
endfunction()

# norvane_row_kernels(TARGET): adds the loops to TARGET.
function(norvane_row_kernels target)
  set(dir ${PROJECT_SOURCE_DIR}/header_out)
  target_sources(${target} PRIVATE ${dir}/row_kernels.cc)
  if(NORVANE_SCALAR OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  if(EMSCRIPTEN)
    norvane_check_vector_flag(NORVANE_HAS_SIMD128 -msimd128
      "#include <wasm_simd128.h>\nint main() { v128_t v = wasm_i8x16_splat(1); return wasm_i8x16_extract_lane(wasm_i8x16_swizzle(v, v), 0); }")
    if(NORVANE_HAS_SIMD128)
      target_sources(${target} PRIVATE ${dir}/row_kernels_simd128.cc)
      set_source_files_properties(${dir}/row_kernels_simd128.cc TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -msimd128)
      target_compile_definitions(${target} PUBLIC NORVANE_ROW_KERNELS_SIMD128)
    endif()
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
    norvane_check_vector_flag(NORVANE_HAS_AVX2 -mavx2
      "#include <immintrin.h>\nint main() { __m256i v = _mm256_set1_epi8(1); return _mm256_extract_epi8(_mm256_shuffle_epi8(v, v), 0); }")
    set(avx2_flags -mavx2)
    if(NORVANE_HAS_AVX2 AND WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # Windows keeps its stack 16-byte aligned, where GCC may keep a spilled
      # 32-byte vector with an aligned move: the assembler makes every such
      # move an unaligned one, where it can. An assembler that cannot would
      # leave moves that fault, so the build keeps the scalar version then.
      norvane_check_vector_flag(NORVANE_HAS_UNALIGNED_MOVES "-mavx2 -Wa,-muse-unaligned-vector-move"
        "int main() { return 0; }")
      if(NORVANE_HAS_UNALIGNED_MOVES)
        list(APPEND avx2_flags -Wa,-muse-unaligned-vector-move)
      else()
        message(STATUS "The assembler lacks -muse-unaligned-vector-move: the writer's x86 vector loops are left out")
        set(NORVANE_HAS_AVX2 OFF)
      endif()
    endif()
    if(NORVANE_HAS_AVX2)
      target_sources(${target} PRIVATE ${dir}/row_kernels_sse2.cc ${dir}/row_kernels_ssse3.cc ${dir}/row_kernels_avx2.cc)
      set_source_files_properties(${dir}/row_kernels_sse2.cc TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -msse2)
      set_source_files_properties(${dir}/row_kernels_ssse3.cc TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -mssse3)
      set_source_files_properties(${dir}/row_kernels_avx2.cc TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "${avx2_flags}")
      target_compile_definitions(${target} PUBLIC NORVANE_ROW_KERNELS_X86)
    endif()
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64|arm.*)$")
    # 64-bit ARM always has NEON; 32-bit ARM builds it with -mfpu=neon where
    # the compiler does not target it already, and checks at run time. The
    # NEON version lays out the constants' words in little-endian order: a
    # big-endian target keeps the scalar version.
    set(neon_source "#include <arm_neon.h>\n#if defined(__ARM_BIG_ENDIAN) || __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__\n#error big-endian\n#endif\nint main() { uint8x16x3_t v = vld3q_u8(nullptr); return vgetq_lane_u8(v.val[0], 0); }")
    norvane_check_vector_flag(NORVANE_HAS_NEON "" "${neon_source}")
    set(neon_flag "")
    if(NOT NORVANE_HAS_NEON)
      norvane_check_vector_flag(NORVANE_HAS_NEON_FLAG -mfpu=neon "${neon_source}")
      if(NORVANE_HAS_NEON_FLAG)
        set(neon_flag -mfpu=neon)
      endif()
    endif()
    if(NORVANE_HAS_NEON OR NORVANE_HAS_NEON_FLAG)
      target_sources(${target} PRIVATE ${dir}/row_kernels_neon.cc)
      if(neon_flag)
        set_source_files_properties(${dir}/row_kernels_neon.cc TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS ${neon_flag})
      endif()
      target_compile_definitions(${target} PUBLIC NORVANE_ROW_KERNELS_NEON)
    endif()
  endif()
endfunction()
