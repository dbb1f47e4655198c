# Project-wide helpers: warnings for our own targets, and adding sub-folders that exist.

# Our own code builds without a warning, on g++ and on the web's clang alike: a warning fails the
# build. Third-party headers come in as system headers and are not held to this.
function(reef_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers -Werror)
endfunction()

# reef_library(name SOURCES a.cpp b.cpp DEPS x y)
function(reef_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  reef_warnings(${name})
endfunction()

# reef_test(name SOURCES a.cpp DEPS x): one GoogleTest executable, its tests discovered by ctest.
# Every suite links the test environment (private data folders, settings in memory) and the
# headless harness, which nothing outside the tests and benchmarks links.
function(reef_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_environment.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} reef_platform_harness reef_test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE REEF_TEST_XDG_ROOT="${CMAKE_BINARY_DIR}/xdg")
  reef_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# Adds each listed sub-folder that has a CMakeLists.txt, so folders can arrive one at a time.
macro(reef_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
