// One use of a skill or an item: what is used, where it comes from, how it
// is announced, and the snapshot of every unit taking part. The caller
// builds the use on its stack and the skill engine and its actions keep its
// address until the use ends.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/unit/unit_base.h"

namespace tobiro::data {
struct item_t;
}
namespace tobiro::battle::act {
struct suborder_t;
}

namespace tobiro::battle::logic {

// Called with an order's sub-orders once its actions have run.
using suborder_hook_t = std::function<void(std::vector<std::unique_ptr<act::suborder_t>>&)>;

class skill_use_t {
 public:
  // A use chosen by a unit: by the AI, a turn, the controller's queue or a
  // script.
  skill_use_t(const info::skillinf_t* record, std::int32_t value, std::weak_ptr<battle::unit_t> aimed,
              bool player_choice);
  // An item of the inventory at the index, used through its skill record.
  skill_use_t(std::int32_t inventory_index, const info::skillinf_t* record, std::int32_t value);
  // An item lying on the floor.
  skill_use_t(const std::shared_ptr<lower_t>& floor_object, const info::skillinf_t* record, std::int32_t value);
  // An item put on the floor and used at once: the use keeps its own copy of
  // the item, and the caller's keep-alive object lives as long as the use.
  skill_use_t(const std::shared_ptr<lower_t>& floor_object, const data::item_t& item, const info::skillinf_t* record,
              const info::skillinf_t* override_record, std::shared_ptr<void> keep_alive);
  skill_use_t(const skill_use_t&) = delete;
  skill_use_t& operator=(const skill_use_t&) = delete;
  ~skill_use_t();

  const info::skillinf_t* record = nullptr;
  const info::skillinf_t* override_record = nullptr;
  const info::skillinf_t* effect_record = nullptr;
  std::vector<std::unique_ptr<info::skillinf_t>> owned_records;
  std::int32_t item_id = 0;
  std::weak_ptr<lower_t> floor_item;
  std::int32_t inventory_index = INT_MIN;
  std::shared_ptr<data::item_t> item_copy;
  std::int32_t word_a = 0;
  std::int32_t cost_word = 0;
  bool player_choice = false;
  std::int32_t argument = 0;
  bool normal_presentation = true;
  bool started = false;
  std::int32_t word_b = 0;
  std::weak_ptr<battle::unit_t> aimed_target;
  std::shared_ptr<void> shared_slot;
  std::shared_ptr<void> keep_alive;
  std::int32_t value = 0;
  std::int32_t word_c = 0;
  std::int32_t word_d = 0;
  // Destroyed with the use, never called by it.
  std::function<void()> pending;
  // -1 no announcement line, 0 the engine's default, else that battle text.
  std::int32_t announcement = 0;
  // Announces with the plain line that names only the user.
  bool plain_announcement = false;
  // Not 0: the unit or race id that names the user in the use's lines.
  std::int32_t display_name_id = 0;
  // The unit record whose stats stand in for the attacker's in a follow-up.
  const info::unitinf_t* follow_up = nullptr;
  // Not 0 when the use runs on behalf of something else (a trap, an item
  // set off by another use); field-wide actions refuse such a use unless
  // the override is set.
  std::int32_t suppression_marker = 0;
  bool suppression_override = false;
  // Set when the use answers another one; such a use raises no reactions.
  std::shared_ptr<void> reaction_source;
  // Called with the order's sub-orders once the actions have run, so that
  // whoever started the use can add to what is shown of it.
  suborder_hook_t suborder_hook;

  // The record the engine applies: the effect record, else the override,
  // else the record.
  const info::skillinf_t* applied_record() const;
};

// A hit asks the turn procedures to split the struck unit: the records of
// the new units, the struck unit's share of its HP and the passive entry
// that asked.
struct split_request_t {
  std::vector<const info::unitinf_t*> records;
  double share = 0.0;
  const info::passiveinf_t* entry = nullptr;
};

// A hit asks the turn procedures to call these units to the struck one.
struct reinforcement_request_t {
  std::vector<const info::unitinf_t*> records;
  double factor = 1.0;
  std::int32_t word = 0;
};

// A unit taking part in a use, as it was when the use started, with the
// working values the engine and the actions fill in.
class combatant_t {
 public:
  // The unit must not be null.
  explicit combatant_t(std::shared_ptr<unit::unit_t> unit);
  combatant_t(const combatant_t&) = delete;
  combatant_t& operator=(const combatant_t&) = delete;
  ~combatant_t();

  // The unit's HP limited by the maximum recorded at the start.
  double cap_by_hp() const;
  // Sets the HP within the recorded maximum; a unit whose HP went above it
  // records its new maximum.
  void set_hp(double value);
  bool is_down() const;
  // The hit test kept the use from reaching the participant.
  bool marks_set() const;

  struct walk_t {
    std::int32_t distance = 0;
    bool planned = false;
    std::int32_t start_x = 0;
    std::int32_t start_y = 0;
    std::map<std::int32_t, horizontal_t<int>> positions;
  };

  std::shared_ptr<unit::unit_t> unit;
  double max_hp = 0.0;
  bool on_trap = false;
  std::int32_t memo_x = 0;
  std::int32_t memo_z = 0;
  bool memo_valid = false;
  std::unique_ptr<walk_t> values;
  unit::unit_t* unit_ptr = nullptr;
  std::int32_t kind_flagged = 0;
  std::int32_t kind_class = 0;
  unit::stats_t base_stats{};
  unit::stats_t stats{};
  unit::stats_t extra{};
  double amount = 0.0;
  std::unique_ptr<split_request_t> split_spawn;
  std::unique_ptr<reinforcement_request_t> reinforcements;
  const info::unitinf_t* transform_into = nullptr;
  std::uint8_t working_flag = 0;
  bool status_changed = false;
  bool repel_seen = false;
  bool repelled = false;
  bool evaded = false;
  std::int32_t cover_kind = 0;
  std::int32_t cover_unit = 0;
  std::int32_t cover_skill = 0;
  bool item_moved = false;
  bool money_moved = false;
  // The user asks the engine for one more step after this use.
  bool further_step = false;
  std::shared_ptr<void> follow_up_ref;
  std::vector<std::shared_ptr<const std::u16string>> pending_texts;
  std::shared_ptr<bool> log_shown;
  double support_value = 0.0;
  const info::skillinf_t* support_skill = nullptr;
  std::int32_t support_race = 0;
  bool affected = false;
  bool was_pinched = false;
  bool was_marked = false;
  bool hold_granted = false;
  bool marked_condition = false;
  std::int32_t lowest_bad_condition = 0;
  std::int32_t bad_condition_count = 0;
  // Set by other parts of the use: the participant is never warped.
  bool warp_blocked = false;
  // The side whose stream decides the participant's single-mode hits.
  std::int32_t side = 0;
  // 0 while not knocked out, else how deep in a chain of knock-outs.
  std::int32_t knockout_depth = 0;
};

// The kind class of a type word: 2 with bit 9, 1 with another of bits 8 to
// 15, else 0.
std::int32_t kind_class_of(std::uint32_t type_word);

}  // namespace tobiro::battle::logic
