// The battle system: the one object that holds a battle from its creation
// by a script to its release. It is the core of the Battle process, owns the
// floor and its seed, every unit and floor object, the turn counters, the
// seeded streams of the floor, the floor conditions, and reaches the stage,
// cockpit, turn code and controller through their interfaces.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "battle/system/battle_parts.h"
#include "battle/system/battle_random.h"
#include "battle/system/command_queues.h"
#include "battle/system/distributer.h"
#include "battle/system/floor_detection.h"
#include "battle/system/floor_stage.h"
#include "battle/system/reward_slots.h"
#include "battle/system/summon_list.h"
#include "battle/system/unit_chain.h"
#include "battle/system/unit_map.h"
#include "dungeon/stratum.h"
#include "game_data/store/item_rolls.h"
#include "runtime/core.h"
#include "runtime/three_d.h"

class tdx_value_t;
class tdx_writer_t;

namespace tobiro::info {
struct difficultyinf_t;
struct floorinf_t;
}  // namespace tobiro::info

namespace tobiro::data {
struct deviltry_list_t;
struct item_t;
}  // namespace tobiro::data

namespace tobiro::battle {

class litem_t;

// The turn block, in saved order: e0 and e1 start at 1, e2 and e3 true, e4
// the turn counter, e7 the turn the floor was entered at.
struct turn_block_t {
  std::uint32_t e0 = 1;
  std::uint32_t e1 = 1;
  bool e2 = true;
  bool e3 = true;
  std::uint32_t e4 = 0;
  std::uint32_t e5 = 0;
  std::uint32_t e6 = 0;
  std::uint32_t e7 = 0;
};

struct condition_record_t {
  std::int32_t a = 1;
  float b = 1.0f;
  std::int32_t c = 0;
};

struct conditions_t {
  std::int32_t mask = 0;
  std::int32_t word1 = 0;  // from the difficulty
  std::int32_t word2 = 0;
  std::int32_t word3 = 0;
  std::int32_t word4 = 0;
  std::vector<std::pair<std::int32_t, std::uint32_t>> extra;
  bool flag = false;
  std::optional<condition_record_t> alert;
  std::optional<condition_record_t> anacoustic;
  std::optional<std::int32_t> loss;
  std::optional<std::pair<float, float>> dkfh;
  std::optional<std::int32_t> stw;
  // While time stands still, the token of the stage's inverted screen; the
  // screen turns back when it is dropped.
  std::shared_ptr<const void> stw_token;
  std::int32_t level = 0;
  std::int32_t value = 0;

  void update_mask();
};

struct floor_state_t {
  std::uint32_t word = 0;  // integer entry 6
  std::int32_t floor_id = 0;
  std::int32_t level = 0;
  std::int32_t terrain_kind = 0;
  const info::floorinf_t* record = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  // What the units read of the floor: the flag word of its record (bit 10
  // adds condition 0x2400001E to the player's passive-32 values), its sight
  // setting and whether its appended passives apply.
  std::uint32_t record_flags = 0;
  std::int32_t sight = 0;
  bool append_switch = false;

  std::uint32_t kind() const { return (word >> 16) & 0xFF; }
};

// Where the loaded floor came from: 1 generated from a room record, 2 one
// room of a fixed size.
struct stratum_source_t {
  std::int32_t type = 0;
  std::int32_t ver = 0;
  std::int32_t rank = 0;
  std::int16_t x = 0;
  std::int16_t z = 0;
  std::string name;
};

// What the trap-code scan found: mode 4 once a deciding trap was taken.
struct trap_scan_t {
  std::int32_t mode = -1;
  std::int32_t code = 0;
  std::shared_ptr<lower_t> trap;
};

class system_t : public core::has_3d_t, public core::stepping::core_t {
 public:
  system_t(const std::shared_ptr<system_t>& self, bool flag, bool mp_raised);
  ~system_t() override;

  void restart() override;

