// Loading data files from loose folders or the mounted archives, and
// writing files transactionally. Paths are wide program paths: backslashes
// or slashes, relative ones taken from the program folder; loose files are
// matched without regard to ASCII case and win over archive entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/cfile.h"
#include "foundation/file_find_data.h"
#include "foundation/loaded_block.h"
#include "platform/win_types.h"

// Does the file exist on disk or, when allowed, in the archives.
bool locate_file(const char16_t* path, file_find_data* find, DWORD* in_archive, bool search_archives);

struct resolve_info {
  file_find_data* find = nullptr;
  DWORD* in_archive = nullptr;
  bool had_placeholder = false;
  bool found_on_disk = false;
};

// The language placeholder of a logical path.
inline constexpr char16_t kLocalizePlaceholder[] = u"@LOCALIZAE_POINT@|\\";

// Replaces the placeholder by the first language candidate found on disk,
// else removes it.
std::u16string resolve_localized_path(const char16_t* path, resolve_info* report);

bool file_exists(const char16_t* path, file_find_data* find = nullptr, DWORD* in_archive = nullptr);
bool file_exists_ansi(const char* path, file_find_data* find = nullptr);

// A loaded block or an empty one. maximum 0 means no limit.
loaded_block load_file(const char16_t* resolved_path, std::size_t* size_out = nullptr, std::size_t maximum = 0);
loaded_block read_data_file(const char16_t* path, std::size_t* size_out = nullptr, std::size_t maximum = 0);

// Returns nonzero on success; may throw, which counts as failure.
using file_writer = std::function<BOOL(_CFile&)>;

BOOL SaveFileNoTmp(const char16_t* path, const file_writer& writer, bool flush);
BOOL SaveFile(const char16_t* path, const file_writer& writer, bool flush);
BOOL SaveFile(const char16_t* path, const void* data, std::size_t size, bool flush);
// Writes the buffer as SaveFile does, but only where no file (or folder)
// stands yet; what stands there is never touched.
enum class new_file_result { written, exists, failed };
new_file_result SaveNewFile(const char16_t* path, const void* data, std::size_t size, bool flush);
// Writes the buffer as one compressed block.
BOOL SaveZippedFile(const char16_t* path, const void* data, std::size_t size, bool flush);

// Removes the temporary files of SaveFile that a write cut short (a kill, a
// power loss) left in the folder, with one log line each. Only for a folder
// no other writer is using, as at start-up.
void remove_stale_temporary_files(const char16_t* folder);

// The writer that puts one memory buffer into the file.
struct StandardWriter {
  const void* data;
  std::size_t size;
  BOOL operator()(_CFile& file) const;
};

// The form of the archive lookup: "." and ".." segments removed.
std::u16string canonical_archive_path(const char16_t* path);
