#pragma once
// The `*.pak` archives beside the program, merged into one directory tree.
// Each archive's header and index are read on the calling thread; the merge
// of the index runs on a thread of its own, which signals the archive's event.
// Lookups must not run while a merge is in progress (see archives_mounted).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/file_find_data.h"
#include "foundation/pak_index.h"
#include "platform/win_types.h"

// A manual-reset event that a mount signals when its merge is done (or when
// the mount failed, so that nobody waits for it forever).
class pak_event_t;
std::shared_ptr<pak_event_t> pak_event_create();
bool pak_event_signalled(const pak_event_t& event);
void pak_event_wait(pak_event_t& event);

// What a lookup found, and where a wildcard search continues.
struct pak_search_t {
  file_find_data data;  // the entry's upper-case name, size and last-write time
  std::u16string pattern;
  const pak_dir_map* map = nullptr;
  pak_dir_map::const_iterator position;
};

// Mounts every file that matches the wide pattern (a folder and a file-name
// pattern, e.g. the program folder followed by "*.pak"), in name order. A
// damaged archive is skipped with its log line and the others still mount.
// 1 when all mounted, 0 when none matched or one failed.
BOOL mount_archives(std::u16string_view pattern);
// True when no mount is still merging.
bool archives_mounted();
// Mounts one archive; without an event, returns once its index is merged.
// 0 on failure with the error in pak_last_error().
BOOL pak_mount(std::u16string_view path, std::shared_ptr<pak_event_t> event);
DWORD pak_last_error();

// Looks a backslash-separated path up (a leading program folder, in any
// case, is ignored); a null path continues the previous wildcard search of
// the record. False with ERROR_FILE_NOT_FOUND when nothing matches.
bool pak_find(pak_search_t& search, const char16_t* path);
// With a null buffer reports the entry's size; otherwise inflates at most
// `maximum` bytes of it into the buffer and reports how many. A damaged
// entry is a failed read with a log line.
bool pak_read_entry(const char16_t* path, void* buffer, DWORD maximum, DWORD* size);

// "*" and "?" matching without regard to case; "?" never matches past the end.
bool wildcard_match(std::u16string_view pattern, std::u16string_view name);
// "lang_en-US", or null when that is the current language folder.
const char16_t* default_language_folder();

// The merged tree's totals.
std::uint32_t pak_file_count();
std::uint64_t pak_total_size();