  // Registry (the unit map owns the units; the chain knows their order).
  void register_unit(const std::shared_ptr<unit_t>& unit) { chain.register_unit(unit); }
  void register_and_renumber(const std::shared_ptr<unit_t>& unit) { chain.register_and_renumber(unit); }
  std::shared_ptr<unit_t> player_unit();
  std::int32_t player_unit_id();
  bool unit_exists(std::int32_t second_id, bool require_alive);
  std::shared_ptr<unit_t> find_unit(std::int32_t second_id, bool require_alive);
  chain_key_t unit_order_key(const unit_t& unit) const;
  // Whether the player has passive 152 and passive 153, looked at again
  // when the party's passives changed or a player unit was placed since.
  std::array<bool, 2> player_passive_flags();
  // Adds a floor object of a record that is not an item; empty for items.
  // With a preceding command (the token its holders release once it has
  // played), the object's actor fades in after it. Once the battle has
  // begun, a parallel actor joins the stage at once instead of after the
  // running chains.
  std::shared_ptr<lower_t> add_lower(const info::unitinf_t& record, horizontal_t<int> cell, std::int32_t trap_parameter,
                                     std::int32_t hide, const std::shared_ptr<const void>& preceding = nullptr,
                                     bool parallel = false);
  void append_lower(std::int32_t cell, std::shared_ptr<lower_t> lower);
  // Adds an enemy on the cell at the level (INT_MIN: the floor's; level mode
  // 1 adds the difficulty's offset). `called` and `substitute` choose its
  // kind; a substitute may be replaced by the unit its passives name. A
  // sequential caller queues the actor itself.
  std::shared_ptr<unit_t> add_enemy(const info::unitinf_t& record, horizontal_t<int> cell, std::int32_t dir,
                                    std::int32_t level_mode, std::int32_t level, bool called, bool substitute,
                                    bool sequential);
  // Lays the held item on the cell; a drop the party knows of is appraised.
  std::shared_ptr<litem_t> add_item(const info::unitinf_t& record, horizontal_t<int> cell, std::int32_t drop_mode,
                                    data::item_t item);
  // Staging. A unit's or floor object's actor joins the stage followed by
  // its entry: in order with the set-up while the battle prepares (mode
  // 0), later (mode 2) after every running chain, or at once beside them
  // when asked to run in parallel.
  void show_unit(unit_t& unit) { show_unit_after(unit, false); }
  void show_unit_after(unit_t& unit, bool parallel);
  void show_lower(lower_t& object) { show_lower_after(object, false); }
  void show_lower_after(lower_t& object, bool parallel);
  std::int32_t staging_mode() const { return preparation_token ? 0 : 2; }
  // What follows a unit's actor onto the stage: a valet's panel (not in
  // mode 2), its condition icons, its aura, its gauge and its pictures;
  // an enemy's entry changes what the player sees.
  void present_unit_entry(unit_t& unit, std::int32_t mode);
  // A floor object's name under its actor; it changes what the player
  // sees.
  void present_lower_entry(lower_t& object, std::int32_t mode);
  // Only once the battle has begun (mode 2) and with a player unit.
  void refresh_visibility(std::int32_t mode);

  // Cells of the units whose record marks them, sorted; built on first use.
  const std::vector<std::int32_t>& marked_unit_cells();
  // Whether a floor object of record 1015 or 1016 lies in the half-open
  // rectangle.
  bool rect_has_special_lower(const h_rect_t<int>& rect);
  // The traps of record type 2 that decide the floor's way out.
  trap_scan_t scan_trap_codes(trap_scan_t input = {});

  // Stage warnings at the current turn.
  void advance_floor_stage(bool quiet);
  void reset_floor_optionals();
  // The party's status as it enters the floor: the cockpit's values, the
  // party's speech and, when MP was raised, the raise shown.
  void show_party_status(const unit_t& player);
  // The valet gauges from the party's status, unless the game mode keeps
  // them.
  void refresh_valet_gauge(const unit_t& player);
  // The first run's opening and the controller.
  void begin_run();
  // Drops the preparation token (the controller's preparation step).
  void drop_preparation_token() { preparation_token.reset(); }
  // The dungeon's stage rank, asked of the scripts once.
  std::int32_t stage_rank();

