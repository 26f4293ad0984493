// The party on the battle's floor: the player unit, the valets lined up
// behind it and the bogey, the switch of the active player, and the
// party's status as the cockpit shows it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "dungeon/grid.h"

namespace tobiro::battle {

struct battle_parts_t;
struct battle_streams_t;
class lifecycle_t;
class staging_t;
class system_t;
class unit_registry_t;
class unit_t;

// It asks the registry its units join, the stage, cockpit and turn code
// that show them, the staging that brings them on, the placement stream
// and the run's controller; the battle itself goes to the unit makers and
// the player's panels, and knows the floor.
class party_t {
 public:
  // A battle that shows the party's status as the party enters says so;
  // MP raised as it began is shown then.
  party_t(system_t& hub, unit_registry_t& registry, battle_parts_t& parts, staging_t& staging,
          const battle_streams_t& streams, const lifecycle_t& lifecycle, bool show_party_status, bool mp_raised)
      : hub(hub),
        registry(registry),
        parts(parts),
        staging(staging),
        streams(streams),
        lifecycle(lifecycle),
        show_party_status_flag_(show_party_status),
        mp_raised_(mp_raised)
  {
  }

  // The party on a built floor: the player unit, the active valets lined
  // up behind it and the bogey. A position coordinate of INT_MIN is unset
  // (the centre of a room drawn from the placement stream), a direction of
  // -1 faces south.
  struct party_placement_t {
    bool success = false;
    std::set<std::int32_t> first_pass;   // valets of the valet section
    std::set<std::int32_t> second_pass;  // active valets outside it
  };
  party_placement_t set_player(std::int32_t id, horizontal_t<int> pos, std::int32_t dir);
  // Replaces the player unit by one of the character; greets in modes 0
  // and 2. Null without a record or a unit.
  std::shared_ptr<unit_t> place_player_unit(std::int32_t id, horizontal_t<int> pos, std::int32_t dir,
                                            std::int32_t mode);
  // A valet of the race beside the anchor (the player's cell when unset);
  // null when it stands already, or has no record or no free cell. The
  // entry flag goes into its roster place.
  std::shared_ptr<unit_t> place_valet(std::int32_t race, std::int32_t value, bool keep_direction,
                                      horizontal_t<int> anchor, bool entry_flag = false);
  // The bogey of the record beside the player, unless one stands already;
  // its figure fades in over the seconds. The partner heroine a use calls
  // comes on the field this way too.
  void make_bogey(std::int32_t record_id, double fade_seconds = 0.0);
  // The bogey on the field (null without one); taking it leaves none.
  const std::shared_ptr<unit_t>& bogey() const { return bogey_; }
  void set_bogey(std::shared_ptr<unit_t> bogey) { bogey_ = std::move(bogey); }
  std::shared_ptr<unit_t> take_bogey() { return std::exchange(bogey_, nullptr); }
  // Removes every leader-marked unit but the kept one, and their actors;
  // entries whose unit is gone go too.
  void drop_other_leaders(const unit_t& kept);
  // After the party stands: the entry passives of every unit, and the
  // stored conditions of units no longer on the floor are cleared.
  void finish_party_entry();
  // The entry passives of the player and then of every unit of the chain,
  // each as an entry.
  void apply_entry_passives_to_all();
  // A unit with conditions makes its passives again and shows its aura
  // when that changed them. On the first entry of a floor that integer
  // entry 22 marks (above 0), the entering unit gains the conditions of
  // the entry skill and the mark becomes -1, so a later entry gains none.
  void apply_entry_passives(unit_t& unit, bool entry);

  // The active player: false when the switch is not possible now. The
  // mode goes to the new player unit's placement (modes 0 and 2 greet).
  bool set_active_player(std::int32_t id, std::int32_t mode, bool force);
  // The heroine a use switched away from, to switch back to (0 none).
  std::int32_t switch_back_player() const { return switch_back_player_; }
  void set_switch_back_player(std::int32_t id) { switch_back_player_ = id; }

  // The party's status as it enters the floor: the cockpit's values, the
  // party's speech and, when MP was raised, the raise shown.
  void show_party_status(const unit_t& player);
  // The valet gauges from the party's status, unless the game mode keeps
  // them.
  void refresh_valet_gauge(const unit_t& player);
  // The MP gauge after a script changed the party's MP.
  void show_mp();
  // Whether the party's status is still to be shown; true once, as the
  // showing is taken.
  bool show_party_status_flag() const { return show_party_status_flag_; }
  bool take_party_status_showing() { return std::exchange(show_party_status_flag_, false); }
  // Whether MP was raised as the battle began and the raise is still to be
  // shown.
  bool mp_raised() const { return mp_raised_; }
  void set_mp_raised(bool raised) { mp_raised_ = raised; }
  // The cell the player unit entered the floor on (-1 off the floor).
  std::int32_t entry_cell() const { return entry_cell_; }
  void set_entry_cell(std::int32_t cell) { entry_cell_ = cell; }
  // Whether the player has passive 152 and passive 153, looked at again
  // when the party's passives changed or a player unit was placed since.
  std::array<bool, 2> player_passive_flags();
  // The hunger gathered since the party last lost a hunger point.
  std::int32_t hunger() const { return hunger_; }
  void set_hunger(std::int32_t hunger) { hunger_ = hunger; }
  // The party's TP at the player's last turn end; TP that rose since then
  // restarts the hunger.
  std::int32_t tp_at_turn_end() const { return tp_at_turn_end_; }
  void set_tp_at_turn_end(std::int32_t tp) { tp_at_turn_end_ = tp; }
  // The next turn at which the player's trap-laying passive lays traps; 0
  // while not armed.
  std::int32_t trap_turn() const { return trap_turn_; }
  void set_trap_turn(std::int32_t turn) { trap_turn_ = turn; }

 private:
  system_t& hub;
  unit_registry_t& registry;
  battle_parts_t& parts;
  staging_t& staging;
  const battle_streams_t& streams;
  const lifecycle_t& lifecycle;
  // The last greeting: its unit record and its time on the precise clock.
  std::int32_t greeting_record = 0;
  double greeting_time = -1.0e300;
  bool show_party_status_flag_;
  bool mp_raised_;
  std::int32_t entry_cell_ = -1;
  // The party-passive generation the player's two flags were taken at; 0
  // (never a generation) asks for them again.
  std::uint32_t passive_cache_counter_ = 0;
  std::array<bool, 2> player_sight_passives_{};
  std::int32_t hunger_ = 0;
  std::int32_t tp_at_turn_end_ = 2147483647;
  std::int32_t trap_turn_ = 0;
  std::shared_ptr<unit_t> bogey_;
  std::int32_t switch_back_player_ = 0;
};

}  // namespace tobiro::battle
