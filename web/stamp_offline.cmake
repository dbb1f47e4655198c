# Copies the page and its installable parts into the web build's folder and stamps them with the
# build's version: a hash of every file the game needs, written into the page (reefrun.version) and
# into the service worker with the list of files it keeps for offline play. Run after each link:
#   cmake -DWEB=<web/ of the checkout> -DOUT=<folder with reefrun.js, .wasm, .data> -P stamp_offline.cmake
foreach(var WEB OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "stamp_offline.cmake needs -D${var}=...")
  endif()
endforeach()

file(GLOB icons RELATIVE ${WEB} ${WEB}/icons/*.png ${WEB}/icons/*.svg)
list(SORT icons)
file(MAKE_DIRECTORY ${OUT}/icons)
foreach(icon ${icons})
  configure_file(${WEB}/${icon} ${OUT}/${icon} COPYONLY)
endforeach()
configure_file(${WEB}/manifest.webmanifest ${OUT}/manifest.webmanifest COPYONLY)

# The page goes in as index.html and "./" (the address the manifest starts at).
set(kept index.html manifest.webmanifest reefrun.js reefrun.wasm reefrun.data ${icons})
set(hashes "")
foreach(name ${kept})
  if(name STREQUAL "index.html")
    file(SHA256 ${WEB}/index.html hash)
  else()
    file(SHA256 ${OUT}/${name} hash)
  endif()
  string(APPEND hashes "${name} ${hash}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)

set(files "")
foreach(name ${kept})
  string(APPEND files "${sep}\"${name}\"")
  set(sep ", ")
endforeach()
file(READ ${WEB}/index.html page)
string(REPLACE "@REEFRUN_VERSION@" ${version} page "${page}")
file(WRITE ${OUT}/index.html.new "${page}")
file(READ ${WEB}/sw.js worker)
string(REPLACE "@REEFRUN_VERSION@" ${version} worker "${worker}")
string(REPLACE "@REEFRUN_FILES@" "${files}" worker "${worker}")
file(WRITE ${OUT}/sw.js.new "${worker}")
# Only a changed file is replaced, so an unchanged build keeps its version and its times.
foreach(name index.html sw.js)
  file(COPY_FILE ${OUT}/${name}.new ${OUT}/${name} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUT}/${name}.new)
endforeach()
