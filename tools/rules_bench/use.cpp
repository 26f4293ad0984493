/*
 * Runs a list of skill uses on one board and prints what each did and what state they left.
 * read_fight turns a JSON file into such a list; print_use seeds the streams, loads the board,
 * checks the uses and installs the objects the rules consult. The uses run in order on the same
 * board, so each starts from what the one before it left. Orders, result and condition changes
 * print after each use; units, floor objects, inventory and money print once at the end.
 */
#include "use.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "battle/logic/battle_rule_hooks.h"
#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/engine/use_skill.h"
#include "battle/logic/skill_use.h"
#include "battle/system/floor_warp.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_save.h"
#include "board.h"
#include "game_data/record_queries.h"
#include "game_data/game_mode.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "platform/json_parse.h"

using namespace tobiro;

namespace {

// Ids 1 and 0x20 give [0x00000001 0x00000020], and an empty list gives []. An entry needs at most
// 12 bytes with its terminator, so 16 are enough.
std::string ids_text(const std::vector<std::int32_t>& ids)
{
  std::string out;
  for (const std::int32_t id : ids) {
    char text[16];
    std::snprintf(text, sizeof text, "%s0x%08x", out.empty() ? "" : " ", static_cast<unsigned>(id));
    out += text;
  }
  return "[" + out + "]";
}

// Keeps what the standard condition presentation is asked to show.
class kept_conditions_t : public battle::logic::condition_presentation_t {
 public:
  void present_changes(battle::act::action_t&, battle::unit::unit_t& unit, const std::vector<std::int32_t>& before,
                       const std::vector<std::int32_t>& announced) override
  {
    // The line is stored, not printed, because it arrives while the use is still running;
    // print_use shows it after that use's orders and result.
    lines.push_back("conditions of " + std::to_string(unit.id) + " before " + ids_text(before) + " announced " +
                    ids_text(announced));
  }
  std::vector<std::string> lines;
};

// "id xcount" for each item, an individual one without a count.
std::string items_text(const std::vector<data::item_t>& items)
{
  std::string out;
  for (const data::item_t& item : items) {
    char text[40];
    // owner_or_count is printed as a count only for items that are not individual: id 0x10 with 3
    // gives 0x00000010 x3.
    if (item.individual())
      std::snprintf(text, sizeof text, "%s0x%08x", out.empty() ? "" : " ", static_cast<unsigned>(item.id));
    else
      std::snprintf(text, sizeof text, "%s0x%08x x%d", out.empty() ? "" : " ", static_cast<unsigned>(item.id),
                    item.owner_or_count);
    out += text;
  }
  return "[" + out + "]";
}

// The dungeon's streams are seeded from integer entries 8 to 11 when the
// section is first used.
void seed_streams(std::uint64_t seed)
{
  // Low half first, then high: seed 5 gives 5 and 0, followed by the two constants, so the four
  // words are never all zero.
  const std::uint32_t words[4] = {static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32), 0x2545F491u,
                                  0x9E3779B9u};
  for (std::uint32_t i = 0; i < 4; ++i)
    data::set_integer_value(data::run_seeds_entry + i, static_cast<std::int32_t>(words[i]));
}

// The drawn floor's warp points.
class drawn_warp_points_t : public battle::null_floor_warp_t {
 public:
  explicit drawn_warp_points_t(std::vector<horizontal_t<int>> points_) : points(std::move(points_)) {}
  // Returns a copy, so the stored points stay intact for later calls.
  std::vector<horizontal_t<int>> warp_points(const battle::system_t&) override { return points; }
  std::vector<horizontal_t<int>> points;
};

}  // namespace

// A plain number is a use by unit 0 and a pair names its user: [16, [32, 1]] gives skill 16 by
// unit 0, then skill 32 by unit 1. Unit numbers are checked here only for being whole; print_use
// checks them against the board.
std::optional<std::vector<fight_use_t>> read_fight(const std::string& path)
{
  const std::optional<std::string> text = read_text(path);
  picojson::value root;
  // An unreadable file supplies its own error text, so it takes the same path as a parse error.
  // With no error, the root must still be an array with at least one element.
  const std::string error = text ? ParseJson(text->data(), text->data() + text->size(), root) : "cannot be read";
  bool ok = error.empty() && root.is<picojson::array>() && !root.get<picojson::array>().empty();
  // Numbers are parsed as doubles, so fractions and values outside int32 are refused before the
  // cast, which would be undefined for them. An id with its top bit set must be written as a
  // negative number: -1 passes, 4294967295 does not.
  const auto whole = [](const picojson::value& v) {
    return v.is<double>() && v.get<double>() == std::floor(v.get<double>()) && v.get<double>() >= INT_MIN &&
           v.get<double>() <= INT_MAX;
  };
  std::vector<fight_use_t> uses;
  if (ok) {
    for (const picojson::value& v : root.get<picojson::array>()) {
      if (whole(v)) {
        uses.push_back({static_cast<std::int32_t>(v.get<double>()), 0});
        continue;
      }
      // The type and size tests come first, since the elements may be read only from an array that
      // has two.
      const bool pair = v.is<picojson::array>() && v.get<picojson::array>().size() == 2 &&
                        whole(v.get<picojson::array>()[0]) && whole(v.get<picojson::array>()[1]);
      if (!pair) {
        // One bad element rejects the whole list; the uses gathered so far are dropped.
        ok = false;
        break;
      }
      uses.push_back({static_cast<std::int32_t>(v.get<picojson::array>()[0].get<double>()),
                      static_cast<std::int32_t>(v.get<picojson::array>()[1].get<double>())});
    }
  }
  if (ok) return uses;
  std::fprintf(stderr, "rules_bench: the fight %s is not a list of skill ids and [skill id, unit] pairs%s%s\n",
               path.c_str(), error.empty() ? "" : ": ", error.c_str());
  return std::nullopt;
}

