// The mounted *.pak archives as the file layer sees them.
#pragma once

#include <cstdint>

#include "foundation/file_find_data.h"

struct pak_search_t {
  file_find_data data;
};

// True when no mount is still running.
bool archives_mounted();

// Looks a canonical path up in the merged archive tree; fills the record.
// False (last error ERROR_FILE_NOT_FOUND) when there is no such entry.
bool pak_find(pak_search_t& search, const char16_t* path);

// With a null buffer reports the entry's size; otherwise inflates at most
// maximum bytes of it into the buffer and reports how many.
bool pak_read_entry(const char16_t* path, void* buffer, std::uint32_t maximum, std::uint32_t* size_out);
