// floor [--chunk FILE | --pieces DIR NAME] ROOM_ID SEED0 SEED1 SEED2 SEED3 [BTROOM_FILE]
// Prints the floor that the room record of ROOM_ID and the four seed words
// generate, as the developer dump shows it: the block map, then one line per
// tile row ('#' wall, 'X' closed, the room index for room tiles, a blank for
// corridors). The record is picked from the room table file as the game
// picks it; without a file, or when no record matches, the built-in default
// record is used. Numbers may be decimal or 0x-prefixed hexadecimal.
// With --chunk, the floor's map chunk (as a saved battle keeps it) is
// written to FILE instead. With --pieces, the pieces of the floor's 3D stage
// are listed instead, one line each with its path and translation, for the
// model set NAME whose files lie in DIR (exit status 1 when the stage is
// incomplete).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dungeon/stratum.h"
#include "foundation/file_layer.h"
#include "foundation/utf_text.h"
#include "piece_list.h"
#include "tlib/fld_file.h"

namespace {

bool parse_word(std::string_view text, std::uint32_t& out)
{
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The records of a room table file, sorted as the game sorts them.
bool read_room_table(const char* path, std::vector<tobiro::stratum::roominf_t>& records)
{
  // A relative path names a file from the current folder, as for any tool.
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(path, ec);
  if (ec) return false;
  const std::u16string wide = utf8_to_u16(file.string());
  loaded_block bytes = load_file(wide.c_str());
  if (!bytes) return false;
  const fld_read_result_t table = fld_read_bytes(std::move(bytes), u"btRoom", true, sizeof(tobiro::stratum::roominf_t));
  const std::size_t count = static_cast<std::size_t>(table.end - table.begin) / sizeof(tobiro::stratum::roominf_t);
  records.resize(count);
  if (count != 0)
    std::copy_n(table.begin, count * sizeof(tobiro::stratum::roominf_t),
                reinterpret_cast<std::uint8_t*>(records.data()));
  tobiro::stratum::sort_roominf(records);
  return true;
}

bool write_chunk(const char* path, const std::vector<std::uint8_t>& bytes)
{
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv)
{
  const char* chunk_path = nullptr;
  const char* pieces_folder = nullptr;
  const char* pieces_name = nullptr;
  if (argc > 2 && std::string_view(argv[1]) == "--chunk") {
    chunk_path = argv[2];
    argc -= 2;
    argv += 2;
  } else if (argc > 3 && std::string_view(argv[1]) == "--pieces") {
    pieces_folder = argv[2];
    pieces_name = argv[3];
    argc -= 3;
    argv += 3;
  }
  std::uint32_t words[5] = {};
  bool ok = argc == 6 || argc == 7;
  for (int i = 0; ok && i < 5; ++i) ok = parse_word(argv[i + 1], words[i]);
  if (!ok) {
    std::fputs("usage: floor [--chunk FILE | --pieces DIR NAME] ROOM_ID SEED0 SEED1 SEED2 SEED3 [BTROOM_FILE]\n",
               stderr);
    return 2;
  }
  std::vector<tobiro::stratum::roominf_t> records;
  if (argc == 7 && !read_room_table(argv[6], records)) {
    std::fprintf(stderr, "floor: cannot read %s\n", argv[6]);
    return 1;
  }
  const std::uint32_t floor_id = words[0];
  const std::uint32_t* seed = words + 1;
  tobiro::stratum::stratum_holder holder;
  const bool built = tobiro::stratum::build_with(holder, {}, [&](ROGUE::CRogueMap& m) {
    ROGUE::CreateRogueMap(m, std::span<const tobiro::stratum::roominf_t>(records), floor_id, seed);
  });
  if (!built) {
    std::fputs("floor: the floor could not be generated\n", stderr);
    return 1;
  }
  if (chunk_path) {
    if (write_chunk(chunk_path, holder.floor->backup_chunk())) return 0;
    std::fprintf(stderr, "floor: cannot write %s\n", chunk_path);
    return 1;
  }
  if (pieces_folder) return print_pieces(*holder.floor, seed, pieces_folder, pieces_name) ? 0 : 1;
  for (const std::string& line : holder.floor->dump_lines()) std::puts(line.c_str());
  return 0;
}
