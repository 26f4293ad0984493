// What stands on the battle's floor besides the party: enemies placed at
// the start or called later, stops, traps and items, the candidate cells
// they are put on, and the queries over what was placed. It keeps what it
// placed in the registry and asks the floor part for the floor and its
// records, the stage service, the floor's streams, the staging and the
// rewards; the hub only for the difficulty and as the owner of what it
// makes.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/system/distributer.h"
#include "dungeon/grid.h"

namespace tobiro::info {
struct floorinf_t;
struct unitinf_t;
}  // namespace tobiro::info

namespace tobiro::data {
struct item_t;
}

namespace tobiro::battle {

class litem_t;
class lower_t;
class rewards_t;
class staging_t;
class strata_t;
class system_t;
class unit_registry_t;
class unit_t;
struct battle_parts_t;
struct battle_streams_t;

// Which cells `population_t::placement_cells` offers: open cells, or only
// room or only corridor cells, kept away from the excluded rectangle, the
// player's room when asked and, with a margin, the player.
struct placement_filter_t {
  std::int32_t margin = 0;
  bool exclude_player_room = false;
  bool corridors_only = false;
  bool rooms_only = false;
  std::optional<h_rect_t<int>> excluded;
};

// How `population_t::add_enemy` makes an enemy: at the level (INT_MIN: the
// floor's; level mode 1 adds the difficulty's offset), called or a
// substitute, which may be replaced by the unit its passives name; a
// sequential caller queues the actor itself.
struct enemy_entry_t {
  std::int32_t level_mode = 0;
  std::int32_t level = std::numeric_limits<std::int32_t>::min();
  bool called = false;
  bool substitute = false;
  bool sequential = false;
};

// Which stops `population_t::add_stops` lays: a pass over corridors or
// rooms, with the floor's fixed stops or without, drawn with the
// difficulty's offset.
struct stop_fill_t {
  bool corridor_pass = false;
  bool room_pass = false;
  bool with_fixed = false;
  std::int32_t difficulty_offset = 0;
};

// Which traps `population_t::add_traps` lays: without pits, with the
// floor's fixed traps, or only those the trap filter lets through.
struct trap_fill_t {
  bool exclude_pits = false;
  bool with_fixed = false;
  bool filtered = false;
};

// What the trap-code scan found: mode 4 once a deciding trap was taken.
struct trap_scan_t {
  std::int32_t mode = -1;
  std::int32_t code = 0;
  std::shared_ptr<lower_t> trap;
};

class population_t {
 public:
  population_t(system_t& hub, unit_registry_t& registry, strata_t& strata, battle_parts_t& parts,
               battle_streams_t& streams, staging_t& staging, rewards_t& rewards)
      : hub(hub), registry(registry), strata(strata), parts(parts), streams(streams), staging(staging), rewards(rewards)
  {
  }

  // Adds a floor object of a record that is not an item; empty for items.
  // With a preceding command (the token its holders release once it has
  // played), the object's actor fades in after it. Once the battle has
  // begun, a parallel actor joins the stage at once instead of after the
  // running chains.
  std::shared_ptr<lower_t> add_lower(const info::unitinf_t& record, horizontal_t<int> cell, std::int32_t trap_parameter,
                                     std::int32_t hide, const std::shared_ptr<const void>& preceding = nullptr,
                                     bool parallel = false);
  void append_lower(std::int32_t cell, std::shared_ptr<lower_t> lower);
  // Adds an enemy on the cell as the entry asks.
  std::shared_ptr<unit_t> add_enemy(const info::unitinf_t& record, horizontal_t<int> cell, std::int32_t dir,
                                    const enemy_entry_t& entry = {});
  // Lays the held item on the cell; a drop the party knows of is appraised.
  std::shared_ptr<litem_t> add_item(const info::unitinf_t& record, horizontal_t<int> cell, std::int32_t drop_mode,
                                    data::item_t item);

  // Cells of the units whose record marks them, sorted; built on first use
  // and gathered again once a marking unit came or went.
  const std::vector<std::int32_t>& marked_unit_cells();
  bool has_marked_cells() const { return marked_cells_.has_value(); }
  void forget_marked_cells() { marked_cells_.reset(); }
  // Whether a floor object of record 1015 or 1016 lies in the half-open
  // rectangle.
  bool rect_has_special_lower(const h_rect_t<int>& rect);
  // Whether the cells of those objects were gathered and hold one; they
  // are gathered again once such an object came or went.
  bool special_cells_found() const { return special_cells_ && !special_cells_->empty(); }
  void forget_special_cells() { special_cells_.reset(); }
  // The traps of record type 2 that decide the floor's way out.
  trap_scan_t scan_trap_codes(trap_scan_t input = {});

