/*
 * Loads an archive's headers and deflated index through the caller's read function, checks them,
 * and merges the flat pre-order entry list into a tree of nested maps. pak_merge_index relies on
 * pak_load_index having accepted the index, since it reserves map room straight from the folder
 * counts. Several archives can go into one tree: each node remembers its archive and priority, so
 * a later merge can decide which file wins.
 */
#include "foundation/pak_index.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <vector>

#include "foundation/data_name.h"
#include "foundation/zip_block.h"
#include "platform/code_page.h"
#include "platform/utf.h"

namespace {

// Raw deflate expands at most about 1032:1; an index that claims more than
// that from its packed bytes is damaged, and is never allocated.
constexpr std::uint64_t max_inflate_ratio = 1032;
// Leaves room for tiny indexes: 10 packed bytes may claim up to 10 * 1032 + 1024 = 11344 bytes.
constexpr std::uint64_t inflate_slack = 1024;
constexpr std::size_t name_buffer_units = 32768;

// The stream gets all its input and the whole output at once, so a single finishing step must
// reach its end. A truncated stream, or one that unpacks to more than `size`, stops short of
// Z_STREAM_END; the produced count catches a smaller one.
bool inflate_exact(const std::uint8_t* packed, std::size_t packed_size, std::uint8_t* out, std::size_t size)
{
  _CZip zip(0);
  if (zip.begin_inflate() != Z_OK) return false;
  zip.feed(packed, packed_size);
  zip.set_output(out, size);
  return zip.step(Z_FINISH) == Z_STREAM_END && zip.produced() == size;
}

}  // namespace

// `step` is set before each stage, so on failure it names the stage that returned. `out` may be
// partly filled by then and must not be merged.
DWORD pak_load_index(const pak_read_at& read_at, std::uint64_t file_size, pak_index_t& out, const char** step)
{
  std::uint8_t bytes[pak_main_header_size];
  *step = "ReadFile";
  if (!read_at(0, bytes, sizeof bytes)) return ERROR_BAD_FORMAT;
  out.main = decode_main_header(bytes);
  *step = "signature";
  if (!pak_signature_ok(out.main) || out.main.version_major > 0) return ERROR_BAD_FORMAT;

  std::uint8_t index_header[pak_index_header_size];
  *step = "ReadFile";
  if (!read_at(out.main.header_size, index_header, sizeof index_header)) return ERROR_BAD_FORMAT;
  out.header = decode_index_header(index_header);
  out.file_size = file_size;

  // Widened first, because a 16-bit header size plus a 32-bit offset can exceed 32 bits.
  const std::uint64_t packed_at = std::uint64_t{out.main.header_size} + out.header.index_offset;
  const std::uint64_t packed_size = out.header.packed_index_size;
  *step = "index";
  // The first test keeps file_size - packed_at from wrapping, and all three stand before the
  // allocations sized by these fields.
  if (packed_at > file_size || packed_size > file_size - packed_at ||
      out.header.index_size > packed_size * max_inflate_ratio + inflate_slack)
    return ERROR_BAD_FORMAT;
  out.data_start = packed_at + packed_size;

  std::unique_ptr<std::uint8_t[]> packed(new (std::nothrow) std::uint8_t[packed_size]);
  out.index.reset(new (std::nothrow) std::uint8_t[out.header.index_size]);
  *step = "LocalAlloc";
  if (!packed || !out.index) return ERROR_NOT_ENOUGH_MEMORY;
  *step = "ReadFile";
  if (!read_at(packed_at, packed.get(), packed_size)) return ERROR_BAD_FORMAT;
  *step = "inflate";
  if (!inflate_exact(packed.get(), packed_size, out.index.get(), out.header.index_size)) return ERROR_BAD_FORMAT;
  *step = "index";
  std::size_t deepest = 0;
  if (!pak_index_is_sound(out.index.get(), out.header.index_size, out.header.root_count, &deepest))
    return ERROR_BAD_FORMAT;
  *step = "folders nested too deep";
  // Depth counts from 0 at the root, so 127 is the deepest accepted.
  if (deepest >= pak_max_folder_depth) return ERROR_BAD_FORMAT;
  return ERROR_SUCCESS;
}

