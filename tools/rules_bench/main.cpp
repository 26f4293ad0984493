// rules_bench [--data DIR] range ID LEVEL FACING VARIANT [--valets N] [--volume SUM]
// rules_bench dir X Y
// rules_bench [--data DIR] targets FLOOR.txt UNITS.json SKILL
// rules_bench spiral N DIR
// rules_bench step FLOOR.txt UNITS.json ID DIR
// rules_bench [--data DIR] defeat FLOOR.txt UNITS.json ID [--seed N]
// rules_bench [--data DIR] use FLOOR.txt UNITS.json SKILL|FIGHT.json [--seed N]
// rules_bench [--data DIR] walk FLOOR.txt UNITS.json --turns N [--seed S]
// rules_bench [--data DIR] choose FLOOR.txt UNITS.json NPC [--seed S] [--turn T]
//
// Asks the battle rules what they answer for the game's data, without a
// window. `range` prints the offsets of range ID for a unit of size LEVEL
// facing FACING (0 north, clockwise to 7), VARIANT 0 for the full range and
// 1 for the line-restricted one: one "x,y" a line, sorted by y, then x.
// --valets sets the number of active valets (none by default, at most
// 1000) and --volume the sum of the passives that widen a range. `dir`
// prints the facing (-1 for none) of the vector (X, Y), y growing
// southwards. `targets` prints the aims of skill SKILL used by the first
// unit of UNITS.json (a list of {"race", "x", "y", "side": "player", "valet",
// "enemy" or "bogey", "facing", "hp"}) on the floor drawn in FLOOR.txt ('#' a wall,
// a digit a room tile, a blank a corridor, '*' a corridor cell that is a
// warp point): one "left,top,right,bottom |
// cells | units" a line, the units numbered from 0 in the list. Numbers may
// be decimal or 0x-prefixed hexadecimal. `spiral` prints the offset "x,y"
// at index N of the free-cell spiral opened toward DIR (0-8; 8 as 0).
// `step` prints 1 when unit ID (counting from 0) of UNITS.json may take one
// step in direction DIR on FLOOR.txt, else 0. `defeat` has the player (the
// first unit) defeat unit ID of the list (enemies may carry "level" and
// "money") and prints the orders the defeat builds, then the party's levels
// and experience, money and DP; --seed seeds the battle's streams. `use`
// has the player use skill SKILL through the skill engine (once, or twice
// for a skill that acts twice) and prints each order the use appended (its
// result, each subject's outcome, the sub-orders, the costs shown), then
// the engine's result code with the party's MP, TP and DP,
// the condition changes the presentation is asked to show, every unit's
// HP, facing, conditions and carried items afterwards, and the party's
// inventory and money; --seed seeds the dungeon's streams the actions draw
// from. In place of SKILL, FIGHT.json lists the uses that run in turn on
// the same board (a JSON array of skill ids the player uses, or pairs
// [skill id, unit] for a use by another unit of the list); enemies may
// carry "items" (a list of item ids). `walk` lets every computer-controlled
// unit of the list take one step a turn for N turns (toward the player in
// its room, else toward a doorway of its room, wandering in a corridor)
// and prints "turn T unit I: step D to X,Y" or "... stays at X,Y"; the
// rooms' doorways are the corridor cells beside them, and --seed seeds the
// units' AI generators. `choose` lets unit NPC of the list (counting from
// 0, a computer-controlled unit) choose a skill against the player as its
// AI does and prints the candidates ("skill@rate") after each step of the
// choice, for each skill tried its facing options ("facing:count(units)")
// before and after the ranking with the facing taken (-1 none), the skill
// chosen with its facing and result, and the orders of the use ("chose
// nothing" when it uses none); --seed seeds the AI streams as `walk` does
// and --turn sets the battle's turn number (1 by default). The
// tables come from the archives beside the game; with --data, a file of DIR
// named as the archive names it (such as btRange.dat) is read in its place.
#include <sys/stat.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/logic/grid_queries.h"
#include "battle/logic/range_offsets.h"
#include "battle/logic/range_table.h"
#include "battle/logic/spiral.h"
#include "foundation/archives.h"
#include "foundation/file_layer.h"
#include "foundation/utf_text.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "platform/module.h"
#include "stepping.h"
#include "defeat.h"
#include "targets.h"
#include "use.h"
#include "walk.h"
#include "choose.h"
#include "tlib/data_path.h"

