#pragma once
// The archive the build packs the demo data into, mounted as the game mounts
// the archives beside it, so that pictures load by the paths the game asks for.
#include <string>

#include "foundation/archives.h"

inline bool mount_demo_archive()
{
  const std::string path = GAME_DEMO_ARCHIVE;
  return pak_mount(std::u16string(path.begin(), path.end()), nullptr) != 0;
}
