# What makes a build hash-compatible (replay/README.md): checked here at configure time, for the
# desktop and the web build alike. reef_hash_compatible_bullet(PREFIX) defines reef_bullet from a
# Bullet that tools/bullet-deps.sh or tools/web-deps.sh built, after checking its build record.
include(CheckCXXSourceCompiles)

# The game's own code: no contraction into fused multiply-adds and no fast-math, whatever the
# flags given (the options below come after CMAKE_CXX_FLAGS on every command line, and win).
add_compile_options(-ffp-contract=off -fno-fast-math)
string(TOUPPER "${CMAKE_BUILD_TYPE}" _reef_config)
foreach(_flags CMAKE_CXX_FLAGS CMAKE_C_FLAGS CMAKE_CXX_FLAGS_${_reef_config} CMAKE_C_FLAGS_${_reef_config})
  if("${${_flags}}" MATCHES "(-Ofast|-ffast-math|-funsafe-math-optimizations|-fassociative-math|-freciprocal-math|-ffinite-math-only|-ffp-contract=(fast|on)|-fexcess-precision=fast|-mfpmath=387)")
    message(FATAL_ERROR "${_flags} has ${CMAKE_MATCH_1}: recorded runs would not replay to the same hashes on "
                        "other builds (replay/README.md, 'Hash-compatible builds')")
  endif()
endforeach()

# Single-precision floats must be IEEE 754 binary32 evaluated in their own precision (no x87
# excess precision, as a 32-bit x86 build would have).
set(CMAKE_REQUIRED_FLAGS "-ffp-contract=off -fno-fast-math")
check_cxx_source_compiles([[
#include <cfloat>
#include <limits>
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);
static_assert(FLT_EVAL_METHOD == 0, "floats are evaluated in a wider precision");
#ifdef __FAST_MATH__
#error fast-math
#endif
int main() { return 0; }
]] REEF_FLOATS_HASH_COMPATIBLE)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT REEF_FLOATS_HASH_COMPATIBLE)
  message(FATAL_ERROR "this compiler's floats are not IEEE 754 single precision evaluated as such: "
                      "its runs would not replay elsewhere (replay/README.md)")
endif()

function(reef_hash_compatible_bullet prefix)
  set(_record "${prefix}/bullet-build.txt")
  if(NOT EXISTS "${_record}")
    message(FATAL_ERROR "Bullet in ${prefix} has no build record: build it with tools/bullet-deps.sh")
  endif()
  file(READ "${_record}" _built)
  if(NOT _built MATCHES "math portable" OR NOT _built MATCHES "-ffp-contract=off" OR _built MATCHES "fast-math ")
    message(FATAL_ERROR "Bullet in ${prefix} was not built with the portable math and -ffp-contract=off "
                        "(${_record}): its physics would differ between platforms")
  endif()
  add_library(reef_bullet INTERFACE)
  target_include_directories(reef_bullet SYSTEM INTERFACE ${prefix}/include/bullet)
  # Bullet's scalar header calls the portable math (reef_sinf, ...), which comes after it.
  target_link_libraries(reef_bullet INTERFACE ${prefix}/lib/libBulletDynamics.a ${prefix}/lib/libBulletCollision.a
                                              ${prefix}/lib/libLinearMath.a reef_portable_math)
endfunction()
