/*
 * Carries out detector and jamming records against the floor's shared detection state and words
 * the detector's log line. Both actions do their work in before_compute, on the battle system and
 * not on the targets. They edit the skill source mask and the timed entries, then call recompute.
 * The detector also handles sight, traps and the log, and detector_check reads the same mask to
 * tell whether a use would add a bit.
 */
#include "battle/logic/actions/detection_actions.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/floor_detection.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

// This bit has no entry in bit_names; it selects one fixed line in place of a list of names.
constexpr std::uint32_t bit_own_text = 0x01;
constexpr std::uint32_t bit_traps = 0x08;
constexpr std::uint32_t bit_shadowed_by_traps = 0x10;
constexpr std::int32_t text_detected_all = 7;
constexpr std::int32_t text_detected = 292;
constexpr std::int32_t text_joining = 297;

// The bits with names, in the order the names are listed.
constexpr std::array<std::pair<std::uint32_t, std::int32_t>, 6> bit_names{
    {{0x02, 298}, {0x04, 299}, {0x10, 301}, {0x08, 300}, {0x20, 302}, {0x40, 303}}};

// Counts UTF-16 units, and the answer is a view into the argument, which must outlive it.
std::u16string_view cut(std::u16string_view text) { return text.substr(0, detection_text_limit); }

std::uint32_t record_bits(const info::skillinf_t& record) { return static_cast<std::uint32_t>(record.first_param); }

void reveal_traps(system_t& system, act::action_t& order)
{
  // Just the first trap revealed carries the sound, however many follow. A trap whose ext is
  // already false is passed over, so a second detector does not reveal it again.
  bool first = true;
  for (const auto& [cell, lower] : system.registry.lowers()) {
    auto* trap = dynamic_cast<ltrap_t*>(lower.get());
    if (!trap || !trap->ext) continue;
    trap->ext = false;
    auto ignite = std::make_unique<act::ignite_actor_t>();
    ignite->unit = trap->id;
    ignite->with_sound = first;
    first = false;
    order.push_suborder(std::move(ignite));
  }
}

}  // namespace

// One pass over the joining text, so a "%s" inside a name is copied as text and never filled. With
// "%s, %s", "A" and "B" the answer is "A, B"; a third "%s" would stay as it stands.
std::u16string join_detection_names(std::u16string_view joining, std::u16string_view first, std::u16string_view second)
{
  const std::array<std::u16string_view, 2> slots{cut(first), cut(second)};
  std::size_t used = 0;
  std::u16string out;
  for (std::size_t i = 0; i < joining.size(); ++i) {
    if (used < slots.size() && joining[i] == u'%' && i + 1 < joining.size() && joining[i + 1] == u's') {
      out += slots[used++];
      ++i;
    } else {
      out += joining[i];
    }
  }
  return std::u16string(cut(out));
}

std::u16string detection_names(std::uint32_t bits)
{
  // With both bits set just the name of 0x08 is listed: 0x18 gives text 300 alone, while 0x10 by
  // itself gives text 301.
  if ((bits & bit_traps) && (bits & bit_shadowed_by_traps)) bits &= ~bit_shadowed_by_traps;
  const std::u16string joining = bt_text_plain(text_joining).body;
  std::u16string names;
  for (const auto& [bit, text] : bit_names) {
    if (!(bits & bit)) continue;
    const std::u16string name = bt_text_plain(static_cast<std::uint32_t>(text)).body;
    if (name.empty()) continue;
    // Folds from the left: three names A, B, C with "%s, %s" first give "A, B", then "A, B, C". A
    // bit whose text is empty adds no separator.
    names = names.empty() ? std::u16string(cut(name)) : join_detection_names(joining, names, name);
  }
  return names;
}

bool detector_t::before_compute(targets_t&)
{
  const std::uint32_t bits = record_bits(*record);
  if (system) {
    detection_state_t& detection = system->strata.detection();
    const std::int32_t turns = record->int_params[0];
    // INT_MAX turns puts the bits in the skill mask, with no turn count; a lower value makes a
    // timed entry of its own. Both must be in place before recompute.
    if (turns < INT_MAX)
      detection.timed.push_back({turns, bits});
    else
      detection.source_masks[detection_state_t::skill_source] |= bits;
    detection.recompute();
    const std::int32_t sight = record->int_params[1];
    // INT_MIN means the record leaves sight alone. An unchanged sight is skipped too, so the
    // derived value is not reset and the user is not added to the moved units for nothing.
    if (sight != INT_MIN && sight != system->strata.floor_state().sight) {
      system->strata.floor_state_for_change().sight = sight;
      data::status_section_for_change().derived_value = 0;
      add_moved_unit(*user->unit);
    }
    if (bits & bit_traps) reveal_traps(*system, *order);
  }
  if (bits & bit_own_text) {
    order->push_show_log<4>(bt_text_plain(text_detected_all).body);
  } else if (const std::u16string names = detection_names(bits); !names.empty()) {
    bt_message_t message = bt_text_plain(text_detected);
    order->push_show_log<4>(bt_text_replace_tag(message, bt_tag_str, names.c_str(), nullptr).body);
  }
  return true;
}

bool jamming_t::before_compute(targets_t&)
{
  if (!system) return true;
  const std::uint32_t bits = record_bits(*record);
  detection_state_t& detection = system->strata.detection();
  detection.source_masks[detection_state_t::skill_source] &= ~bits;
  // An entry loses the jammed bits but keeps its turns: 0x0C jammed with 0x08 stays as 0x04. One
  // with no bits left is erased below.
  for (detection_entry_t& entry : detection.timed) entry.bits &= ~bits;
  std::erase_if(detection.timed, [](const detection_entry_t& entry) { return entry.bits == 0; });
  detection.recompute();
  return true;
}

std::int32_t detector_check(const unit::unit_t& actor, const unit::unit_t&, const info::skillinf_t& record,
                            std::int32_t)
{
  // Timed entries do not count here, so a bit held by one still answers 0. A record with 0x06
  // against mask 0x02 leaves 0x04 and answers 0; against 0x06 it answers 2. Without a system the
  // mask is 0.
  const std::uint32_t skill_mask =
      actor.system ? actor.system->strata.detection().source_masks[detection_state_t::skill_source] : 0;
  return (record_bits(record) & ~skill_mask) != 0 ? 0 : 2;
}

}  // namespace tobiro::battle::logic
