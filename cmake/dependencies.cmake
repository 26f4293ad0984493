# Every outside package the project uses, as imported targets.
# All of them come from Debian packages installed by scripts/setup-deps.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
# The data steps and the source checks run Python scripts, and need only the
# interpreter: FindPython3 would also start it six times to ask for its
# version, paths and ABI, 4 s of a configure run here.
find_program(PYTHON3_PROGRAM python3 REQUIRED)
add_executable(Python3::Interpreter IMPORTED GLOBAL)
set_target_properties(Python3::Interpreter PROPERTIES IMPORTED_LOCATION ${PYTHON3_PROGRAM})

pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
# libcurl is opened when the network is first used (src/foundation/curl_library.h),
# not linked: the code sees its header only.
add_library(curl_headers INTERFACE)
target_include_directories(curl_headers INTERFACE ${CURL_INCLUDE_DIRS})
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
# Only the tests use it: an independent reader of model files to check ours against.
pkg_check_modules(ASSIMP REQUIRED IMPORTED_TARGET assimp)

# tolua++ ships a plain library and header without a pkg-config file.
find_library(TOLUAPP_LIBRARY NAMES tolua++5.1 REQUIRED)
find_path(TOLUAPP_INCLUDE_DIR tolua++.h PATH_SUFFIXES lua5.1 REQUIRED)
add_library(tolua++ INTERFACE)
target_include_directories(tolua++ INTERFACE ${TOLUAPP_INCLUDE_DIR})
target_link_libraries(tolua++ INTERFACE ${TOLUAPP_LIBRARY} PkgConfig::LUA51)

# Header-only packages.
find_path(PICOJSON_INCLUDE_DIR picojson.h PATH_SUFFIXES picojson REQUIRED)
add_library(picojson INTERFACE)
target_include_directories(picojson INTERFACE ${PICOJSON_INCLUDE_DIR})
target_compile_definitions(picojson INTERFACE PICOJSON_USE_INT64)

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb INTERFACE ${STB_INCLUDE_DIR})

find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(glm_headers INTERFACE)
target_include_directories(glm_headers INTERFACE ${GLM_INCLUDE_DIR})
