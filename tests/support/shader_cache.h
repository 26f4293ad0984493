#pragma once
// Where the GL driver keeps the shaders it compiled for a test program.
#include <cstdlib>

// The programs of a test run share one shader cache folder in the build
// tree, which the test launcher names (game_test in cmake/game_library.cmake).
// A program started without it, by hand, compiles every shader again rather
// than write into the cache in the user's home.
inline void keep_shader_cache_in_build_tree()
{
  if (std::getenv("MESA_SHADER_CACHE_DIR") == nullptr) ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
}
