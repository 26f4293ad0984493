// The presentation order of one skill use as plain records: the outcome
// word, one subject per unit the use touched, the user's own record and
// the sub-orders appended in turn. The actions write them; the stage reads
// them later and the recorder prints them. Nothing here runs a
// presentation.
#pragma once

#include <climits>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/logic/presentation_model.h"
#include "dungeon/grid.h"

namespace tobiro::info {
struct unitinf_t;
}
namespace tobiro::battle {
class lower_t;
}

namespace tobiro::battle::act {

// The HP change shown over a unit.
struct hp_change_t {
  double old_value = 0.0;
  double new_value = 0.0;
  double max_hp = 0.0;
  double delta = 0.0;
  bool pinched = false;
};

// One vital value's change over the whole use: the first value before,
// the last value after, the maximum and the sum of the deltas.
struct vital_group_t {
  std::int32_t before = INT_MIN;
  std::int32_t after = 0;
  std::int32_t maximum = 0;
  std::int32_t sum = 0;
};

struct vital_changes_t {
  vital_group_t mp;
  vital_group_t tp;
  vital_group_t dp;
};

// The marker shown when a unit is kept alive at 1 HP.
struct survival_marker_t {
  bool shown = false;
};

struct moved_area_t {
  h_rect_t<int> before{};
  h_rect_t<int> after{};
};

// What a unit took when it was shoved into another or against a wall: the
// values the presentation plays, fixed when the damage was dealt.
struct damage_record_t {
  std::int32_t unit_id = 0;
  std::int32_t record_id = 0;
  const info::unitinf_t* record = nullptr;
  std::uint32_t party_flags = 0;
  std::int32_t user_id = 0;
  std::int32_t timing = 0;
  h_rect_t<int> area{};
  double hp_before = 0.0;
  double hp_after = 0.0;
  double max_hp = 0.0;
  double change = 0.0;
  bool pinched = false;
  bool down = false;
  // 5 felled by its own side, 0 by the other side, -1 still standing.
  std::int32_t defeat_kind = -1;
  bool hit_first = false;
  bool stopped = false;
};

// One unit shoved along by a knockback: where it came from and went, its
// weight in the presentation (12 heavy, 0 else), the damage it dealt on
// (first) and took (second), and the next unit of the chain.
struct pileup_t {
  std::int32_t unit_id = 0;
  std::int32_t direction = -1;
  horizontal_t<int> origin{};
  h_rect_t<int> area{};
  std::int32_t weight = 0;
  std::unique_ptr<damage_record_t> first_damage;
  std::unique_ptr<damage_record_t> second_damage;
  std::unique_ptr<pileup_t> next;
  std::vector<std::int32_t> reactions;
};

// One unit the use touched.
struct subject_t {
  std::int32_t unit_id = 0;
  const info::unitinf_t* unit_record = nullptr;
  h_rect_t<int> area{};
  // 0 missed, 1 turned away by the engine, 2 hit, 3 hit and marked.
  std::int32_t state = 0;
  // -1 while the unit has not turned during the use.
  std::int32_t direction = -1;
  std::optional<hp_change_t> hp_change;
  std::int32_t down = 0;
  double support_value = std::numeric_limits<double>::quiet_NaN();
  std::unique_ptr<survival_marker_t> survival_marker;
  std::unique_ptr<vital_changes_t> vitals;
  // Presentation codes of conditions gained.
  std::vector<std::int32_t> codes;
  std::vector<std::int32_t> marks;
  bool no_effect = false;
  // Reaction codes the presentation plays on the unit (12 hurt, 15 fell to
  // a pinch, 16 and 17 fell, 33 and 34 TP running low and out, ...).
  std::vector<std::int32_t> reactions;
  // The hit killed outright.
  bool instant_death = false;
  // The attack was warded and turned back on its user.
  bool turned_back = false;
  // 1 when a unit that is knocked out instead of killed hurt itself.
  std::int32_t self_ko_mark = 0;
  // The use moved the unit to another place of the floor.
  bool warped = false;
  // Units moved during the use that are not its targets, by unit id.
  std::map<std::int32_t, moved_area_t> moved_units;
  // 1 a new valet, 2 a race already in the roster, 3 a valet released, 4
  // captured on its defeat; 0 nothing captured.
  std::int32_t capture_result = 0;
  bool released = false;

