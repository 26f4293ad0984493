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

#include "battle/logic/actions/suborder_visitor.h"
#include "battle/logic/flight_records.h"
#include "battle/logic/participants.h"
#include "battle/logic/presentation_model.h"
#include "dungeon/grid.h"
#include "game_data/records/skill_records.h"

namespace tobiro::info {
struct unitinf_t;
}
namespace tobiro::battle {
class lower_t;
}

namespace tobiro::Interface {
struct relocation_t;
struct warp_t;
}  // namespace tobiro::Interface

namespace tobiro::battle {
class system_t;
class unit_t;
}  // namespace tobiro::battle

namespace tobiro::battle::act {

// The HP change shown over a unit.
struct hp_change_t {
  double old_value = 0.0;
  double new_value = 0.0;
  double max_hp = 0.0;
  double delta = 0.0;
  bool pinched = false;
  // The footer's HP style.
  std::int32_t kind = 0;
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

class action_t;

// One unit the use touched.
struct subject_t {
  std::int32_t unit_id = 0;
  const info::unitinf_t* unit_record = nullptr;
  h_rect_t<int> area{};
  // 0 missed, 1 turned away by the engine, 2 hit, 3 hit and marked.
  std::int32_t state = 0;
  // -1 while the unit has not turned during the use.
  std::int32_t direction = -1;
  // The use touched the unit only on behalf of something else.
  bool forced_out = false;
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
  // Shows no reaction motion, no pop-up when nothing else shows and no cry.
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

  // What the unit's flight met: its result record and the first unit it
  // pushes along; set once its reaction has played.
  std::unique_ptr<result_t> result;
  std::shared_ptr<pileup_t> pileup;
  bool reacted = false;
  bool has_record() const { return result != nullptr; }
  // A second amount shown after the HP change (above 0 to show).
  double extra = 0.0;
  // Lines the rules proposed, of which the presentation speaks one.
  std::vector<std::int32_t> voice_candidates;
  // The voice of the target's cry: another record's when `record_id` is
  // not 0, and the other cry when `other_cry` is set.
  struct secondary_t {
    std::int32_t record_id = 0;
    bool other_cry = false;
  };
  secondary_t secondary;
  // Adds one HP change of the use: the first change keeps the HP before
  // the whole use, later ones move the HP after and add to the sum.
  void add_hp_change(double change, std::int32_t kind, double before, double after, double max);
  // A knockback: the damage the unit took against what stopped the chain
  // (or what it hit first); the units it shoved along are its pile-up.
  std::unique_ptr<damage_record_t> knockback_damage;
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
// text for the log of orders. The presentation plays it through `accept`:
// a kind with no overload of its own comes as a plain sub-order, which
// shows nothing.
struct suborder_t {
  virtual ~suborder_t() = default;
  virtual std::string describe() const = 0;
  virtual void accept(suborder_visitor_t& visitor) { visitor.visit(*this); }
};

// A sub-order the presentation makes for itself: it places its own
// commands at time points of its action and gives the last command it
// pushed, empty when it shows nothing on the stage.
struct played_suborder_t : suborder_t {
  virtual std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                                  timing_record_t& timing) = 0;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
};

// A battle log line; the variant fixes how it is shown.
struct show_log_t final : suborder_t {
  show_log_t(std::int32_t v, std::u16string t) : variant(v), text(std::move(t)) {}
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::int32_t variant = 4;
  std::u16string text;
  bool shown = false;
  // The action serial when the line was made: the lines of one action
  // share it.
  std::uint64_t serial = 0;
};

// The condition icons of a unit, when the effect reaches the targets;
// earlier (the motion's end) when `early`, at the action's end when `last`.
struct actor_condition_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::int32_t unit = 0;
  std::vector<std::int32_t> passive32;
  std::vector<std::int32_t> conditions;
  bool early = false;
  bool last = false;
};

// A hold begins: the user holds on to the unit.
struct begin_hug_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::int32_t user_id = 0;
  std::int32_t holder_id = 0;
  bool flag = false;
};

// The actor of a unit that moved takes its new place.
struct refresh_actor_so final : suborder_t {
  std::string describe() const override;
  std::int32_t unit_id = 0;
};

