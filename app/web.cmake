# The web build's executable: reefrun.js + reefrun.wasm + reefrun.data (the assets and the UI font),
# served with web/index.html, its manifest, icons and service worker (stamped beside them).
add_executable(reefrun_web web_main.cpp web_state.cpp web_recording.cpp
  leaderboard_session.cpp leaderboard_identity.cpp browser_leaderboard_store.cpp)
set_target_properties(reefrun_web PROPERTIES OUTPUT_NAME reefrun SUFFIX ".js")
target_link_libraries(reefrun_web PRIVATE reef_autoplay reef_scenes reef_web_client reef_replay reef_platform)
target_include_directories(reefrun_web PRIVATE ${PROJECT_SOURCE_DIR})
# The page plays for its origin's leaderboard only when that verifies this very version.
target_compile_definitions(reefrun_web PRIVATE REEF_GAME_VERSION="${PROJECT_VERSION}")
reef_warnings(reefrun_web)
set(_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
target_link_options(reefrun_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_reefrun_state,_reefrun_frame,_reefrun_frame_times,_reefrun_save_run,_reefrun_http_reply
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  # SDL's browser audio calls these emscripten library functions.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library_functions.json
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${_font}@${_font}")
set_property(TARGET reefrun_web APPEND PROPERTY LINK_DEPENDS ${_font})
# The page, its manifest and icons, and the service worker that keeps them all for offline play,
# stamped with the build's version; a change to any of them links again, so it is stamped again.
add_custom_command(TARGET reefrun_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DWEB=${PROJECT_SOURCE_DIR}/web -DOUT=$<TARGET_FILE_DIR:reefrun_web>
    -P ${PROJECT_SOURCE_DIR}/web/stamp_offline.cmake)
file(GLOB _page CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.html ${PROJECT_SOURCE_DIR}/web/*.js
  ${PROJECT_SOURCE_DIR}/web/*.webmanifest ${PROJECT_SOURCE_DIR}/web/stamp_offline.cmake ${PROJECT_SOURCE_DIR}/web/icons/*)
set_property(TARGET reefrun_web APPEND PROPERTY LINK_DEPENDS "${_page}")
file(GLOB_RECURSE _assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET reefrun_web APPEND PROPERTY LINK_DEPENDS "${_assets}")

# The same simulation headless under Node, for playing recorded runs back (app/replay_node_main.cpp):
# node/reefrun-replay.js in the build tree, reading the host's files directly.
add_executable(reefrun_replay_node replay_node_main.cpp)
set_target_properties(reefrun_replay_node PROPERTIES OUTPUT_NAME reefrun-replay SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
target_link_libraries(reefrun_replay_node PRIVATE reef_autoplay reef_scenes reef_platform)
target_include_directories(reefrun_replay_node PRIVATE ${PROJECT_SOURCE_DIR})
reef_warnings(reefrun_replay_node)
target_link_options(reefrun_replay_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
