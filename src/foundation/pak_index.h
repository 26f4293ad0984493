#pragma once
// Reading an archive's header and packed index, and merging the index into
// the directory tree that lookups search. Separate from the process-wide
// archive registry so that both steps can be exercised on bytes in memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/pak_format.h"
#include "platform/win_types.h"

struct pak_node_t;
// Upper-cased wide name -> node.
using pak_dir_map = std::unordered_map<std::u16string, pak_node_t>;

struct pak_node_t {
  pak_entry_t entry;
  std::uint16_t archive = 0;
  std::int16_t priority = 0;  // -1 current language, 0 neutral, +1 English fallback
  std::unique_ptr<pak_dir_map> children;
};

struct pak_index_t {
  pak_main_header_t main;
  pak_index_header_t header;
  std::unique_ptr<std::uint8_t[]> index;  // index_size bytes
  std::uint64_t data_start = 0;           // where entry offsets count from
  std::uint64_t file_size = 0;
};

// Reads `size` bytes at `offset`; false on a failed or short read.
using pak_read_at = std::function<bool(std::uint64_t offset, void* buffer, std::size_t size)>;

// Folders nest at most this deep in an archive: far beyond any path the
// game uses, and a bound on every walk over the tree.
inline constexpr std::size_t pak_max_folder_depth = 128;

// Reads and checks the headers and inflates the index, which must inflate to
// exactly its stated size, whose counts must all be met within it and whose
// folders nest no deeper than pak_max_folder_depth.
// Returns ERROR_SUCCESS or a Win32 error with `step` naming what failed.
DWORD pak_load_index(const pak_read_at& read_at, std::uint64_t file_size, pak_index_t& out, const char** step);

struct pak_merge_t {
  pak_dir_map* root = nullptr;
  std::uint32_t* file_count = nullptr;
  std::uint64_t* total_size = nullptr;
  std::u16string current_folder;   // upper case: "LANG_" + tag
  std::u16string fallback_folder;  // upper case, empty when it is the current one
  unsigned code_page = 0;          // of the names when they are not UTF-8
};

// Merges a loaded index into the tree: the current language folder's
// children go to the root ahead of neutral files, the fallback folder's
// children fill gaps; between equal priorities the later write time wins.
// `index` is one pak_load_index accepted: the folder counts the merge makes
// room by are those its checks found met within the index.
void pak_merge_index(const pak_index_t& index, std::uint16_t archive, const pak_merge_t& merge);

// An entry whose size deflate could not have packed into its packed size,
// or that no 32-bit read can hold, is damaged and never read.
bool pak_entry_size_plausible(const pak_entry_t& entry);

// Empties the tree without recursion, however deep it is.
void pak_free_tree(pak_dir_map& root);
