# The browser build of the game, included by the top CMakeLists.txt when it is configured with
# emscripten (scripts/web does: emcmake cmake -S . -B build-web -DKICKRALLY_WEB_PREFIX=...).
# It builds the same engine and game libraries as the desktop build, and instead of the desktop
# program a page: kickrally.js, kickrally.wasm, kickrally.data (the game data, the message
# catalogs and the fonts) and index.html, all in build-web/site/.

set(KICKRALLY_WEB_PREFIX "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH
    "Where scripts/web installed the libraries built for the browser")
set(prefix "${KICKRALLY_WEB_PREFIX}")
foreach(library SDL2 SDL2_mixer BulletDynamics BulletCollision LinearMath sqlite3 z)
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

# zlib under the name the desktop build finds it by.
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
target_link_libraries(ZLIB::ZLIB INTERFACE "${prefix}/lib/libz.a")
target_include_directories(ZLIB::ZLIB SYSTEM INTERFACE "${prefix}/include")

function(kickrally_web_page)
  set(site "${CMAKE_BINARY_DIR}/site")
  # SDL's sound calls these two functions of emscripten's JavaScript library, which are left
  # out unless asked for. A file holds their names, whose "$" a command line would mangle.
  file(WRITE "${CMAKE_BINARY_DIR}/library_functions.json"
       "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_compile_definitions(kr_game PUBLIC KICKRALLY_ASSET_DIR="/game/data"
    KICKRALLY_DATA_DIR="/game/data" KICKRALLY_LOCALE_DIR="/game/locale")
  add_executable(kickrally web/browser_main.cpp web/store_sync.cpp web/catalog_files.cpp)
  target_link_libraries(kickrally PRIVATE kr_game)

  # The fonts, cut down to the characters the interface draws: the font atlas packs ASCII,
  # Latin-1, Latin Extended-A and a few punctuation marks (all kept here, with the rest of the
  # Latin and punctuation blocks), and the icons it names by codepoint, read from its source.
  # Without their hinting, which the rasterizer does not use, the two fonts shrink from about
  # 520 kB gzipped to about 15 kB.
  find_program(PYFTSUBSET pyftsubset REQUIRED)
  file(READ "${CMAKE_SOURCE_DIR}/platform/render/font_atlas.cpp" atlas_source)
  string(REGEX MATCH "kIconCodepoints\\[\\] = {[^;]*;" icon_table "${atlas_source}")
  string(REGEX MATCHALL "0x[0-9A-Fa-f]+" icon_codepoints "${icon_table}")
  if(NOT icon_codepoints)
    message(FATAL_ERROR "platform/render/font_atlas.cpp: no icon codepoints found in "
                        "kIconCodepoints, which the icon font is cut down to")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               "${CMAKE_SOURCE_DIR}/platform/render/font_atlas.cpp")
  list(JOIN icon_codepoints "," icon_codepoints)
  set(text_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  set(icon_font /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
  set(font_cuts "${text_font}" "U+0020-007E,U+00A0-024F,U+2000-206F,U+20A0-20CF"
      "${icon_font}" "${icon_codepoints}")
  set(bundle "--preload-file ${CMAKE_SOURCE_DIR}/data@/game/data --exclude-file *.md")
  string(APPEND bundle " --preload-file ${LOCALE_DIR}@/game/locale")
  set(cut_fonts)
  while(font_cuts)
    list(POP_FRONT font_cuts font characters)
    get_filename_component(name "${font}" NAME)
    set(cut "${CMAKE_BINARY_DIR}/fonts/${name}")
    add_custom_command(OUTPUT "${cut}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fonts"
      COMMAND ${PYFTSUBSET} "${font}" "--unicodes=${characters}" --no-hinting
              --layout-features= "--output-file=${cut}"
      DEPENDS "${font}" VERBATIM)
    list(APPEND cut_fonts "${cut}")
    # The fonts keep their paths, where the renderer looks for them.
    string(APPEND bundle " --preload-file ${cut}@${font}")
  endwhile()
  add_custom_target(kickrally_bundle DEPENDS ${cut_fonts} ${CATALOGS})
  add_dependencies(kickrally kickrally_bundle)
  # The bundle is made when the game is linked: a changed data file links it again.
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
  set_target_properties(kickrally PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/page_library.js;${cut_fonts};${CATALOGS};${data_files}")
  target_link_options(kickrally PRIVATE
    "SHELL:${bundle}"
    -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sMODULARIZE=0 -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -sENVIRONMENT=web
    -lidbfs.js "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/page_library.js"
    "-sEXPORTED_FUNCTIONS=['_main','_kickrally_frames','_kickrally_kicks','_kickrally_saves','_kickrally_stored_int','_kickrally_button_at','_kickrally_language','_kickrally_translate','_malloc','_free','_kickrally_save_folder_ready']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall']"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_functions.json")
  add_custom_command(OUTPUT "${site}/index.html"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${site}/index.html"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html")
  add_custom_target(kickrally_page DEPENDS "${site}/index.html")
  add_dependencies(kickrally kickrally_page)

  # The check of platform/compat.hpp, of routines and of the catalogs in this build, run under
  # node.
  add_executable(compat_check web/compat_check.cpp web/catalog_files.cpp)
  target_link_libraries(compat_check PRIVATE kr_platform)
  add_dependencies(compat_check catalogs)
  set_target_properties(compat_check PROPERTIES SUFFIX ".js" LINK_DEPENDS "${CATALOGS}")
  target_link_options(compat_check PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1 -sUSE_SDL=0 "SHELL:--embed-file ${LOCALE_DIR}@/locale")
endfunction()
