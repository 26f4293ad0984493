// The floor's 3D stage as a list: every piece the assembly loads, in order,
// from a model set of files in one folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "dungeon/stratum.h"

// Prints one line per piece, its path and translation, for the model set
// NAME whose files (NAME_env.txt, NAME_05a.x...) lie in `folder`, with
// environment mode 2; false when the stage is incomplete.
bool print_pieces(tobiro::stratum::implement_t& floor, const std::uint32_t* seed, const std::filesystem::path& folder,
                  const std::string& name);
