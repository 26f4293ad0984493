// What a battle gives: the items of a treasure, the drops of defeated
// units (kotodama, youkon, youriki) and their pop-ups, the points gained,
// and the summon list the valets offer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "battle/system/reward_slots.h"
#include "dungeon/grid.h"

namespace tobiro::data {
struct deviltry_list_t;
}

namespace tobiro::battle {

struct battle_parts_t;
struct battle_streams_t;
class population_t;
class strata_t;
class system_t;
class unit_registry_t;
class unit_t;

// It asks the registry for the units, the stage, cockpit and turn code to
// show the drops, the item streams for the draws, the strata for the floor
// records the drops are read from, the population to lay the items, and
// the battle for its difficulty and the floor itself.
class rewards_t {
 public:
  rewards_t(system_t& hub, unit_registry_t& registry, battle_parts_t& parts, battle_streams_t& streams,
            strata_t& strata, population_t& population);

  // Offers the drop-table entries at the levelled floor's level to the
  // slots: items of kinds 2, 3, 4 and 6 that win their chance on `ritem`.
  void collect_reward_candidates(reward_slots_t& slots, bool exclude_marked, const std::array<std::int32_t, 3>& party);
  // The items of a treasure beside the cell (INT_MIN: in the first room);
  // the streams are put back, so the same call gives the same items. The
  // answer is the boss kotodama's rank, or minus its youkon.
  std::int32_t add_reward_items(horizontal_t<int> cell, std::int32_t dir, float bonus, std::int32_t race,
                                bool exclude_marked);
  std::int32_t kotodama_drop(std::int32_t race, bool boss);
  // 0 none, 1 a common enemy's, 2 a boss's.
  std::int32_t youkon_drop(bool boss, bool alternative);
  std::int32_t youkon_amount(std::int32_t kind);
  std::int32_t youriki_drop(std::int32_t race, const unit_t& unit, bool alternative);
  // Whether the defeated unit gives the boss youriki: a grouped boss race
  // gives it once, with the last of the group.
  bool youriki_boss_check(const unit_t& unit);
  void popup_kotodama(std::int32_t id, bool log, horizontal_t<int> cell);
  void popup_youkon(std::int32_t amount, bool log, horizontal_t<int> cell);
  // The object falls into place after what the stage plays now.
  void play_drop_presentation(std::int32_t object_id, double wait);

  // Points gained, scaled by the summon factor (when a summoned unit
  // lives), the floor stage's factor and the difficulty's; halves round up.
  std::int32_t scaled_points(std::int32_t amount, bool with_summon) const;
  // Whether the newest flagged unit still lives; dead or gone ones are
  // dropped on the way.
  bool pop_until_living();
  // The units flagged as they came (the boss-marked ones), oldest first.
  const std::vector<std::weak_ptr<unit_t>>& flagged_units() const { return flagged_units_; }
  void flag_unit(const std::shared_ptr<unit_t>& unit) { flagged_units_.push_back(unit); }

  // The summon list of the valets of the game data, made again when the
  // party changed since it was last made.
  const data::deviltry_list_t& refresh_item_count();
  // Logs the summons the valets newly offer.
  void announce_new_summons();

  // The drops the scripts still allow: kotodama, youkon and youriki
  // (indices 0, 2 and 4 from common enemies, 1, 3 and 5 from bosses).
  const std::array<bool, 6>& drops() const { return drops_; }
  void cancel_drop(std::size_t kind) { drops_[kind] = false; }
  // Set by every defeat that counts for the floor (not a boss's).
  bool defeat_mark() const { return defeat_mark_; }
  void mark_defeat() { defeat_mark_ = true; }
  // Ids the battle only carries through its backup.
  const std::set<std::int32_t>& lyki() const { return lyki_; }
  void note_lyki(std::int32_t id) { lyki_.insert(id); }
  // The race bases whose boss youriki the battle gave already.
  const std::set<std::int32_t>& lyriki() const { return lyriki_; }
  void note_lyriki(std::int32_t base) { lyriki_.insert(base); }

 private:
  system_t& hub;
  unit_registry_t& registry;
  battle_parts_t& parts;
  battle_streams_t& streams;
  strata_t& strata;
  population_t& population;
  // The summon list and the party change count it was made at.
  std::shared_ptr<const data::deviltry_list_t> summons;
  std::int32_t summons_generation;
  std::array<bool, 6> drops_{true, true, true, true, true, true};
  std::set<std::int32_t> lyki_;
  std::set<std::int32_t> lyriki_;
  bool defeat_mark_ = false;
  std::vector<std::weak_ptr<unit_t>> flagged_units_;
};

}  // namespace tobiro::battle