  // Placement. Candidate cells for objects put at random: open cells (or
  // only room cells, or only corridor cells) away from every doorway, the
  // excluded rectangle, the player's room when asked and, with a margin,
  // the player; empty when fewer than 10 remain. Callers take cells from
  // the back: free cells in random order, then cells under units.
  std::vector<std::int32_t> placement_cells(std::int32_t margin, bool exclude_player_room, bool corridors_only,
                                            bool rooms_only, const std::optional<h_rect_t<int>>& excluded = {});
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
  // Removes every leader-marked unit but the kept one, and their actors;
  // entries whose unit is gone go too.
  void drop_other_leaders(const unit_t& kept);
  // After the party stands: the entry passives, and the stored conditions
  // of units no longer on the floor are cleared.
  void finish_party_entry();
  // On the first entry of a floor that integer entry 22 marks (above 0),
  // the entering unit gains the conditions of the entry skill and the mark
  // becomes -1, so a later entry gains none.
  void apply_entry_passives(unit_t& unit, bool entry);

  // The floor events. The sense word is the difficulty's, copied into the
  // dungeon section as the floor starts: it reveals the map and marks
  // traps, items and enemies.
  std::uint32_t floor_sense_word() const;
  void sense_floor();
  // On a floor's arrival the player's item-growth passives grow the held
  // stacks of their source item and may turn one into the target item;
  // true when an item turned.
  bool age_held_items();
  // What follows once the floor script reports the floor ready, and once a
  // saved battle stands again: the held items age, then the floor is
  // sensed.
  void on_initialized_floor();
  // The MP gauge after a script changed the party's MP.
  void show_mp();

  // Points gained, scaled by the summon factor (when a summoned unit
  // lives), the floor stage's factor and the difficulty's; halves round up.
  std::int32_t scaled_points(std::int32_t amount, bool with_summon) const;
  // Whether the newest flagged unit still lives; dead or gone ones are
  // dropped on the way.
  bool pop_until_living();
  // The camera turns to the player over the seconds; false without a
  // player unit.
  bool look_player(float seconds);
  // The camera turns to the living bosses (all_bosses not 0) or to the
  // player, the offset moving or replacing the target; angles in radians.
  // False when bosses were asked for and none lives.
  bool look_boss(std::int32_t all_bosses, world_point offset, float angle_a, float angle_b, float distance,
                 float view_angle, float zoom, float seconds);

  // Floors.
  bool load_stratum(bool flag);
  bool load_raw_stratum(std::int32_t mode, std::int32_t rank, const std::string& name, std::int32_t ver, bool flag);
  bool load_fixed_stratum(std::int32_t w, std::int32_t h, const std::string& name, std::int32_t ver, bool flag);
  bool load_stratum_map(const std::string& name, std::int32_t ver, bool flag);
  race_distributer_t& race_distributer();
  const stratum::implement_t* floor() const { return floor_holder.floor.get(); }

  // Floors that placements, rewards and enemies are taken from: the
  // current floor shifted by the difficulty's offsets, chosen once a floor.
  const info::floorinf_t* leveled_floor_info();
  const info::floorinf_t* placement_floor_info();
  const info::floorinf_t* reward_floor_info();
  const info::floorinf_t* enemy_floor_info();
  // The first floor record at the offset, or stepping back toward the
  // current floor, within the current floor's thousand; else the current.
  const info::floorinf_t* near_floor_info(std::int32_t offset) const;
  // Offers the drop-table entries at the levelled floor's level to the
  // slots: items of kinds 2, 3, 4 and 6 that win their chance on `ritem`.
  void collect_reward_candidates(reward_slots_t& slots, bool exclude_marked, const std::array<std::int32_t, 3>& party);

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

