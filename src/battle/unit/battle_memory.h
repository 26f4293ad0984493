// A unit's battle memory: the plain log every unit keeps, the AI memory of
// computer-controlled units and the player-control memory. The turn code,
// the skill engine and the actions give most values their meaning; the
// records fix their types, initial values and which of them a backup keeps.
// Units share them with the unit that replaces them.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>

#include "game_data/records/skill_records.h"
#include "game_data/store/xorshift.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::logic {

using generator_t = Xorshift::xorshift_t<64>;

// An 8-byte entry of the AI memory's entry queue.
struct ai_queue_entry_t {
  std::int32_t a = 0;
  std::int32_t b = 0;
  friend bool operator==(const ai_queue_entry_t&, const ai_queue_entry_t&) = default;
};

// Three words of which the second tells whether the triple is set.
struct triple_t {
  std::int32_t first = -1;
  std::int32_t second = -1;
  std::int32_t third = -2;
  friend bool operator==(const triple_t&, const triple_t&) = default;
};

class log_t {
 public:
  log_t() = default;
  log_t(const log_t&) = delete;
  log_t& operator=(const log_t&) = delete;
  virtual ~log_t() = default;

  // A new turn of the unit begins.
  virtual void reset() { route_fresh = false; }

  bool route_fresh = false;
  // Set at every turn end of the unit; the lasting turn-end effects wait
  // for the second one.
  bool has_ended_turn = false;
  std::int32_t counter = 0;
  std::int32_t route_reset_turn = -1;
  std::int32_t route_reset_seen = -32768;
  std::deque<std::int32_t> queue;
  std::shared_ptr<generator_t> shared_rng;
  std::int32_t tri_value = 0;
};

class pc_t : public log_t {
 public:
  bool loading = false;
  // Kept alive with the player's stage actor once the unit is taken along.
  std::shared_ptr<void> held;
  bool pc_flag = false;
  // The known traps the player stood on when a warp took it away; not
  // saved.
  std::set<std::int32_t> trap_ids;
  std::int32_t pc_value = 0;
  // The player's last command: its flag byte, the effect record it used
  // (none for the record-less skill command, a step or a stay) and its
  // command id. The end of every enemy turn clears it.
  struct last_command_t {
    std::uint8_t flag = 0;
    const info::skillinf_t* record = nullptr;
    std::uint32_t id = 0;
  } last_command;
  // The sight range in cells while the player sees by distance; the stage's
  // distance view holds it weakly and ends when it is given up. Not saved.
  std::shared_ptr<std::uint32_t> scope_token;
  // Units shown to the player in its room whatever its sight; the next
  // look at the room takes them. Not saved.
  std::set<std::int32_t> forced_visible;
  // The doorway cell through which the player last left a room; -1 none.
  // Not saved.
  std::int32_t exit_doorway = -1;
};

// What an evasive step knows in one turn: the unit it reacts to, how
// likely it fires and whether it fired. The rules that build it decide
// when it fires (`check`) and whom it moves away from (`apply`: 1 this
// candidate, 0 nobody at all, -1 look further).
class step_data_t {
 public:
  virtual ~step_data_t() = default;
  virtual bool check(battle::unit_t& unit, battle::unit_t& target) = 0;
  virtual std::int32_t apply(battle::unit_t& unit, battle::unit_t& candidate) = 0;

  std::int32_t turn = -1;
  std::weak_ptr<battle::unit_t> reference;
  double chance = 0.0;
  bool active = false;
};

// One evasive step of the AI memory; its data is rebuilt on the first turn
// that needs it, and only while the unit has the step's passive.
struct evasive_step_t {
  bool needs_refresh = true;
  std::unique_ptr<step_data_t> data;
  std::int32_t stream = 0;
  std::int32_t passive_id = 0;
};

struct extra_state_t {
  generator_t generator;
  std::int32_t value = 0;
};

class ai_t : public log_t {
 public:
  void reset() override
  {
    route_fresh = false;
    busy = false;
    ai_flag6 = false;
  }

  bool loading = false;
  std::deque<std::int32_t> ai_queue;
  std::int32_t mark = -1;
  generator_t rng0;
  generator_t rng1;
  generator_t rng2;
  generator_t rng3;
  std::unique_ptr<generator_t> extra_rng;
  bool busy = false;
  bool ai_flag1 = false;
  bool ai_flag2 = false;
  bool ai_flag3 = false;
  bool ai_flag4 = false;
  bool ai_flag5 = false;
  bool ai_flag6 = false;
  bool ai_flag7 = false;
  std::int32_t ai_value1 = 0;
  std::int32_t ai_value2 = 0;
  std::int32_t ai_value3 = 0;
  std::int32_t ai_value4 = 0;
  std::int32_t ai_value5 = 0;
  std::int32_t ai_value6 = 0;
  // Hits taken from attacks.
  std::int32_t ai_value7 = 0;
  // Not saved: 0 while not knocked out, else how deep in a chain of
  // knock-outs by units of the other side.
  std::int32_t knockout_depth = 0;
  std::unique_ptr<extra_state_t> extra_state;
  std::int32_t ai_value8 = 0;
  std::int32_t ai_value9 = 0;
  std::int32_t ai_value10 = 0;
  std::uint32_t ai_value11 = 0;
  std::int32_t uses_a = 0;
  std::int32_t uses_b = 0;
  std::uint32_t ai_value12 = 0;
  std::uint32_t ai_value13 = 0;
  std::uint32_t ai_value14 = 0;
  bool ai_flag8 = false;
  std::deque<std::int32_t> ai_queue2;
  bool ids_valid = false;
  std::set<std::int32_t> ids;
  std::uint32_t ai_value15 = 0;
  // Whether the skill seals of chance entries roll (unflagged and flagged
  // units), and the outcome each sealed skill rolled; not saved.
  std::uint8_t roll_seals = 0;
  std::uint8_t roll_seals_flagged = 0;
  std::map<std::int32_t, bool> seal_rolls;
  evasive_step_t side_step{true, nullptr, 1, info::passive_side_step};
  evasive_step_t back_step{true, nullptr, 0, info::passive_back_step};
  std::int32_t ai_value16 = 0;
  triple_t target_a;
  triple_t target_b;
  std::int32_t ai_value17 = 0;

  // Set while the unit hides from the other side.
  bool hidden = false;
  // A valet stole from the unit.
  bool robbed = false;
  // Turns left in which the unit behaves as one that has just stolen.
  std::int32_t after_theft_turns = 0;
  std::deque<ai_queue_entry_t> turn_notes;
  // The doorway cells the unit last passed or was told of, newest first,
  // at most five. Not saved.
  std::deque<std::int32_t> trail;
};

// The AI memory of a new unit: its four generators from the unit's stream
// (the later ones 1, 2 and 3 steps on) and, for an allied unit, the
// dungeon's use counters less one.
std::shared_ptr<ai_t> make_ai_memory(const generator_t& unit_stream, std::uint32_t type_word);

}  // namespace tobiro::battle::logic