  // What the presentation reads of the unit, copied when the order is
  // built so that the unit's later state does not matter. `state` serves
  // as the unit's grade and `direction` as the way it is to be turned.
  std::int32_t record_id = 0;
  std::uint32_t unit_flags = 0;
  bool disabled = false;
  bool active = false;
  bool active_now = false;
  h_rect_t<int> area_end{};
  // NaN while the unit's presentation time is not set.
  double stamp = std::numeric_limits<double>::quiet_NaN();
  // Shows no reaction motion.
  bool closed = false;
  // A result stronger than its grade tells.
  bool special = false;
  // Kept out of the graded targets.
  bool ungraded = false;
  // The race or record id of a unit that answers for this one (a counter
  // or a support), and that unit when it stands on the stage.
  std::int32_t support = 0;
  std::int32_t support_unit = 0;
  // INT_MIN once the use hid the unit.
  std::int32_t hide_mark = 0;
  // A knockback: the damage the unit took against what stopped the chain
  // (or what it hit first), and the units it shoved along.
  std::unique_ptr<damage_record_t> knockback_damage;
  std::unique_ptr<pileup_t> pileup;
};

// The cells a moving unit passes, one area per step; the flag is the
// presentation's.
struct path_step_t {
  h_rect_t<int> area{};
  bool flag = false;
};
struct movement_record_t {
  std::vector<path_step_t> path;
};

// A sub-order appended to the use's order; `describe` is its one-line
// text for the log of orders.
struct suborder_t {
  virtual ~suborder_t() = default;
  virtual std::string describe() const = 0;
};

// A battle log line; the variant fixes how it is shown.
struct show_log_t final : suborder_t {
  show_log_t(std::int32_t v, std::u16string t) : variant(v), text(std::move(t)) {}
  std::string describe() const override;
  std::int32_t variant = 4;
  std::u16string text;
  bool shown = false;
};

// The condition icons of a unit.
struct actor_condition_so final : suborder_t {
  std::string describe() const override;
  std::int32_t unit_id = 0;
  std::vector<std::int32_t> passive32;
  std::vector<std::int32_t> conditions;
};

// A hold begins: the user holds on to the unit.
struct begin_hug_so final : suborder_t {
  std::string describe() const override;
  std::int32_t user_id = 0;
  std::int32_t holder_id = 0;
  bool flag = false;
};

// The actor of a unit that moved takes its new place.
struct refresh_actor_so final : suborder_t {
  std::string describe() const override;
  std::int32_t unit_id = 0;
};

// A unit's level changed: its state after the change.
struct show_levelup_so final : suborder_t {
  std::string describe() const override;
  std::uint32_t type_word = 0;
  std::int32_t unit_id = 0;
  h_rect_t<int> area{};
  std::int32_t level = 0;
  double hp = 0.0;
  double max_hp = 0.0;
  std::int32_t pinched = 0;
  std::int32_t value = -1;
  std::uint8_t flag = 1;
};

// A unit's HP gauge after its maximum changed.
struct show_hp_so final : suborder_t {
  std::string describe() const override;
  std::uint32_t type_word = 0;
  std::int32_t unit_id = 0;
  double hp = 0.0;
  double max_hp = 0.0;
  std::int32_t pinched = 0;
  std::uint8_t flag = 1;
};

// One object a use placed: its unit, the use's marker it refers to, its
// own counter and its cell.
struct placed_object_t {
  std::int32_t unit_id = 0;
  std::weak_ptr<int> marker;
  std::shared_ptr<int> counter;
  horizontal_t<int> cell{};
};
struct placed_objects_t {
  std::pair<float, float> user_centre{};
  std::vector<placed_object_t> objects;
};

// How a unit taking part in a use leaves the field.
struct participant_t {
  std::int32_t doa = 0;  // death_outcome_left: gone without an ordinary death
  std::int32_t dead_reason = 0;
};
inline constexpr std::int32_t death_outcome_left = INT32_MIN;

// A floor item a use put down, as the stage shows it landing or breaking.
struct item_entry_t {
  std::int32_t object_id = 0;
  std::int32_t mode_a = 0;
  std::int32_t mode_b = 0;
  std::weak_ptr<lower_t> floor_item;
  std::shared_ptr<int> counter;
  horizontal_t<int> cell{};
  std::int32_t break_kind = 0;  // 0 none, 1 the floor item is gone, 2 part of its stack broke
  std::optional<std::u16string> break_message;
};
// The items of one use, flying out from the origin.
struct drop_set_t {
  std::pair<float, float> origin{};
  std::vector<item_entry_t> entries;
};

class action_t : public busiable_t {
 public:
  // Plays the action into the run context.
  void run(context_t& context) override;

