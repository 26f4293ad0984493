/*
 * Turns a drawn floor and a JSON list of units into a battle that can be run. Both texts are read
 * and checked in full before a system exists, so bad input ends in a message and no half-made
 * board. The floor is then built from the rows, hidden traps and units are put on it with one
 * running serial, and that serial becomes the system's id counter before the floor objects are
 * laid. The finished board shares its units with the system's registry, which is why taking it
 * down has an order of its own.
 */
#include "board.h"

#include <errno.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/turn/helpers/spiral_turn_code.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/valet_unit.h"
#include "dungeon/rogue_map.h"
#include "game_data/record_queries.h"
#include "platform/json_parse.h"
#include "runtime/pre_shared.h"

using namespace tobiro;

// An empty file gives an empty string; only a file that cannot be opened gives none.
std::optional<std::string> read_text(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

namespace {

// The map is as wide as its longest row, and tiles that no character opens keep their default
// state. Rows "11" and "1" make a 2 by 2 map whose last tile is never opened.
void draw_floor(ROGUE::CRogueMap& m, const std::vector<std::string>& rows)
{
  m.H = static_cast<int>(rows.size());
  m.W = 0;
  for (const std::string& r : rows) m.W = std::max(m.W, static_cast<int>(r.size()));
  m.tiles.assign(static_cast<std::size_t>(m.W) * static_cast<std::size_t>(m.H), ROGUE::RogueTip{});
  for (int y = 0; y < m.H; ++y)
    for (int x = 0; x < static_cast<int>(rows[std::size_t(y)].size()); ++x) {
      const char c = rows[std::size_t(y)][std::size_t(x)];
      const bool corridor = c == ' ' || c == warp_point_mark || c == hidden_trap_mark;
      if (!corridor && (c < '0' || c > '9')) continue;
      ROGUE::RogueTip& t = m.tiles[std::size_t(x) + std::size_t(y) * std::size_t(m.W)];
      t.open = 1;
      t.source = 0;
      t.kind = corridor ? ROGUE::kind_open : ROGUE::kind_room;
      // The digit is stored plus one: '0' is room 1 and '9' is room 10, while corridors carry -1.
      t.room = corridor ? -1 : c - '0' + 1;
    }
}

// The word "object" is missing here because read_units takes those entries out before it asks for
// a word.
std::optional<std::uint32_t> side_word(const std::string& side)
{
  static const std::map<std::string, std::uint32_t> words{
      {"player", 0x01}, {"valet", 0x02}, {"enemy", 0x100}, {"boss", 0x300}, {"bogey", 0x80}};
  const auto it = words.find(side);
  return it == words.end() ? std::nullopt : std::optional<std::uint32_t>(it->second);
}

// An absent member gives the fallback and leaves `ok` alone; a wrong type or a value outside 32
// bits clears it. Since `ok` is never set back to true, one flag can gather the result of many
// calls. 3000000000 is a whole number but above INT32_MAX, so it fails.
int integer_member(const picojson::object& o, const char* name, int fallback, bool& ok)
{
  const auto it = o.find(name);
  if (it == o.end()) return fallback;
  if (!it->second.is<std::int64_t>() || it->second.get<std::int64_t>() < INT32_MIN ||
      it->second.get<std::int64_t>() > INT32_MAX) {
    ok = false;
    return fallback;
  }
  return static_cast<int>(it->second.get<std::int64_t>());
}

// The units of the list, or the reason the list cannot be read; the
// floor objects of the list go to `objects`.
std::optional<std::vector<unit_entry_t>> read_units(const std::string& text, std::vector<object_entry_t>& objects,
                                                    std::string& error)
{
  picojson::value root;
  error = ParseJson(text.data(), text.data() + text.size(), root);
  if (!error.empty()) return std::nullopt;
  if (!root.is<picojson::array>() || root.get<picojson::array>().empty()) {
    error = "the units are not a non-empty array";
    return std::nullopt;
  }
  std::vector<unit_entry_t> units;
  for (const picojson::value& v : root.get<picojson::array>()) {
    // Counts units only, so objects do not shift the number in messages: after one unit and one
    // object, a bad third entry is reported as unit 1. The floor check in read_board numbers units
    // the same way.
    const std::size_t n = units.size();
    if (!v.is<picojson::object>()) {
      error = "unit " + std::to_string(n) + " is not an object";
      return std::nullopt;
    }
    const picojson::object& o = v.get<picojson::object>();
    bool ok = true;
    unit_entry_t u;
    // A record that is not found stays null here and is refused below, together with any bad
    // number.
    u.record = data::find_unitinf(integer_member(o, "race", 0, ok));
    u.cell = {integer_member(o, "x", 0, ok), integer_member(o, "y", 0, ok)};
    u.facing = integer_member(o, "facing", 4, ok);
    u.hp = integer_member(o, "hp", 100, ok);
    u.level = integer_member(o, "level", 1, ok);
    u.money = integer_member(o, "money", 0, ok);
    if (const auto items = o.find("items"); items != o.end()) {
      ok = ok && items->second.is<picojson::array>();
      if (ok)
        for (const picojson::value& item : items->second.get<picojson::array>()) {
          const bool known = item.is<std::int64_t>() && data::find_unitinf(std::int32_t(item.get<std::int64_t>()));
          // One unknown item fails the whole entry rather than being dropped from the list.
          ok = ok && known;
          if (known) u.items.push_back(std::int32_t(item.get<std::int64_t>()));
        }
    }
    // Objects keep only their record and cell, but a malformed value in their other number members
    // still refuses them.
    const auto side = o.find("side");
    if (side != o.end() && side->second.is<std::string>() && side->second.get<std::string>() == "object") {
      if (!ok || !u.record) {
        error = "object " + std::to_string(objects.size()) + " needs a known record and whole numbers";
        return std::nullopt;
      }
      objects.push_back({u.record, u.cell});
      continue;
    }
    // A side that is absent or not a string counts as "enemy"; a string that is not in the table
    // is an error.
    const std::optional<std::uint32_t> word =
        side_word(side == o.end() || !side->second.is<std::string>() ? "enemy" : side->second.get<std::string>());
    if (!ok || !word || !u.record) {
      error =
          "unit " + std::to_string(n) +
          " needs a known race, whole numbers, known items and a side of player, valet, enemy, boss, bogey or object";
      return std::nullopt;
    }
    u.type_word = *word;
    units.push_back(u);
  }
  // Can be empty without an error when every entry was an object; read_board refuses that case.
  return units;
}

// A carriage return left at the end would widen the floor by a column. A blank line inside the
// text stays as an empty row and so keeps the rows below at their y.
std::vector<std::string> lines_of(const std::string& text)
{
  std::vector<std::string> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
  }
  return rows;
}

}  // namespace