namespace {

using namespace tobiro::battle::logic;

int usage()
{
  std::fputs(
      "usage: rules_bench [--data DIR] range ID LEVEL FACING VARIANT [--valets N] [--volume SUM]\n"
      "       rules_bench dir X Y\n"
      "       rules_bench [--data DIR] targets FLOOR.txt UNITS.json SKILL\n"
      "       rules_bench spiral N DIR\n"
      "       rules_bench step FLOOR.txt UNITS.json ID DIR\n"
      "       rules_bench [--data DIR] defeat FLOOR.txt UNITS.json ID [--seed N]\n"
      "       rules_bench [--data DIR] use FLOOR.txt UNITS.json SKILL|FIGHT.json [--seed N]\n"
      "       rules_bench [--data DIR] walk FLOOR.txt UNITS.json --turns N [--seed S]\n"
      "       rules_bench [--data DIR] choose FLOOR.txt UNITS.json NPC [--seed S] [--turn T]\n",
      stderr);
  return 2;
}

// Hexadecimal names the bit pattern (0xFFFFFFFF is -1); decimal must fit.
bool parse_number(std::string_view text, std::int32_t& out)
{
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const bool hex = !negative && (text.starts_with("0x") || text.starts_with("0X"));
  if (hex) text.remove_prefix(2);
  std::uint32_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, hex ? 16 : 10);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  const std::int64_t value = hex ? std::int64_t{static_cast<std::int32_t>(magnitude)}
                                 : (negative ? -std::int64_t{magnitude} : std::int64_t{magnitude});
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

bool parse_number(std::string_view text, float& out)
{
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::optional<std::vector<std::uint8_t>> read_loose(const std::filesystem::path& path)
{
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A data document: the loose file of the data folder when there is one,
// else the archives' entry.
std::vector<std::uint8_t> read_document(const std::optional<std::string>& data_folder, const char16_t* name)
{
  if (data_folder) {
    const std::string file = u16_to_utf8(name) + ".dat";
    if (auto bytes = read_loose(std::filesystem::path(*data_folder) / file)) return *bytes;
  }
  std::size_t size = 0;
  const loaded_block block = read_data_file(tlib_data_path(name).c_str(), &size);
  if (!block) return {};
  return std::vector<std::uint8_t>(block.data(), block.data() + size);
}

// More than any party holds.
constexpr std::int32_t max_valets = 1000;

struct options_t {
  std::optional<std::string> data;
  std::int32_t valets = 0;
  std::optional<std::int32_t> volume;
  std::optional<std::uint64_t> seed;
  std::optional<std::int32_t> turns;
  std::optional<std::int32_t> turn;
  std::vector<std::string_view> words;
};

std::optional<options_t> parse(int argc, char** argv)
{
  options_t o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--data" && has_value) {
      o.data = argv[++i];
    } else if (a == "--valets" && has_value) {
      if (!parse_number(argv[++i], o.valets) || o.valets < 0 || o.valets > max_valets) return std::nullopt;
    } else if (a == "--volume" && has_value) {
      std::int32_t sum = 0;
      if (!parse_number(argv[++i], sum)) return std::nullopt;
      o.volume = sum;
    } else if (a == "--seed" && has_value) {
      const std::string_view text = argv[++i];
      std::uint64_t seed = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
      o.seed = seed;
    } else if (a == "--turns" && has_value) {
      std::int32_t turns = 0;
      if (!parse_number(argv[++i], turns) || turns < 0) return std::nullopt;
      o.turns = turns;
    } else if (a == "--turn" && has_value) {
      std::int32_t turn = 0;
      if (!parse_number(argv[++i], turn) || turn < 0) return std::nullopt;
      o.turn = turn;
    } else if (a.starts_with("--")) {
      return std::nullopt;
    } else {
      o.words.push_back(a);
    }
  }
  return o;
}

// The game's archive lies beside the game, in the folder above the tools'
// own (the program folder ends in a separator, hence two steps up).
void mount_tables(const options_t& o)
{
  const std::filesystem::path tools(u16_to_utf8(program_folder()));
  pak_mount(utf8_to_u16((tools.parent_path().parent_path() / "game.pak").string()), nullptr);
  install_bt_range(read_document(o.data, u"btRange"));
}

int print_range(const options_t& o)
{
  std::int32_t id = 0, level = 0, facing = 0, variant = 0;
  if (o.words.size() != 5 || !parse_number(o.words[1], id) || !parse_number(o.words[2], level) ||
      !parse_number(o.words[3], facing) || !parse_number(o.words[4], variant) || (variant != 0 && variant != 1))
    return usage();
  mount_tables(o);
  auto& active = tobiro::data::int_set_section_get(tobiro::data::game_data_store().avalet);
  for (std::int32_t v = 0; v < o.valets; ++v) active.insert(v + 1);
  tobiro::info::passiveinf_t widening{};
  range_query_t query{id, {}};
  if (o.volume) {
    widening.target1 = *o.volume;
    query.volume[&widening] = 1;
  }
  rangeinf_t* entry = find_range(query, level);
  if (!entry) {
    std::fprintf(stderr, "rules_bench: no range %d for level %d\n", id, level);
    return 1;
  }
  for (const range_offset_t& p : range_offsets_sorted(entry, variant, facing)) std::printf("%d,%d\n", p.x, p.y);
  return 0;
}

int print_dir(const options_t& o)
{
  float x = 0.0f, y = 0.0f;
  if (o.words.size() != 3 || o.data || !parse_number(o.words[1], x) || !parse_number(o.words[2], y)) return usage();
  std::printf("%d\n", dir_from_vector(x, y));
  return 0;
}

int print_aims(const options_t& o)
{
  std::int32_t skill = 0;
  if (o.words.size() != 4 || o.valets != 0 || o.volume || !parse_number(o.words[3], skill)) return usage();
  mount_tables(o);
  return print_targets(std::string(o.words[1]), std::string(o.words[2]), skill);
}

int print_spiral(const options_t& o)
{
  std::int32_t n = 0, dir = 0;
  if (o.words.size() != 3 || o.data || o.valets != 0 || o.volume || !parse_number(o.words[1], n) ||
      !parse_number(o.words[2], dir) || n < 0 || dir < 0 || dir > 8)
    return usage();
  const tobiro::horizontal_t<int> p = spiral_offset(n, dir);
  std::printf("%d,%d\n", p.x, p.y);
  return 0;
}

int print_stepping(const options_t& o)
{
  std::int32_t index = 0, dir = 0;
  if (o.words.size() != 5 || o.valets != 0 || o.volume || !parse_number(o.words[3], index) ||
      !parse_number(o.words[4], dir))
    return usage();
  mount_tables(o);
  return print_step(std::string(o.words[1]), std::string(o.words[2]), index, dir);
}

int print_defeat_of(const options_t& o)
{
  std::int32_t id = 0;
  if (o.words.size() != 4 || o.valets != 0 || o.volume || !parse_number(o.words[3], id)) return usage();
  mount_tables(o);
  return print_defeat(std::string(o.words[1]), std::string(o.words[2]), id, o.seed.value_or(1));
}

int print_use_of(const options_t& o)
{
  if (o.words.size() != 4 || o.valets != 0 || o.volume) return usage();
  std::vector<fight_use_t> uses(1);
  if (!parse_number(o.words[3], uses.front().skill)) {
    std::optional<std::vector<fight_use_t>> fight = read_fight(std::string(o.words[3]));
    if (!fight) return 1;
    uses = std::move(*fight);
  }
  mount_tables(o);
  return print_use(std::string(o.words[1]), std::string(o.words[2]), uses, o.seed.value_or(1));
}

int print_walk_of(const options_t& o)
{
  if (o.words.size() != 3 || !o.turns || o.valets != 0 || o.volume) return usage();
  mount_tables(o);
  return print_walk(std::string(o.words[1]), std::string(o.words[2]), *o.turns, o.seed.value_or(1));
}

int print_choice_of(const options_t& o)
{
  std::int32_t npc = 0;
  if (o.words.size() != 4 || o.turns || o.valets != 0 || o.volume || !parse_number(o.words[3], npc)) return usage();
  mount_tables(o);
  return print_choice(std::string(o.words[1]), std::string(o.words[2]), npc, o.seed.value_or(1), o.turn.value_or(1));
}

}  // namespace

int main(int argc, char** argv)
{
  const std::optional<options_t> o = parse(argc, argv);
  if (!o || o->words.empty()) return usage();
  if (o->words[0] == "range") return print_range(*o);
  if (o->words[0] == "dir") return print_dir(*o);
  if (o->words[0] == "targets") return print_aims(*o);
  if (o->words[0] == "spiral") return print_spiral(*o);
  if (o->words[0] == "step") return print_stepping(*o);
  if (o->words[0] == "defeat") return print_defeat_of(*o);
  if (o->words[0] == "use") return print_use_of(*o);
  if (o->words[0] == "walk") return print_walk_of(*o);
  if (o->words[0] == "choose") return print_choice_of(*o);
  return usage();
}