// A unit's level changed: its state after the change, in its gauge and
// footer at the action's end.
struct show_levelup_t final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  // The unit's side word: the player's gauge or a valet's.
  std::uint32_t side = 0;
  std::int32_t unit = 0;
  h_rect_t<int> area{};
  std::int32_t level = 0;
  double hp_value = 0.0;
  double hp_max = 0.0;
  // Whether the unit is pinched, as the footer's HP command takes it.
  std::int32_t footer_kind = 0;
  // The level-up effect shows only when levels were gained.
  std::int32_t levels_gained = 0;
  std::uint8_t with_sound = 1;
};

// A unit's HP gauge after its maximum changed: the cockpit's gauge of the
// player or of a valet by the type word's bits 0 and 1, and the footer; at
// the action's end, or at its start when `at_start`.
struct show_hp_t final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  // The unit's side word: the player's gauge or a valet's.
  std::uint32_t side = 0;
  std::int32_t unit = 0;
  double hp_value = 0.0;
  double hp_max = 0.0;
  // Whether the unit is pinched, as the footer's HP command takes it.
  std::int32_t footer_kind = 0;
  std::uint8_t flag = 1;
  bool at_start = false;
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

// How a unit taking part in a use leaves the field, and whether it is
// hidden while the use plays.
struct participant_t {
  std::int32_t doa = 0;  // death_outcome_left: gone without an ordinary death
  std::int32_t dead_reason = 0;
  // 3 once the use sent the unit away.
  std::int32_t display_mode = 0;
  // The unit is hidden when the action plays; `marked_fixed` once a later
  // hide or show has decided it for good.
  bool marked = false;
  bool marked_fixed = false;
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

// A unit the action defeated or captured, as its presentation tells it.
struct fallen_entry_t {
  // The subject the entry was made from; null for the user and for a unit
  // met only as a pile-up.
  const subject_t* participant = nullptr;
  std::int32_t unit = 0;
  std::int32_t record_id = 0;
  const info::unitinf_t* record = nullptr;
  h_rect_t<int> area{};
  std::uint32_t source_word = 0;
  std::int32_t doa = 0;
  std::int32_t dead_reason = 0;
  std::int32_t capture = 0;
  bool linked = false;
  // The unit that brought the fall about; 0 stands for the action's user.
  std::int32_t culprit = 0;
};

class action_t : public busiable_t {
 public:
  void accept(order_visitor_t& visitor) override { visitor.visit(*this); }

  // 0 nothing happened, 1 an effect was attempted, 2 an effect took hold,
  // 3 a target was marked (a critical hit).
  std::int32_t result = 0;
  std::vector<std::unique_ptr<subject_t>> subjects;
  // Ids of the items the use used up; made by the first item it uses up.
  std::shared_ptr<std::vector<std::int32_t>> consumed_items;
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
  // Bits 0 and 1 speak the first-moment and last-moment lines at their
  // moments; 0x20, 0x40 and 0x80 spread the HP pop-ups over the whole,
  // half or a quarter of the effect's lead-in.
  std::uint8_t presentation_flags = 0;
  // Bit 0: the HP pop-ups show where the units stood before the use.
  std::uint8_t rect_flags = 0;
  // Non-zero when the user is of the player's side; targets of the same
  // side do not cry out unless `override_flag` is set.
  std::uint8_t side = 0;
  bool override_flag = false;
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
  action_waits_t tracks;
  timing_record_t timing;
  // What the later timed parts read: the area the action aims at (the
  // user's area unless the rules set one), the kind of the record that
  // gives the action a follow-up motion (none without one), the cells
  // handed to effects, the race that answers a support, the units carried
  // along when the user moves (with their end areas) and the valets that
  // flash. A participant's riders are its moved units.
  std::optional<h_rect_t<int>> target_area;
  std::optional<std::int32_t> follow_kind;
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;
  std::int32_t supporter_race = 0;
  std::map<std::int32_t, h_rect_t<int>> carried;
  std::vector<std::int32_t> valets;
  // HP the use's absorbing effects gave the user.
  double absorbed = 0.0;
  // Made by the first item action that puts an item down.
  std::unique_ptr<drop_set_t> drop_set;
  // By unit id.
  std::map<std::int32_t, participant_t> participants;

