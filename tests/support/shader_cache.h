#pragma once
// Where the GL driver keeps the shaders it compiled for a test program.
#include <cstdlib>
#include <string>

// The programs of a test run share one shader cache folder in the build
// tree, which the test launcher names (game_test in cmake/game_library.cmake).
// A program started by hand without it keeps its cache in the temporary
// folder rather than the user's home. The cache stays on either way: with it
// off the driver offers no program binaries, which the program store keeps.
inline void keep_shader_cache_out_of_home()
{
  if (std::getenv("MESA_SHADER_CACHE_DIR") != nullptr) return;
  const char* temp = std::getenv("TMPDIR");
  const std::string folder = std::string(temp != nullptr && temp[0] == '/' ? temp : "/tmp") + "/game_test_shader_cache";
  ::setenv("MESA_SHADER_CACHE_DIR", folder.c_str(), 0);
}
