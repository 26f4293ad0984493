/*
 * Stages the defeat of one listed unit by the player and prints the orders it builds, then the
 * party's totals. The board's rows become a floor, the streams are seeded, and the units are made
 * in list order and registered under their ids. The victim's HP is then set to zero and
 * present_defeat_in_orders reports to a sink that prints each order as it arrives. Levels,
 * experience and money come from the data store, so they are read after the defeat has been
 * presented.
 */
#include "defeat.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "battle/logic/battle_rule_hooks.h"
#include "battle/logic/actions/defeat.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "board.h"
#include "foundation/utf_text.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/value_tables.h"
#include "runtime/pre_shared.h"

namespace {

using namespace tobiro;

// The leading space is part of the result, so callers append it straight to their text: ids 3 and
// 5 give " [3 5]". An empty list gives nothing at all, not even brackets.
std::string ids_text(const std::vector<std::int32_t>& ids)
{
  std::string out;
  for (const std::int32_t id : ids) out += (out.empty() ? " [" : " ") + std::to_string(id);
  return out.empty() ? out : out + "]";
}

// Prints each order as it is built.
class printed_orders_t : public battle::logic::order_sink_t {
 public:
  void log_line(const std::u16string& text, const std::vector<std::int32_t>& ids) override
  {
    std::printf("log %s%s\n", u16_to_utf8(text).c_str(), ids_text(ids).c_str());
  }
  void show_dp(std::int32_t dp, const std::vector<std::int32_t>& ids) override
  {
    std::printf("order dp %d%s\n", dp, ids_text(ids).c_str());
  }
  void level_up(const battle::logic::level_up_order_t& o) override
  {
    std::printf("order level %d to %d kind %d\n", o.unit_id, o.level, o.kind);
  }
  // Only the ids of the first list are printed; the passive95_t list is ignored.
  void actor_condition(std::int32_t id, const std::vector<std::int32_t>& passive32,
                       const std::vector<battle::unit::unit_t::passive95_t>&) override
  {
    std::printf("order icons %d%s\n", id, ids_text(passive32).c_str());
  }
  void dead_to_hide(const battle::logic::dead_to_hide_order_t& o) override
  {
    std::printf("order hide %d record %d%s\n", o.unit_id, o.record_id, o.chained ? " chained" : "");
  }
  void del_unit_actor(std::int32_t id, double seconds, const std::vector<std::int32_t>& related) override
  {
    std::printf("order remove actor %d after %g%s\n", id, seconds, ids_text(related).c_str());
  }
  void show_dark() override { std::printf("order dark\n"); }
  // The object's id is read at once, so floor_object must not be null; the sink keeps no reference
  // to it.
  void drop(std::int32_t unit_id, std::shared_ptr<battle::lower_t> floor_object) override
  {
    std::printf("order drop %d from %d\n", floor_object->id, unit_id);
  }
};

// The first entry becomes the player whatever its type word says, so print_defeat checks that word
// beforehand. The entry's record is dereferenced and must not be null.
std::shared_ptr<battle::unit::unit_t> make_unit(battle::system_t& system, const unit_entry_t& e, bool first)
{
  const battle::unit::unit_init_t init = battle::unit::make_unit_init(
      &system, system.registry.id_counter(), system.streams.seeds, *e.record, e.cell, e.facing, e.type_word);
  if (first) {
    auto player = std::make_shared<battle::unit::player_unit_t>(init);
    // The player's HP is set through the party, not with set_hp as an enemy's is.
    battle::unit::set_party_hp(e.hp);
    return player;
  }
  if (e.type_word == battle::type_word_valet) {
    // The valet is entered in the store at its level before its unit is constructed. This is also
    // what makes it appear in print_party, which walks the store.
    data::add_valet(e.record->id, e.level);
    return std::make_shared<battle::unit::valet_unit_t>(init, 0, battle::chain_key_t{});
  }
  // Every type word other than the valet's ends here. HP and money are set after construction, so
  // the entry's HP replaces what the constructor left.
  auto enemy = std::make_shared<battle::unit::enemy_unit_t>(init, e.level);
  enemy->set_hp(e.hp, false);
  enemy->add_money(e.money);
  return enemy;
}

// Valets are listed from the store and marked "(away)" when no registered valet unit has their
// race. It must therefore run before the registry is cleared, or every valet would print as away.
void print_party(const battle::system_t& system)
{
  const data::level_state& pc = data::pc_section_get();
  std::printf("player level %d experience %d\n", pc.level, pc.experience);
  for (const auto& [race, valet] : data::valet_section_get()) {
    const bool standing =
        std::any_of(system.registry.units().begin(), system.registry.units().end(), [race = race](const auto& entry) {
          const auto* v = dynamic_cast<const battle::unit::valet_unit_t*>(entry.second.get());
          return v && v->race == race;
        });
    std::printf("valet %d%s level %d experience %d\n", race, standing ? "" : " (away)", valet.level_state.level,
                valet.level_state.experience);
  }
  std::printf("money %d\n", data::get_integer_value(data::money_entry));
  std::printf("dp %g\n", double(battle::unit::party_dp_raw()));
}

}  // namespace

