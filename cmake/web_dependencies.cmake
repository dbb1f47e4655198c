# Third-party libraries for the web build (emscripten): the same target names as the desktop's
# dependencies.cmake, pointing at the libraries tools/web-deps.sh built from Debian's source
# packages (REEF_WEB_DEPS names its prefix) and at the header-only libraries, which compile as they are.
if(NOT REEF_WEB_DEPS OR NOT EXISTS "${REEF_WEB_DEPS}/.complete")
  message(FATAL_ERROR "REEF_WEB_DEPS must name the folder tools/web-deps.sh built (got '${REEF_WEB_DEPS}')")
endif()
set(_inc "${REEF_WEB_DEPS}/include")
set(_lib "${REEF_WEB_DEPS}/lib")

function(reef_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}"
    INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
endfunction()

reef_web_target(fmt::fmt INCLUDES ${_inc} DEFINES FMT_HEADER_ONLY)
reef_web_target(spdlog::spdlog INCLUDES ${_inc} DEFINES SPDLOG_HEADER_ONLY LIBS fmt::fmt)
reef_web_target(nlohmann_json::nlohmann_json INCLUDES ${_inc})
reef_web_target(CLI11::CLI11 INCLUDES ${_inc})
reef_web_target(SDL2::SDL2 INCLUDES ${_inc}/SDL2 LIBS ${_lib}/libSDL2.a)
# WebGL 2 is reached through GLES 3 headers; there is no loader to link.
reef_web_target(PkgConfig::EPOXY OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
reef_web_target(PkgConfig::IMGUI INCLUDES ${_inc}/imgui DEFINES IMGUI_IMPL_OPENGL_ES3 LIBS ${_lib}/libimgui.a SDL2::SDL2)
reef_web_target(PkgConfig::STB INCLUDES ${_inc}/stb LIBS ${_lib}/libstb.a)

reef_hash_compatible_bullet("${REEF_WEB_DEPS}")

# <epoxy/gl.h> for the renderer: in the browser, WebGL 2 through the GLES 3 headers.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web_compat)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