bool pak_entry_size_plausible(const pak_entry_t& entry)
{
  // The cap keeps the product below within 64 bits. With 100 packed bytes an entry may claim at
  // most 100 * 1032 + 1024 = 104224.
  const std::uint64_t packed = std::min<std::uint64_t>(entry.packed_size, UINT32_MAX);
  return entry.size <= UINT32_MAX && entry.size <= packed * max_inflate_ratio + inflate_slack;
}

void pak_free_tree(pak_dir_map& root)
{
  std::vector<std::unique_ptr<pak_dir_map>> pending;
  // Children are moved out before the map that owned them is destroyed, so no destructor descends
  // into a nested map.
  const auto take_children = [&pending](pak_dir_map& map) {
    for (auto& [name, node] : map)
      if (node.children) pending.push_back(std::move(node.children));
  };
  take_children(root);
  root.clear();
  while (!pending.empty()) {
    std::unique_ptr<pak_dir_map> map = std::move(pending.back());
    pending.pop_back();
    take_children(*map);
  }
}

void pak_merge_index(const pak_index_t& index, std::uint16_t archive, const pak_merge_t& merge)
{
  struct level_t {
    pak_dir_map* map;
    std::int16_t priority;
  };
  // levels[d] is the map that takes the entries of depth d. A folder pushes one level for its
  // children, and the resize at the next entry drops the levels that have ended.
  std::vector<level_t> levels{{merge.root, 0}};
  // Each map is made large enough for a folder's entries when the folder is
  // entered, so that filling it never rehashes: the merge stays linear in
  // the entries, however many share one folder.
  const auto make_room = [](pak_dir_map& map, std::size_t entries) { map.reserve(map.size() + entries); };
  make_room(*merge.root, index.header.root_count);
  const bool utf8 = pak_names_are_utf8(index.main);
  std::vector<char16_t> wide(name_buffer_units);

  pak_index_walker walker(index.index.get(), index.header.index_size, index.header.root_count);
  pak_entry_t entry;
  std::string_view name;
  std::size_t depth = 0;
  while (walker.next(entry, name, depth)) {
    levels.resize(depth + 1);
    const level_t level = levels.back();
    const auto length = std::min(name.size(), name_buffer_units - 1);
    std::size_t units = 0;
    if (utf8) {
      units = utf8_to_utf16(name.data(), length, wide.data(), name_buffer_units - 1);
    } else {
      const auto r = TRANS_CODE::to_wide(merge.code_page, name.data(), static_cast<int>(length), wide.data(),
                                         static_cast<int>(name_buffer_units));
      units = r.hr >= 0 ? static_cast<std::size_t>(r.count) : 0;
    }
    for (std::size_t i = 0; i < units; ++i) wide[i] = upper_data_name_unit(wide[i]);
    std::u16string key(wide.data(), units);

    if (entry.is_folder()) {
      // Language folders count only at the top of the archive. One that matches neither name is
      // stored like an ordinary folder.
      if (depth == 0 && key.starts_with(u"LANG_")) {
        if (key == merge.current_folder) {
          make_room(*merge.root, entry.child_count());
          // The root map itself takes the children, so the language folder gets no node of its
          // own.
          levels.push_back({merge.root, -1});
          continue;
        }
        if (!merge.fallback_folder.empty() && key == merge.fallback_folder) {
          make_room(*merge.root, entry.child_count());
          levels.push_back({merge.root, +1});
          continue;
        }
      }
      auto [it, inserted] = level.map->try_emplace(std::move(key));
      pak_node_t& node = it->second;
      // A folder met again keeps its first entry, archive and priority; only its children are
      // merged.
      if (inserted) {
        node.entry = entry;
        node.archive = archive;
        node.priority = level.priority;
      }
      if (!node.children) node.children = std::make_unique<pak_dir_map>();
      make_room(*node.children, entry.child_count());
      levels.push_back({node.children.get(), level.priority});
      continue;
    }

    auto [it, inserted] = level.map->try_emplace(std::move(key));
    pak_node_t& node = it->second;
    if (!inserted) {
      // The lower priority wins whatever the times, so a current-language file (-1) replaces a
      // newer neutral one (0). With equal priority and time the file merged first stays.
      const bool wins = level.priority < node.priority ||
                        (level.priority == node.priority && node.entry.write_time < entry.write_time);
      if (!wins) continue;
      *merge.total_size -= node.entry.size;
      node.children.reset();
    } else {
      ++*merge.file_count;
    }
    node.entry = entry;
    node.archive = archive;
    node.priority = level.priority;
    *merge.total_size += entry.size;
  }
}