  // Placement. Candidate cells for objects put at random: open cells (or
  // only room cells, or only corridor cells) away from every doorway, the
  // excluded rectangle, the player's room when asked and, with a margin,
  // the player; empty when fewer than 10 remain. Callers take cells from
  // the back: free cells in random order, then cells under units.
  std::vector<std::int32_t> placement_cells(const placement_filter_t& filter);
  // Whether an object of the record may stand with its corner on the cell
  // (the rules' test).
  using placement_test_t = std::function<bool(const info::unitinf_t&, horizontal_t<int>)>;
  // Sets an unset direction (8 or more) and an unset position (INT_MIN)
  // from the candidates; with the balance chance and three rooms or more,
  // a room holding the fewest of the record's kind is preferred.
  bool pick_place(const info::unitinf_t& record, horizontal_t<int>& pos, std::int32_t& dir,
                  const std::vector<std::int32_t>& candidates, double balance_chance,
                  const placement_test_t& placement_free);
  // The same over the room cells; records that face only two ways face 3
  // or 5.
  bool find_place(const info::unitinf_t& record, horizontal_t<int>& pos, std::int32_t& dir, std::int32_t margin,
                  bool exclude_player_room, double balance_chance, const placement_test_t& placement_free);

  // Enemies. One fill of the floor's enemies; count INT_MIN asks for the
  // floor's own count. True when an enemy was placed.
  bool add_initial_enemies(std::int32_t kind, std::int32_t count);
  // Up to count enemies called beside the cell (or anywhere without one);
  // the free-cell search around the cell starts from the search direction.
  std::vector<std::shared_ptr<unit_t>> call_enemies(horizontal_t<int> cell, std::int32_t search_dir, std::int32_t count,
                                                    bool always_allowed, float chance);
  // Puts one enemy of a drawn race beside the cell, facing it, or on a free
  // cell of the list (made on first need); the mutant flag says whether it
  // comes as a mutant.
  std::shared_ptr<unit_t> place_initial_enemy(horizontal_t<int> cell, const std::function<bool(std::int32_t)>& mutant,
                                              std::optional<std::vector<std::int32_t>>& free_cells, double progress);
  std::shared_ptr<unit_t> place_called_enemy(horizontal_t<int> cell, std::int32_t search_kind,
                                             const std::function<std::int32_t(race_distributer_t&)>& race,
                                             const std::function<bool()>& mutant_gate,
                                             std::optional<std::vector<std::int32_t>>& free_cells, double progress);
  void preload_race_puppets(const race_distributer_t& races);
  // The floor's enemy races, drawn from the floor seed once the floor
  // stands.
  race_distributer_t& race_distributer();
  // The races as they stand; null before the first enemy needed them.
  const race_distributer_t* enemy_races() const { return enemy_races_.get(); }
  // A new floor draws its races again from the same streams.
  void forget_floor_races();
  // The races' two streams as a backup saved them; the races are made
  // first when none stand.
  void restore_race_streams(std::optional<std::uint64_t> first, std::optional<std::uint64_t> second);
  // Whether the floor's first enemies are still to come: their races'
  // puppets are preloaded before the first is placed. A floor's load and a
  // restored backup set it.
  bool initial_population_pending() const { return initial_population_pending_; }
  void set_initial_population_pending(bool pending) { initial_population_pending_ = pending; }
  // The scripts' reservations for the enemy fills: common enemies, and a
  // mutant in the next fill.
  bool zako_reserved() const { return zako_reserved_; }
  void set_zako_reserved(bool reserved) { zako_reserved_ = reserved; }
  std::int32_t mutant_reservation() const { return mutant_reservation_; }
  void set_mutant_reservation(std::int32_t reservation) { mutant_reservation_ = reservation; }

  // Stops, traps and items of a new floor. Each answers whether something
  // was placed.
  bool add_initial_stops();
  bool add_stops(const std::int8_t (&counts)[2], const stop_fill_t& fill);
  // Floor objects spread over the room cells: rate percent of them, the
  // ids taken in turn, each id as often as its whole weight.
  bool add_special_stops(const std::map<std::int32_t, double>& weights, double rate);
  // Scales the weight of stop 1014 by the races that count for it; NaN
  // until first needed.
  double stop_weight_factor() const { return stop_weight_factor_; }

  bool add_initial_traps(bool largest, bool exclude_pits);
  // Traps of the floor's tables; with a preceding command each placed
  // trap fades in after it (add_lower).
  std::int32_t add_traps(const info::floorinf_t* record, std::int32_t count, const trap_fill_t& fill,
                         const std::shared_ptr<const void>& preceding = nullptr);
  bool add_initial_items(bool largest);
  // A unit or floor object of the record at the position (INT_MIN: drawn);
  // its id, or 0.
  std::int32_t add_any_unit(std::int32_t id, horizontal_t<int> pos, std::int32_t dir, std::int32_t value_a,
                            std::int32_t value_b);

 private:
  system_t& hub;
  unit_registry_t& registry;
  strata_t& strata;
  battle_parts_t& parts;
  battle_streams_t& streams;
  staging_t& staging;
  rewards_t& rewards;
  double stop_weight_factor_ = std::numeric_limits<double>::quiet_NaN();
  std::unique_ptr<race_distributer_t> enemy_races_;
  bool initial_population_pending_ = false;
  bool zako_reserved_ = false;
  std::int32_t mutant_reservation_ = 0;
  std::optional<std::vector<std::int32_t>> marked_cells_;
  std::optional<std::vector<std::int32_t>> special_cells_;
};

}  // namespace tobiro::battle