  // Codes the presentation reads of the use as a whole (13 a field-wide
  // state came from the party's use, 14 the map could not be forgotten).
  std::vector<std::int32_t> outcome_codes;

  // Appends; a null sub-order is ignored (and null is returned).
  suborder_t* push_suborder(std::unique_ptr<suborder_t> suborder);
  template <std::int32_t Variant>
  show_log_t& push_show_log(std::u16string text)
  {
    return push_log(Variant, std::move(text));
  }
  // The subject of the unit id, null when the unit has none.
  subject_t* find_subject(std::int32_t unit_id);

  // The record as the rules start it for one use: the regard taken from
  // the player unit, the serial, the effect record, the use's words, the
  // warp and the living units.
  action_t() = default;
  action_t(const battle::unit_t& user, std::int32_t use_value, bool use_flag,
           std::shared_ptr<const Interface::relocation_t> warp_source, const std::uint8_t* mode,
           const info::skillinf_t* skill, std::int32_t use_tag);
  // Inserts before the sub-orders already collected; a null one is ignored.
  void push_suborder_front(std::unique_ptr<suborder_t> suborder);

  battle::system_t* system = nullptr;
  // The unit and rectangle the presentation regards by default: the player
  // unit's, or 0 and INT_MIN everywhere without one.
  std::int32_t regard_unit = 0;
  h_rect_t<int> regard_rect{INT_MIN, INT_MIN, INT_MIN, INT_MIN};
  // The rectangle the run regards first; null stands for `regard_rect`.
  const h_rect_t<int>* regard_area = nullptr;
  std::uint64_t serial = 0;
  info::skillinf_t skill{};
  std::int32_t use_tag = 0;
  // Bit 1 is read by the run: a skill use sets bits 0 and 2, a special
  // command bits 0 and 1.
  std::uint8_t mode = 0;
  std::int32_t use_value = 0;
  bool use_flag = false;
  // The units alive when the action began, when its effect record asks.
  std::vector<std::int32_t> living;
  std::shared_ptr<Interface::warp_t> warp;
  std::int32_t used_id = 0;
  // The presentation lasts at least this many seconds.
  double min_length = 0.0;
  std::uint8_t flag_a = 0;
  // 0 when the player may not see the action (the regard rule).
  std::uint8_t shown = 1;
  std::uint8_t flag_b = 0;
  std::int32_t run_serial = 0;

  // Filled by the presentation: the subjects that were missed, those shown
  // on behalf of another record and the units that fell, plus the stamp
  // of the build (never 0 once built).
  std::vector<subject_t*> missed;
  std::vector<subject_t*> secondary_subjects;
  std::vector<fallen_entry_t> fallen;
  std::uint32_t stamp = 0;
  // 0: the camera work of an approach only ends the regard.
  std::uint8_t regard_settle = 1;
  // Seconds the stage stays busy after the action's end.
  double hold_extra = 0.0;
  // Units the use throws, scatters or shows with pop-up pictures.
  std::unique_ptr<flight_t> flight;
  std::unique_ptr<scatter_t> flight_b;
  std::unique_ptr<extra_presentation_t> extra_presentation;
  // The floor item the use threw, when it landed whole.
  std::unique_ptr<item_throw_t> item_throw;

 private:
  show_log_t& push_log(std::int32_t variant, std::u16string text);
};

// An effect played at a unit: `effect` from the effect table, or a
// one-shot effect (`singly`) from the one-shot table. Both start at the
// impact plus their delay, or at the action's last point when `late`.
struct effect_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::int32_t object_id = 0;
  h_rect_t<int> area{};
  std::int32_t effect = 0;
  double start_delay = 0.0;
  bool late = false;
  // The rest of the placement handed to the effect spawner with `area`.
  std::int32_t source_race = 0;
  std::uint32_t source_flags = 0;
  std::int32_t facing = 0;
};
struct singly_so : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::int32_t object_id = 0;
  h_rect_t<int> area{};
  std::int32_t singly = 0;
  double start_delay = 0.0;
  bool late = false;
  // Where the effect goes; `area` when not given.
  std::optional<h_rect_t<int>> target_area;
};

// The order as text, one line per record: the result, each subject with
// its outcome, then the sub-orders in turn.
std::vector<std::string> describe_order(const action_t& order);

}  // namespace tobiro::battle::act
