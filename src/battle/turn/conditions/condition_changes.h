// Working out what a change of a unit's conditions means for the
// presentation: its shown form and HP, a second body of the player's
// character, holds let go, sight and detection, passive icons and the log
// lines of ended conditions. The consequences that belong to the unit are
// applied here; everything to be shown goes to a callback record, which
// decides whether it becomes sub-orders of an action or orders of a list.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::battle::unit {
class unit_t;
class bogey_unit_t;
class enemy_unit_t;
}  // namespace tobiro::battle::unit

namespace tobiro::battle::act {

// What the footer under a unit shows after a change of form: a name (may
// be empty) or its HP gauge.
struct footer_value_t {
  std::u16string name;
  double hp = std::nan("");
  double max_hp = 0.0;
  bool pinched = false;
};

}  // namespace tobiro::battle::act

namespace tobiro::battle::turn {

// Condition ids this presentation reads.
inline constexpr std::int32_t condition_transformed = 0x24000011;
inline constexpr std::int32_t condition_large = 0x24000012;
inline constexpr std::int32_t condition_disguise = 0x24000019;
inline constexpr std::int32_t condition_release = 0x24000028;
inline constexpr std::int32_t condition_quieted = 0x2400002D;
inline constexpr std::int32_t condition_bogey = 0x24000032;
inline constexpr std::int32_t condition_small = 0x24000035;
inline constexpr std::int32_t condition_announced = 0x24000037;
inline constexpr std::int32_t quiet_transformed = 0x24800001;
inline constexpr std::int32_t quiet_large = 0x24800002;
inline constexpr std::int32_t quiet_small = 0x24800003;

// Side-word bits: the player, the three large forms, the transformed body
// following the unit's size, and a unit that always counts as large.
inline constexpr std::uint32_t side_player = 0x001;
inline constexpr std::uint32_t side_large_forms = 0x004 | 0x008 | 0x400;
inline constexpr std::uint32_t side_body_follows_size = 0x200;
inline constexpr std::uint32_t side_always_large = 0x800;
inline constexpr std::uint32_t side_friendly = 0x00FF;
inline constexpr std::uint32_t side_hostile = 0xFF00;

// The record's flag (byte 73, bit 0) by which every condition decides its
// passive icons, not only 0x24000004.
inline constexpr std::uint8_t record_icons_follow_all = 0x01;

// Passive icons switched by the condition flag bits 22 and 23.
inline constexpr std::int32_t passive_icon_a = 2;
inline constexpr std::int32_t passive_icon_b = 4;

// The auras a change shows (the detection state's, the large form's) and
// the fade of a replaced bogey's actor, alike in an action and in a list.
inline constexpr std::int32_t aura_detection = 2;
inline constexpr std::int32_t aura_large = 5;
inline constexpr double bogey_erase_fade = 0.5;

// Every member must be set: the presentation calls the ones its steps
// reach, each at most once except `passive` and `end_text`.
struct condition_callbacks_t {
  std::function<void(const std::u16string& text, std::int32_t timing, bool related)> end_text;
  std::function<void(std::int32_t shape, float large_scale, float small_scale, bool large_aura, bool quiet,
                     std::int32_t marker, const act::footer_value_t& footer)>
      form;
  std::function<void(bool on)> sight;
  std::function<void(unit::unit_t& held, bool released)> hug;
  std::function<void(bool on)> detect;
  // True when the unit left the battle, so the form and text steps are
  // skipped.
  std::function<bool()> release;
  std::function<void(std::shared_ptr<unit::bogey_unit_t>&& fresh, std::shared_ptr<void>&& holder,
                     std::shared_ptr<unit::bogey_unit_t>&& stale)>
      bogey;
  std::function<void(const std::u16string& text)> text;
  std::function<void(std::int32_t icon, bool on)> passive;
};

// `before` and `after` are sorted condition ids; `silent` names conditions
// whose end is not written to the log; `hug_variant` picks the end text of
// a hold; `alternate_text` picks the other line when the announced state
// ends.
void present_condition_changes(unit::unit_t& unit, const std::vector<std::int32_t>& before,
                               const std::vector<std::int32_t>& after, const std::set<std::int32_t>& silent,
                               std::uint8_t hug_variant, bool alternate_text, const condition_callbacks_t& callbacks);

struct end_text_t {
  std::u16string text;
  std::int32_t timing = 0;
  bool related = false;
};
// The log line of a condition that ended; empty for conditions without one.
end_text_t condition_end_text(const unit::unit_t& unit, std::int32_t id, std::uint8_t hug_variant);

// The passive icons to switch, (icon, on), at most two.
std::vector<std::pair<std::int32_t, bool>> passive_icon_changes(const unit::unit_t& unit,
                                                                const std::vector<std::int32_t>& before,
                                                                const std::vector<std::int32_t>& after);

struct actor_form_t {
  float small_scale = 1.0f;
  float large_scale = 1.0f;
  std::int32_t shape = 0;
};
actor_form_t actor_form_of(const unit::unit_t& unit, bool tiny, bool disguised);

struct disguise_t {
  std::u16string name;
  std::int32_t marker = 0;
  const info::unitinf_t* record = nullptr;
};
// The form the enemy's memory chose for it; no record when that form is
// not in the unit table.
disguise_t disguise_of(unit::enemy_unit_t& enemy);

// The grid number under the unit's area, -1 outside the floor.
std::int32_t unit_cell_index(const unit::unit_t& unit);

}  // namespace tobiro::battle::turn