std::optional<board_t> read_board(const std::string& floor_file, const std::string& units_file)
{
  const std::optional<std::string> floor_text = read_text(floor_file), units_text = read_text(units_file);
  if (!floor_text || !units_text) {
    std::fprintf(stderr, "%s: cannot read %s\n", program_invocation_short_name,
                 (floor_text ? units_file : floor_file).c_str());
    return std::nullopt;
  }
  board_t board;
  board.rows = lines_of(*floor_text);
  for (std::size_t y = 0; y < board.rows.size(); ++y)
    for (std::size_t x = 0; x < board.rows[y].size(); ++x)
      if (board.rows[y][x] == warp_point_mark)
        board.warp_points.push_back({int(x), int(y)});
      else if (board.rows[y][x] == hidden_trap_mark)
        board.hidden_traps.push_back({int(x), int(y)});
  if (board.rows.empty()) {
    std::fprintf(stderr, "%s: the floor %s is empty\n", program_invocation_short_name, floor_file.c_str());
    return std::nullopt;
  }
  std::string error;
  std::optional<std::vector<unit_entry_t>> units = read_units(*units_text, board.objects, error);
  // read_units leaves no message for a list of objects alone, so it is supplied here.
  if (units && units->empty()) error = "the list holds no unit";
  if (!units || units->empty()) {
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, units_file.c_str(), error.c_str());
    return std::nullopt;
  }
  // Every unit and object stands on the drawing: a cell far off it would
  // overflow the arithmetic of the unit's area.
  std::size_t width = 0;
  // The same width draw_floor takes, so the limit is the map's rectangle and not each row's own
  // length. With rows "000" and "0", cell (2, 1) passes although nothing is drawn there.
  for (const std::string& row : board.rows) width = std::max(width, row.size());
  const auto off_floor = [&](horizontal_t<int> cell) {
    return cell.x < 0 || cell.y < 0 || std::size_t(cell.x) >= width || std::size_t(cell.y) >= board.rows.size();
  };
  // The test for an empty error keeps the first misplaced entry, with units checked before
  // objects.
  for (std::size_t i = 0; i < units->size(); ++i)
    if (error.empty() && off_floor((*units)[i].cell))
      error = "unit " + std::to_string(i) + " stands off the drawn floor";
  for (std::size_t i = 0; i < board.objects.size(); ++i)
    if (error.empty() && off_floor(board.objects[i].cell))
      error = "object " + std::to_string(i) + " lies off the drawn floor";
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, units_file.c_str(), error.c_str());
    return std::nullopt;
  }
  board.units = std::move(*units);
  return board;
}

