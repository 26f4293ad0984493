// What a lookup found: for a loose file its full path, for an archive entry
// the entry's name as stored in the archive index.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win_types.h"

struct file_find_data {
  std::u16string name;
  std::uint64_t size = 0;
  FILETIME last_write{};
};