int print_defeat(const std::string& floor_file, const std::string& units_file, std::int32_t index, std::uint64_t seed)
{
  const std::optional<board_t> board = read_board(floor_file, units_file);
  if (!board) return 1;
  // Unit 0 is the player, so a list of three accepts 1 and 2. Passing this test also proves the
  // list is not empty, which the read of units[0] below relies on.
  if (index < 1 || static_cast<std::size_t>(index) >= board->units.size()) {
    std::fprintf(stderr, "rules_bench: unit %d is not one the player can defeat\n", index);
    return 1;
  }
  if (board->units[0].type_word != battle::type_word_player) {
    std::fprintf(stderr, "rules_bench: the first unit must be the player\n");
    return 1;
  }
  const std::shared_ptr<battle::system_t> system = pre_shared::make<battle::system_t>(false, false);
  if (!build_floor(*system, board->rows)) {
    std::fprintf(stderr, "rules_bench: the floor %s cannot be built\n", floor_file.c_str());
    return 1;
  }
  // The seed is split into its low and high halves: 0x100000002 gives 2, then 1. The two constants
  // keep the state from being all zero when the seed is 0.
  system->streams.seeds = {static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32), 0x2545F491u,
                           0x9E3779B9u};
  // This stream takes the seed alone, so 0 is replaced by 1.
  system->streams.ritem.set(seed == 0 ? 1 : seed);
  std::vector<std::shared_ptr<battle::unit::unit_t>> units;
  for (const unit_entry_t& e : board->units) {
    // units is still empty on the first pass only, which is how make_unit learns that it has the
    // player's entry.
    units.push_back(make_unit(*system, e, units.empty()));
    system->registry.units()[units.back()->id] = units.back();
  }
  system->registry.keep_player(units[0]);
  battle::unit::unit_t& defeated = *units[std::size_t(index)];
  // No blow is simulated: the unit is simply at zero HP by the time its defeat is presented.
  defeated.set_hp(0.0, false);
  // The defeat earns what the game's battle answers for this board.
  const std::unique_ptr<battle::logic::rule_hooks_t> hooks = battle::logic::battle_rule_hooks_of(*system);
  scoped_install<battle::logic::rule_hooks_t> answering(battle::logic::rule_hooks(), *hooks);
  printed_orders_t orders;
  battle::logic::present_defeat_in_orders(orders, units[0].get(), defeated, 1, 0, true);
  print_party(*system);
  // The registry lets go of its units first. The vector, declared after system, is then destroyed
  // before it, while the system still exists.
  system->registry.units().clear();
  return 0;
}