  // Stops, traps and items of a new floor. Each answers whether something
  // was placed.
  bool add_initial_stops();
  bool add_stops(const std::int8_t (&counts)[2], bool corridor_pass, bool room_pass, bool with_fixed,
                 std::int32_t difficulty_offset);
  // Floor objects spread over the room cells: rate percent of them, the
  // ids taken in turn, each id as often as its whole weight.
  bool add_special_stops(const std::map<std::int32_t, double>& weights, double rate);
  bool add_initial_traps(bool largest, bool exclude_pits);
  // Traps of the floor's tables; with a preceding command each placed
  // trap fades in after it (add_lower).
  std::int32_t add_traps(const info::floorinf_t* record, std::int32_t count, bool exclude_pits, bool with_fixed,
                         bool filtered, const std::shared_ptr<const void>& preceding = nullptr);
  bool add_initial_items(bool largest);
  // A unit or floor object of the record at the position (INT_MIN: drawn);
  // its id, or 0.
  std::int32_t add_any_unit(std::int32_t id, horizontal_t<int> pos, std::int32_t dir, std::int32_t value_a,
                            std::int32_t value_b);

  // Rewards. The items of a treasure beside the cell (INT_MIN: in the
  // first room); the streams are put back, so the same call gives the same
  // items. The answer is the boss kotodama's rank, or minus its youkon.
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
  // The summon list of the valets of the game data, made again when the
  // party changed since it was last made.
  const data::deviltry_list_t& refresh_item_count();
  // Logs the summons the valets newly offer.
  void announce_new_summons();
  // The object falls into place after what the stage plays now.
  void play_drop_presentation(std::int32_t object_id, double wait);

  // The backup.
  bool write_backup(tdx_writer_t& root);
  void restore_backup(const tdx_value_t& root);

  // The active player: false when the switch is not possible now. The
  // mode goes to the new player unit's placement (modes 0 and 2 greet).
  bool set_active_player(std::int32_t id, std::int32_t mode, bool force);

  // What the rest of the battle asks of the controller; false without one.
  bool has_player_unit();
  bool is_waiting_for_player();
  bool has_walk();
  // Adds the unit to the units whose visibility is evaluated again when
  // the player's turn opens, or takes it out.
  void watch_visibility(const std::shared_ptr<unit_t>& unit, bool add);
  // Empties the watch and hands back its live units in the order they came.
  std::vector<std::shared_ptr<unit_t>> take_visibility_watch();

