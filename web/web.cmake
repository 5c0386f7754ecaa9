# The browser build of the game, included by the top CMakeLists.txt when it is configured with
# emscripten (scripts/web does: emcmake cmake -S . -B build-web -DKICKRALLY_WEB_PREFIX=...).
# It builds the same engine and game libraries as the desktop build, and instead of the desktop
# program a page: kickrally.js, kickrally.wasm, kickrally.data (the game data and the fonts)
# and index.html, all in build-web/site/.

set(KICKRALLY_WEB_PREFIX "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH
    "Where scripts/web installed the libraries built for the browser")
set(prefix "${KICKRALLY_WEB_PREFIX}")
foreach(library SDL2 SDL2_mixer BulletDynamics BulletCollision LinearMath sqlite3)
  if(NOT EXISTS "${prefix}/lib/lib${library}.a")
    message(FATAL_ERROR "${prefix}/lib/lib${library}.a is missing: scripts/web builds it")
  endif()
endforeach()

# Exceptions are part of the game's error handling (a bad data file is refused with a message).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(kr_web_libraries INTERFACE)
target_include_directories(kr_web_libraries SYSTEM INTERFACE
  "${CMAKE_SOURCE_DIR}/web/include" "${prefix}/include" "${prefix}/include/SDL2"
  "${prefix}/include/bullet")
target_compile_definitions(kr_web_libraries INTERFACE SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
# The compiler warns that its coroutines will move from std::experimental, where this library
# keeps them (platform/compat.hpp brings them into std).
target_compile_options(kr_web_libraries INTERFACE -Wno-deprecated-experimental-coroutine)
# The standard library of the browser build lacks a few C++20 pieces: platform/compat.hpp.
target_compile_options(kr_web_libraries INTERFACE
  "SHELL:-include ${CMAKE_SOURCE_DIR}/platform/compat.hpp")
# SDL2_mixer by its path: -lSDL2_mixer would ask emscripten for a library of its own.
target_link_libraries(kr_web_libraries INTERFACE
  "${prefix}/lib/libSDL2_mixer.a" "${prefix}/lib/libSDL2.a" "${prefix}/lib/libBulletDynamics.a"
  "${prefix}/lib/libBulletCollision.a" "${prefix}/lib/libLinearMath.a"
  "${prefix}/lib/libsqlite3.a")

function(kickrally_web_page)
  set(site "${CMAKE_BINARY_DIR}/site")
  # SDL's sound calls these two functions of emscripten's JavaScript library, which are left
  # out unless asked for. A file holds their names, whose "$" a command line would mangle.
  file(WRITE "${CMAKE_BINARY_DIR}/library_functions.json"
       "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_compile_definitions(kr_game PUBLIC KICKRALLY_ASSET_DIR="/game/data"
    KICKRALLY_DATA_DIR="/game/data")
  add_executable(kickrally web/browser_main.cpp web/store_sync.cpp)
  target_link_libraries(kickrally PRIVATE kr_game)
  set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
      /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
  set(bundle "--preload-file ${CMAKE_SOURCE_DIR}/data@/game/data --exclude-file *.md")
  foreach(font ${fonts})
    # The fonts keep their paths, where the renderer looks for them.
    string(APPEND bundle " --preload-file ${font}@${font}")
  endforeach()
  set_target_properties(kickrally PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/page_library.js")
  target_link_options(kickrally PRIVATE
    "SHELL:${bundle}"
    -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sMODULARIZE=0 -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -sENVIRONMENT=web
    -lidbfs.js "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/page_library.js"
    "-sEXPORTED_FUNCTIONS=['_main','_kickrally_frames','_kickrally_kicks','_kickrally_saves','_kickrally_stored_int','_kickrally_save_folder_ready']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall']"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_functions.json")
  add_custom_command(OUTPUT "${site}/index.html"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${site}/index.html"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html")
  add_custom_target(kickrally_page DEPENDS "${site}/index.html")
  add_dependencies(kickrally kickrally_page)

  # The check of platform/compat.hpp and of routines in this build, run under node.
  add_executable(compat_check web/compat_check.cpp)
  target_link_libraries(compat_check PRIVATE kr_platform)
  set_target_properties(compat_check PROPERTIES SUFFIX ".js")
  target_link_options(compat_check PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1 -sUSE_SDL=0)
endfunction()
