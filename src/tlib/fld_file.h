// FLD table files: fixed-size records behind an "FLD0" or "FLD1" header (or
// no header). The reader checks the header against the bytes it has, logs
// what is wrong as compiler-style lines, and hands back the range of whole
// records inside the file's bytes.
#pragma once

#include <cstdint>
#include <mutex>

#include "foundation/loaded_block.h"

struct fld_header_t {
  const std::uint8_t* first = nullptr;  // null when the file is rejected
  std::int32_t count = 0;
};

struct fld_read_result_t {
  loaded_block bytes;
  const std::uint8_t* begin = nullptr;  // both null for an empty table
  const std::uint8_t* end = nullptr;
};

fld_header_t fld_parse_header(const std::uint8_t* p, const std::uint8_t* end, const char16_t* name,
                              std::uint32_t element_size);

// The records of bytes already in memory (the result keeps them).
fld_read_result_t fld_read_bytes(loaded_block bytes, const char16_t* name, bool has_header, std::uint32_t element_size);

// Reads the data table of that name (data\<name>.dat) and checks it.
fld_read_result_t fld_read(const char16_t* name, bool has_header, std::uint32_t element_size);

// The same reader under the name the game-data tables use.
inline fld_read_result_t read_fld_file(const char16_t* name, bool has_header, std::uint32_t element_size)
{
  return fld_read(name, has_header, element_size);
}

// Empties a loaded table so that its next use reads the file again. Works on
// any table with a recursive mutex `mutex`, a flag `needs_load` and a
// `release()` operation.
template <class Table>
void fld_unload(Table& table)
{
  std::lock_guard<std::recursive_mutex> lock(table.mutex);
  if (!table.needs_load) {
    table.needs_load = 1;
    table.release();
  }
}
