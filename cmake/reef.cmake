# Project-wide helpers: warnings for our own targets, and adding sub-folders that exist.

function(reef_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# reef_library(name SOURCES a.cpp b.cpp DEPS x y)
function(reef_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  reef_warnings(${name})
endfunction()

# reef_test(name SOURCES a.cpp DEPS x [GL]): one GoogleTest executable, its tests discovered by ctest.
# GL suites (and any suite whose name has "render" or "window") skip the leak check: Mesa leaks a little.
function(reef_test name)
  cmake_parse_arguments(ARG "GL" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} reef_test_support GTest::gtest_main GTest::gmock)
  reef_warnings(${name})
  set(env "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/xdg/data;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/xdg/cache;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/xdg/config;REEFRUN_SETTINGS=:memory:")
  if(ARG_GL OR name MATCHES "render|window")
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0" "SDL_VIDEODRIVER=offscreen" "SDL_AUDIODRIVER=dummy")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${env}")
endfunction()

# Adds each listed sub-folder that has a CMakeLists.txt, so folders can arrive one at a time.
macro(reef_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