bool build_floor(battle::system_t& system, const std::vector<std::string>& rows)
{
  return stratum::build_with(system.strata.floor_holder(), {}, [&](ROGUE::CRogueMap& m) { draw_floor(m, rows); });
}

// Draws the tiles first, since the room count and the doorways are both found by scanning them.
bool build_floor_with_rooms(battle::system_t& system, const std::vector<std::string>& rows)
{
  return stratum::build_with(system.strata.floor_holder(), {}, [&](ROGUE::CRogueMap& m) {
    draw_floor(m, rows);
    int rooms = 0;
    // This is the highest room number, not the number of rooms drawn: a floor using only '0' and
    // '2' gets three rooms, the middle one without tiles or doorways.
    for (const ROGUE::RogueTip& t : m.tiles) rooms = std::max(rooms, t.kind == ROGUE::kind_room ? t.room : 0);
    // One block per room, in a row; each side keeps the first doorway found.
    m.BW = std::max(rooms, 1);
    m.BH = 1;
    m.blocks.assign(std::size_t(m.BW), ROGUE::RogueBlock{});
    m.rooms.assign(std::size_t(rooms), ROGUE::RogueRoom{});
    const int side_of_step[4][3] = {
        {-1, 0, ROGUE::side_left}, {0, -1, ROGUE::side_up}, {1, 0, ROGUE::side_right}, {0, 1, ROGUE::side_down}};
    for (int r = 0; r < rooms; ++r) {
      m.rooms[std::size_t(r)] = {r, 0, 1, 1};
      ROGUE::RogueBlock& block = m.blocks[std::size_t(r)];
      block.kind = ROGUE::kind_room;
      for (int y = 0; y < m.H; ++y)
        for (int x = 0; x < m.W; ++x) {
          // Tiles hold the digit plus one, so index r matches room r + 1.
          if (m.tiles[std::size_t(x + y * m.W)].room != r + 1) continue;
          for (const auto& [dx, dy, side] : side_of_step) {
            const int nx = x + dx, ny = y + dy;
            // The bounds come before the tile lookup, because a step off the left or right edge
            // would otherwise land on a tile of a neighbouring row. A side already marked is
            // skipped, so the first doorway in scan order, top row first and then left to right,
            // is kept.
            if (nx < 0 || ny < 0 || nx >= m.W || ny >= m.H || block.sides[std::size_t(side)] != 0) continue;
            const ROGUE::RogueTip& t = m.tiles[std::size_t(nx + ny * m.W)];
            // Only corridor cells count, so two rooms that touch directly get no doorway between
            // them. In the row " 00 " the room gets its left doorway at (0, 0) and its right one
            // at (3, 0).
            if (t.open == 1 && t.kind == ROGUE::kind_open) {
              block.sides[std::size_t(side)] = 2;
              block.doorways[std::size_t(side)] = {nx, ny};
            }
          }
        }
    }
  });
}

