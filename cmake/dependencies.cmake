# Third-party libraries, all from Debian's packages (see README for the package list).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
if(REEF_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(REEF_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet from Debian's source package, built (once, cached) with the portable math routed in:
# Debian's binary package calls the C library's sinf, atan2f and powf, which differ from the
# browser's (see tools/bullet-deps.sh). REEF_BULLET_PREFIX may name such a build instead.
if(NOT REEF_BULLET_PREFIX)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env CXX=${CMAKE_CXX_COMPILER} ${PROJECT_SOURCE_DIR}/tools/bullet-deps.sh
                  OUTPUT_VARIABLE _bullet OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _bullet_result)
  if(NOT _bullet_result EQUAL 0)
    message(FATAL_ERROR "tools/bullet-deps.sh could not build Bullet (${_bullet_result})")
  endif()
  set(REEF_BULLET_PREFIX "${_bullet}")
endif()
reef_hash_compatible_bullet("${REEF_BULLET_PREFIX}")