  // 0 nothing happened, 1 an effect was attempted, 2 an effect took hold,
  // 3 a target was marked (a critical hit).
  std::int32_t result = 0;
  std::vector<std::unique_ptr<subject_t>> subjects;
  // The user's own record, for what the use does to its user.
  subject_t user_subject;
  std::int32_t user_id = 0;
  h_rect_t<int> user_area{};
  h_rect_t<int> new_area{};
  h_rect_t<int> previous_area{};
  std::int32_t user_dir = -1;
  bool user_dir_set = false;
  // The user changed places during the use (its new area is new_area).
  bool user_moved = false;
  // Bit 0: reactions on damage; bit 2: a follow-up strike.
  std::uint32_t flags = 0;
  bool repel_mark = false;
  // Units whose attack was turned back on them, by unit id, with their
  // cell, in the order they were met.
  std::vector<std::pair<std::int32_t, horizontal_t<int>>> turned_back_dealers;
  // Units on which the use had no effect, by unit id, with their cell.
  std::map<std::int32_t, horizontal_t<int>> no_effect_units;
  // Cells a unit moving during the use may not enter.
  h_rect_t<int> focus{};
  // Where the presentation follows the user's steps; held by whoever
  // plays the use.
  std::weak_ptr<movement_record_t> movement;
  std::vector<std::unique_ptr<suborder_t>> suborders;
  // The cells the presentation turns to after a summon (a new unit's area).
  std::optional<h_rect_t<int>> focus_area;
  // Races of the units called during the use, in the order they came.
  std::unique_ptr<std::vector<std::int32_t>> called_races;
  // Objects the use placed on the floor, with the centre of the user's area
  // when the first was placed.
  std::unique_ptr<placed_objects_t> placed_objects;

  // The presentation's own inputs: the btMotion record, the voice partner,
  // the unit kinds to preload, where hit marks go, the action's group key
  // (actions of one group start together), then its tracks and time points.
  std::int32_t motion_id = 0;
  std::int32_t partner_record = 0;
  std::vector<std::int32_t> preload;
  bool marks_at_user = false;
  std::int32_t group = 0;
  tracks_t tracks;
  timing_t timing;
  // HP the use's absorbing effects gave the user.
  double absorbed = 0.0;
  // Made by the first item action that puts an item down.
  std::unique_ptr<drop_set_t> drop_set;
  // The cells the engine aimed the use at.
  std::vector<horizontal_t<int>> target_cells;
  // By unit id.
  std::map<std::int32_t, participant_t> participants;

  // Codes the presentation reads of the use as a whole (13 a field-wide
  // state came from the party's use, 14 the map could not be forgotten).
  std::vector<std::int32_t> outcome_codes;

  suborder_t& push_suborder(std::unique_ptr<suborder_t> suborder);
  template <std::int32_t Variant>
  show_log_t& push_show_log(std::u16string text)
  {
    return push_log(Variant, std::move(text));
  }
  // The subject of the unit id, null when the unit has none.
  subject_t* find_subject(std::int32_t unit_id);

 private:
  show_log_t& push_log(std::int32_t variant, std::u16string text);
};

// An effect played at a unit: `effect` from the effect table, or a
// one-shot effect (`singly`) from the one-shot table.
struct effect_so final : suborder_t {
  std::string describe() const override;
  std::int32_t object_id = 0;
  h_rect_t<int> area{};
  std::int32_t effect = 0;
  std::int32_t start_delay = 0;
};
struct singly_so final : suborder_t {
  std::string describe() const override;
  std::int32_t object_id = 0;
  h_rect_t<int> area{};
  std::int32_t singly = 0;
  std::int32_t start_delay = 0;
};

// The order as text, one line per record: the result, each subject with
// its outcome, then the sub-orders in turn.
std::vector<std::string> describe_order(const action_t& order);

}  // namespace tobiro::battle::act
