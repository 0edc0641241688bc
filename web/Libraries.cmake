# The page's libraries, for the engine and the game as the desktop finds Debian's: the
# header-only ones are Debian's headers, the others were compiled by scripts/web-deps into
# ARCADE_WEB_DEPS (build/web-deps). Drawing is WebGL 2 and the web client the browser's fetch.
set(ARCADE_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps CACHE PATH "scripts/web-deps' output")
if(NOT EXISTS ${ARCADE_WEB_DEPS}/lib/libbullet.a)
  message(FATAL_ERROR "${ARCADE_WEB_DEPS} has no libraries: run scripts/web-deps first")
endif()

# Exceptions carry the engine's errors (bad scene files, ...), as on the desktop: WebAssembly's
# own, since emscripten's JavaScript ones send every call that a throw may cross out through
# JavaScript and back (over a thousand a frame in the runner). The
# coroutines are libc++'s experimental ones (web/include/coroutine), which clang 14 takes with
# a warning of their going.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/include)

# Every header folder scripts/web-deps made (the header-only libraries are links to Debian's
# own folders, not all of /usr/include).
include_directories(SYSTEM ${ARCADE_WEB_DEPS}/include)

# web_library(NAME [FILES lib...] [INCLUDES folder...]), files and folders of ARCADE_WEB_DEPS.
function(web_library name)
  cmake_parse_arguments(LIB "" "" "FILES;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM LIB_FILES PREPEND ${ARCADE_WEB_DEPS}/lib/)
  list(TRANSFORM LIB_INCLUDES PREPEND ${ARCADE_WEB_DEPS}/include/)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${LIB_FILES}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${LIB_INCLUDES}")
endfunction()

web_library(nlohmann_json::nlohmann_json)
web_library(fmt::fmt)
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
web_library(CLI11::CLI11)
web_library(SQLite::SQLite3 FILES libsqlite3.a)
web_library(web_bullet FILES libbullet.a INCLUDES bullet)
web_library(web_box2d FILES libbox2d.a)
web_library(web_recast FILES libDetourCrowd.a libDetour.a libRecast.a)
web_library(web_stb FILES libstb_truetype.a INCLUDES stb)
set(ENGINE_BULLET web_bullet)
set(ENGINE_BOX2D web_box2d)
set(ENGINE_RECAST web_recast)
set(RECAST_INCLUDE_DIR ${ARCADE_WEB_DEPS}/include)
set(ENGINE_STB web_stb)
set(ENGINE_GL)
set(ENGINE_GL_FOLDERS)
set(ENGINE_WEB_FOLDERS web web/browser)
set(ENGINE_WEB_LIBS)