// This drops the registry's references; the members then go in reverse order of declaration, so
// `units` and `actor` release theirs before `system` does. Moving `system` below them in the
// struct would break that order. The test covers a board whose system was never set.
bench_board_t::~bench_board_t()
{
  // The units refer to the system; they go first.
  if (system) system->registry.units().clear();
}

std::unique_ptr<bench_board_t> load_board(const std::string& floor_file, const std::string& units_file, bool rooms)
{
  const std::optional<board_t> read = read_board(floor_file, units_file);
  if (!read) return nullptr;
  auto board = std::make_unique<bench_board_t>();
  board->warp_points = read->warp_points;
  board->system = pre_shared::make<battle::system_t>(false, false);
  battle::system_t& system = *board->system;
  // Units the rules bring in (summons, calls, bombs) take free cells as in the game.
  system.parts.turn_code = std::make_shared<battle::turn::spiral_turn_code_t>(system);
  if (!(rooms ? build_floor_with_rooms(system, read->rows) : build_floor(system, read->rows))) {
    std::fprintf(stderr, "%s: the floor %s cannot be built\n", program_invocation_short_name, floor_file.c_str());
    return nullptr;
  }
  // The same variable is handed to the traps first, then to each unit, and ends up in the id
  // counter.
  std::int32_t serial = 1;
  // Without this record in the data, the marked cells are plain corridor.
  if (const info::unitinf_t* trap = data::find_unitinf(hidden_trap_record))
    for (const horizontal_t<int> cell : read->hidden_traps)
      system.population.append_lower(std::int32_t(grid_no_of(cell)),
                                     battle::make_trap(&system, serial, *trap, cell, 0, true, battle::trap_lasts));
  for (const unit_entry_t& e : read->units) {
    const battle::unit::unit_init_t init =
        battle::unit::make_unit_init(&system, serial, system.streams.seeds, *e.record, e.cell, e.facing, e.type_word);
    std::shared_ptr<battle::unit::unit_t> unit;
    // The first entry becomes the player's unit whatever its side says. A later entry of side
    // "player" has no branch of its own and is made as an enemy unit, as a boss is.
    if (!board->actor) {
      board->actor = std::make_shared<battle::unit::player_unit_t>(init);
      unit = board->actor;
    } else if (e.type_word == battle::type_word_valet) {
      unit = std::make_shared<battle::unit::valet_unit_t>(init, 0, battle::chain_key_t{});
    } else if (e.type_word == battle::type_word_bogey) {
      unit = std::make_shared<battle::unit::bogey_unit_t>(init);
    } else {
      auto enemy = std::make_shared<battle::unit::enemy_unit_t>(init, 1);
      // Each push goes to the front, so walking the list backwards keeps its order: for items a, b
      // it pushes b, then a, leaving a first.
      for (auto it = e.items.rbegin(); it != e.items.rend(); ++it)
        enemy->push_item_front(data::item_t(data::find_unitinf(*it), 2));
      unit = enemy;
    }
    unit->set_hp(e.hp, false);
    board->units.push_back(unit);
    // Registry and board hold the same unit, so a change made by the rules is seen through
    // `board->units` too.
    system.registry.units()[unit->id] = unit;
  }
  // Units and objects the rules make later take ids after the board's.
  system.registry.id_counter() = serial;
  // These calls are given no serial, so they must come after the counter is set for objects to
  // take ids after the units'.
  lay_objects(system, read->objects);
  return board;
}

// Each record must be non-null, as it is dereferenced at once; read_units refuses objects without
// one.
void lay_objects(battle::system_t& system, const std::vector<object_entry_t>& objects)
{
  for (const object_entry_t& o : objects) {
    if (battle::lower_class_of_record(*o.record) == battle::lower_type_item)
      system.population.add_item(*o.record, o.cell, 0, data::item_t(o.record, 1));
    else
      system.population.add_lower(*o.record, o.cell, 0, 1);
  }
}
