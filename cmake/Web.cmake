# The browser build (emcmake cmake, see scripts/build web). The libraries come from the web
# dependency cache that scripts/web-deps fills; the header-only ones from Debian's headers, which
# are mirrored into the build folder so that /usr/include itself (glibc's headers) never reaches
# emscripten's compiler.

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(web_cache_home "$ENV{XDG_CACHE_HOME}")
else()
  set(web_cache_home "$ENV{HOME}/.cache")
endif()
set(REDOUBT_WEB_DEPS "${web_cache_home}/redoubt/web-deps" CACHE PATH "The web dependency cache")
if(NOT EXISTS "${REDOUBT_WEB_DEPS}/READY")
  message(FATAL_ERROR "No web dependency cache in ${REDOUBT_WEB_DEPS}: run scripts/web-deps")
endif()

set(web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${web_headers}/include" "${web_headers}/share/cmake")
foreach(header_folder nlohmann CLI stb tweeny)
  file(CREATE_LINK "/usr/include/${header_folder}" "${web_headers}/include/${header_folder}" SYMBOLIC)
endforeach()
foreach(config_folder nlohmann_json CLI11)
  file(COPY "/usr/share/cmake/${config_folder}" DESTINATION "${web_headers}/share/cmake")
endforeach()
include_directories(SYSTEM "${web_headers}/include")

list(PREPEND CMAKE_FIND_ROOT_PATH "${REDOUBT_WEB_DEPS}" "${web_headers}")
list(APPEND CMAKE_PREFIX_PATH "${REDOUBT_WEB_DEPS}" "${web_headers}")
set(BULLET_ROOT "${REDOUBT_WEB_DEPS}")
# emscripten's sysroot has an SDL2 package of its own: the port, which downloads its sources.
set(SDL2_DIR "${REDOUBT_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "SDL2 of the web dependency cache" FORCE)

# Threads: the checkpoint writer and the background scene load need real threads, so every object
# is built with atomics. Exceptions: the store and the loaders throw. Tail calls: the coroutines
# hand over by symmetric transfer. USE_SDL=0: emscripten's own SDL 1 headers would otherwise
# shadow the SDL 2 of the cache.
add_compile_options(-pthread -fexceptions -mtail-call -sUSE_SDL=0)
add_link_options(-pthread -fexceptions -mtail-call -sUSE_SDL=0)
# Its clang warns that it reads the coroutine library from std::experimental, which this libc++ is
# the one to offer (see engine/routines/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The tests stay on the desktop; the browser runs the game alone.
set(REDOUBT_TESTS OFF CACHE BOOL "" FORCE)

set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS "${web_font}")
  message(FATAL_ERROR "${web_font} is missing: run scripts/setup")
endif()

# What the game binary links with in the browser (app/ applies it to the game target).
set(REDOUBT_WEB_LINK_OPTIONS
    -sPTHREAD_POOL_SIZE=8
    # The heap grows as scenes load (the bot from the menu into Level01: 47 MB). With threads the
    # JavaScript side (WebGL calls, SDL's audio) checks its views of the heap on each access, which
    # emscripten warns may be slow (headless Chromium on its software renderer: menus at 60 frames
    # per second, Level01 at about 30).
    -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
    # SDL 2.26's audio driver calls these from its JavaScript without declaring them. Their names
    # start with '$', which the link command line would mangle: they are read from a file.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/WebLibraryFunctions.json"
    "--preload-file=${PROJECT_SOURCE_DIR}/content@/content"
    # The interface font, where the renderer finds it on the desktop (Debian's fonts-dejavu-core).
    "--preload-file=${web_font}@${web_font}")