int print_use(const std::string& floor_file, const std::string& units_file, const std::vector<fight_use_t>& uses,
              std::uint64_t seed)
{
  // Comes before the board is loaded, because the entries count only if they are set before the
  // streams' first use.
  seed_streams(seed);
  // The bench's board stands on a floor of the plain dungeon.
  data::set_game_mode(0, 0, 0, 0);
  const std::unique_ptr<bench_board_t> board = load_board(floor_file, units_file);
  if (!board) return 1;
  // All uses are checked before the first one runs, so a bad entry late in the list leaves no
  // half-played fight in the output. The loop below relies on this when it looks up skills and
  // units without testing again.
  for (const fight_use_t& u : uses) {
    if (!data::find_skillinf(u.skill)) {
      std::fprintf(stderr, "rules_bench: no skill %d\n", u.skill);
      return 1;
    }
    if (u.user < 0 || std::size_t(u.user) >= board->units.size()) {
      std::fprintf(stderr, "rules_bench: no unit %d\n", u.user);
      return 1;
    }
  }
  kept_conditions_t kept;
  // Each installation here is declared after the object it refers to, so it ends before that
  // object is destroyed.
  scoped_install<battle::logic::condition_presentation_t> installed(battle::logic::condition_presentation(), kept);
  drawn_warp_points_t warp_points(board->warp_points);
  scoped_install<battle::floor_warp_t> warp_floor(battle::floor_warp(), warp_points);
  // Units a use makes (a merge's new unit, called enemies) are of the game's classes.
  scoped_install<battle::unit_maker_t> unit_classes(battle::unit_maker(), battle::unit::unit_classes_maker());
  // The player's TP gains and the party's warps ask the battle for it.
  board->system->registry.keep_player(board->actor);
  // The rules ask the game's battle hooks about this board.
  const std::unique_ptr<battle::logic::rule_hooks_t> hooks = battle::logic::battle_rule_hooks_of(*board->system);
  scoped_install<battle::logic::rule_hooks_t> answering(battle::logic::rule_hooks(), *hooks);
  for (const fight_use_t& u : uses) {
    const info::skillinf_t* skill = data::find_skillinf(u.skill);
    const auto actor = std::dynamic_pointer_cast<battle::unit::unit_t>(board->units[std::size_t(u.user)]);
    // The last argument is true only when unit 0, the default user, acts.
    battle::logic::skill_use_t use(skill, 0, {}, u.user == 0);
    battle::logic::order_list_t orders;
    std::uint8_t stray = 0;
    const std::int32_t code = battle::logic::use_skill(orders, actor, use, nullptr, stray);
    // The heading separates the uses of a fight; a single use prints none.
    if (uses.size() > 1) std::printf("use 0x%08x\n", static_cast<unsigned>(u.skill));
    for (const auto& placed : orders) {
      const auto* order = dynamic_cast<const battle::act::action_t*>(placed.get());
      if (!order) continue;
      for (const std::string& line : battle::act::describe_order(*order)) std::printf("%s\n", line.c_str());
    }
    std::printf("use result %d mp %d tp %d dp %g\n", code, battle::unit::party_mp(), battle::unit::party_tp(),
                static_cast<double>(battle::unit::party_dp()));
    for (const std::string& line : kept.lines) std::printf("%s\n", line.c_str());
    // Emptied so that the next use shows only its own changes.
    kept.lines.clear();
  }
  // Walks the board's own list and not the registry, so a unit taken out of the registry during
  // the uses still gets its line.
  for (const auto& unit : board->units) {
    auto* u = dynamic_cast<battle::unit::unit_t*>(unit.get());
    std::vector<std::int32_t> ids = u->condition_ids();
    // Sorted so that the output does not depend on the order in which the unit keeps its
    // conditions.
    std::sort(ids.begin(), ids.end());
    std::printf("unit %d hp %g dir %d conditions %s cell %d,%d\n", u->id, u->hp(), u->dir, ids_text(ids).c_str(),
                u->cell.x, u->cell.y);
    if (const auto* enemy = dynamic_cast<const battle::unit::enemy_unit_t*>(u); enemy && !enemy->status().items.empty())
      std::printf("unit %d carries %s\n", u->id,
                  items_text({enemy->status().items.begin(), enemy->status().items.end()}).c_str());
  }
  for (const auto& [cell, object] : board->system->registry.lowers()) {
    // The current record wins over the base one; with neither, the kind prints as -1.
    const info::unitinf_t* record = object->current_record ? object->current_record : object->record;
    std::printf("object %d kind %d cell %d,%d\n", object->id, record ? record->type : -1, object->cell.x,
                object->cell.y);
  }
  const data::item_list_t& inventory = data::item_section_get(data::game_data_store().items);
  if (!inventory.items.empty()) std::printf("inventory %s\n", items_text(inventory.items).c_str());
  std::printf("money %d\n", data::get_integer_value(data::money_entry));
  return 0;
}