  const info::difficultyinf_t* difficulty = nullptr;
  floor_seed_t seeds{};
  conditions_t conditions;
  stratum::stratum_holder floor_holder;
  std::int32_t id_counter = 1;
  battle_parts_t parts;
  std::optional<stratum_source_t> stratum;
  std::weak_ptr<unit_t> player;
  bool initial_population_pending = false;
  unit_chain_t chain;
  floor_state_t floor_state;
  std::uint32_t floor_condition = 0;
  std::weak_ptr<controller_t> controller;
  Xorshift::xorshift_t<64> rlocate;
  Xorshift::xorshift_t<64> rtrap;
  Xorshift::xorshift_t<64> reloc;
  std::unique_ptr<race_distributer_t> enemy_races;
  std::shared_ptr<int> preparation_token = std::make_shared<int>(0);
  std::shared_ptr<int> run_token = std::make_shared<int>(0);
  bool show_party_status_flag;
  bool mp_raised;
  floor_stage_t stage;
  std::int32_t stage_turn = 0;
  std::set<std::int32_t> lyki;
  std::set<std::int32_t> lyriki;
  bool run_started = false;
  // The levelled, placement, reward and enemy floors, chosen once a floor.
  std::array<std::optional<const info::floorinf_t*>, 4> floor_optionals;
  // Scales the weight of stop 1014 by the races that count for it; NaN
  // until first needed.
  double stop_weight_factor = std::numeric_limits<double>::quiet_NaN();
  // The summon list and the party change count it was made at.
  std::shared_ptr<const data::deviltry_list_t> summons;
  std::int32_t summons_generation = party_change_count() - 1;
  indexed_unit_map_t units{this};
  // Counts up on every removal of units from the battle (0 is skipped when
  // it wraps), so that a walk can tell the units changed under it.
  std::int32_t unit_generation = 0;
  // Set by every defeat that counts for the floor (not a boss's).
  bool defeat_mark = false;
  // The hunger gathered since the party last lost a hunger point.
  std::int32_t hunger = 0;
  // The party's TP at the player's last turn end; TP that rose since
  // then restarts the hunger.
  std::int32_t tp_at_turn_end = 2147483647;
  // The next turn at which the player's trap-laying passive lays traps;
  // 0 while not armed.
  std::int32_t trap_turn = 0;
  std::vector<std::pair<std::int32_t, std::shared_ptr<lower_t>>> lowers;
  std::int32_t lower_serial = 0;
  // ritem and racqs 0 to 2 are the item rolls' streams; racqs 3 keeps its
  // high word here and its low word is the appraisal stream.
  data::item_roll_streams_t rolls;
  Xorshift::xorshift_t<64> ritem;
  std::uint32_t racqs3_high = 0;
  Xorshift::xorshift_t<64> rbomb;
  turn_block_t turn;
  std::int32_t entry_cell = -1;
  std::int32_t win_event = 0;
  std::int32_t general_c = 0;
  bool zako_reserved = false;
  std::int32_t mutant_reservation = 0;
  bool general_flag_b = false;
  bool initialize_flag;
  std::unique_ptr<std::deque<std::int32_t>> hi_list;
  // Units kept at 1 HP by a knock-out in place of death, for the turn
  // procedures; made on first need.
  std::unique_ptr<std::deque<std::int32_t>> knocked_out_units;
  // Drops allowed: kotodama, youkon, youriki, each from common enemies and
  // from bosses.
  std::array<bool, 6> drops{true, true, true, true, true, true};
  bool finish_asap = false;
  bool save_disabled = false;
  bool first_turn = true;
  std::int32_t stage_rank_value = 0;
  std::vector<std::weak_ptr<unit_t>> flagged_units;
  // Held by a look at a boss while its zoom lasts; the next look at the
  // player lets it go. The flag asks that look to ease back.
  std::shared_ptr<int> look_token;
  bool look_flag = false;
  std::optional<std::vector<std::int32_t>> marked_cells;
  std::optional<std::vector<std::int32_t>> special_cells;
  std::shared_ptr<unit_t> bogey;
  // First sightings of enemies: those seen before and out of view now,
  // those to greet with an exclamation, and what holds the greeting.
  std::set<std::int32_t> out_of_view;
  std::set<std::int32_t> exclaim;
  std::weak_ptr<int> exclamation_holder;
  // The last greeting: its unit record and its time on the precise clock.
  // The party-passive generation the player's two flags were taken at; 0
  // (never a generation) asks for them again.
  std::uint32_t passive_cache_counter = 0;
  std::array<bool, 2> player_sight_passives{};
  std::int32_t greeting_record = 0;
  double greeting_time = -1.0e300;
  // What the map shows of the floor.
  detection_state_t detection;
  // The battle waits while any of these tokens lives.
  std::vector<std::weak_ptr<int>> holds;
  // The units to evaluate again when the player's turn opens, in the order
  // they were added; one entry per unit.
  std::vector<std::pair<const unit_t*, std::weak_ptr<unit_t>>> visibility_watch;
  // The uses still to come, drained by the controller.
  use_queues_t use_queues;
  // The heroine a use switched away from, to switch back to (0 none).
  std::int32_t switch_back_player = 0;

 private:
  void announce_stage(std::int32_t index, bool quiet);
  void refill_floor_state();
  void retain_resources();
};

// The battle of the Battle process; null while none runs.
system_t* running_system();

// The kotodama of a race's base and a rank: 0 for race or rank 0.
std::int32_t kotodama_id(std::int32_t race, std::int32_t rank);
// The valets counted for the summons: the grouped races (byte 74 bit 3)
// once for each group of ten ids, kept in the set.
std::int32_t count_valet_entries(std::span<const std::int32_t> ids, std::set<std::int32_t>& groups);

// The streams as the backup writes them: racqs 0 to 3.
std::array<std::uint64_t, 4> racqs_values(const system_t& system);
void set_racqs_value(system_t& system, std::size_t index, std::uint64_t value);

}  // namespace tobiro::battle
