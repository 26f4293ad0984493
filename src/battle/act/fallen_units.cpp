/*
 * Gathers the units an action felled or captured and lays their end on the stage's tracks.
 * collect_fallen fills action.fallen from the subjects, then their pile-up chains, then the user;
 * present_fallen_units has to come after it, as it returns at once on an empty list. It gives the
 * entries their log lines, falls and deaths, with the log lines chained through two moving points
 * so that they follow one another. hold_after_action does not read that list: it adds waits for
 * misses, extra holds and warps.
 */
#include "battle/act/fallen_units.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>

#include "battle/act/death_orders.h"
#include "battle/act/presentation_helpers.h"
#include "battle/act/tracks.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_speech.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "foundation/log.h"
#include "game_data/bt_config.h"
#include "game_data/text/bt_text.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr std::int32_t kFallMotion = 7;
constexpr std::int32_t kFriendlyFellText = 0x6E;
constexpr std::int32_t kUnnamedDefeatText = 146;
constexpr std::int32_t kDefeatedByText = 249;
constexpr std::int32_t kDefeatedText = 111;
constexpr std::int32_t kFellText = 112;
constexpr std::int32_t kSpecialRecord = 0x3F3;
constexpr std::int32_t kSpecialSoundText = 0x13A;
constexpr std::int32_t kSpecialEffect = 45;
constexpr double kSpecialEffectDelay = 0.1;
constexpr std::int32_t kVictoryVoice = 2;
constexpr std::uint32_t kWaitForFallBit = 1u << 18;
constexpr std::uint32_t kShortFallBit = 1u << 13;
constexpr std::uint32_t kNoLogBit = 1u << 14;
constexpr std::uint32_t kUnnamedBit = 1u << 17;
constexpr std::uint32_t kHasVoicesBit = 1u << 21;
constexpr std::uint32_t kPlayerSide = 1;
// The passes in present_fallen_units split on bit 0 alone, while the text and colour choices test
// this entire byte. A word of 0x02 thus goes through the second pass but still gets the friendly
// text.
constexpr std::uint32_t kSideByte = 0xFF;
constexpr std::uint32_t kFoeByte = 0xFF00;
constexpr std::uint32_t kSideBit10 = 1u << 10;
constexpr double kMissedHoldTail = 0.1;
constexpr double kWarpHoldLead = 0.5;

const participant_t* outcome_of(const action_t& action, std::int32_t unit)
{
  const auto found = action.participants.find(unit);
  return found == action.participants.end() ? nullptr : &found->second;
}

h_rect_t<int> user_area_after(const action_t& action) { return action.user_moved ? action.new_area : action.user_area; }

}  // namespace

// A unit without an outcome gets doa and dead_reason 0, so a captured unit can be listed without
// having died. The entry keeps a raw pointer to the subject, which must outlive it.
fallen_entry_t participant_summary(const subject_t& subject, const action_t& action, bool linked)
{
  const participant_t* outcome = outcome_of(action, subject.unit_id);
  fallen_entry_t entry;
  entry.participant = &subject;
  entry.unit = subject.unit_id;
  entry.record_id = subject.record_id;
  entry.record = subject.unit_record;
  entry.area = subject.area_end;
  entry.source_word = subject.unit_flags;
  entry.doa = outcome ? outcome->doa : 0;
  entry.dead_reason = outcome ? outcome->dead_reason : 0;
  entry.capture = subject.capture_result;
  entry.linked = linked || subject.pileup != nullptr;
  return entry;
}

// The set remembers ids across calls, so a unit hit in several chains is collected once, from the
// first chain that reaches it. Null is ignored.
void collect_link_once(std::set<std::int32_t>& ids, const pileup_t* pileup, std::vector<const pileup_t*>& collected)
{
  if (pileup && ids.insert(pileup->id).second) collected.push_back(pileup);
}

namespace {

// Unlike participant_summary, this leaves participant unset, which special_unit checks before it
// places its effect.
fallen_entry_t entry_of(const pileup_t& pileup, const participant_t& outcome)
{
  fallen_entry_t entry;
  entry.unit = pileup.id;
  entry.record_id = pileup.record_id;
  entry.record = pileup.record;
  entry.area = pileup.area_end;
  entry.source_word = pileup.flags;
  entry.doa = outcome.doa;
  entry.dead_reason = outcome.dead_reason;
  entry.linked = true;
  return entry;
}

// The culprit's record id and side word: the action's user unless a
// subject is named.
std::pair<std::int32_t, std::uint32_t> culprit_of(const fallen_entry_t& entry, const action_t& action)
{
  if (entry.culprit != 0)
    for (const auto& subject : action.subjects)
      if (subject && subject->unit_id == entry.culprit) return {subject->record_id, subject->unit_flags};
  // Also reached when the named culprit is not among the subjects.
  return {action.user_subject.record_id, action.user_subject.unit_flags};
}

std::u16string log_text(const fallen_entry_t& entry, const action_t& action)
{
  if (entry.source_word & kSideByte) {
    bt_message_t message = bt_text_plain(kFriendlyFellText);
    return bt_message_put_unit_coloured(message, static_cast<std::uint32_t>(entry.record_id), bt_colour_party).body;
  }
  return defeat_text(entry, action);
}

// Chains the log line after the point, which moves to it.
void log_after(Interface::interface_t& iface, tail_t& point, const action_t& action, const fallen_entry_t& entry)
{
  point = point->push(Interface::hud_command::log(iface, action.serial, log_text(entry, action)));
}

void special_unit(Interface::interface_t& iface, const tail_t& point, const fallen_entry_t& entry)
{
  const std::u16string sound(bt_text_view(0, kSpecialSoundText));
  if (!is_plain_sound_name(sound))
    debug_log("fallen unit: the sound name of text 0x13A is not a plain name; no sound");
  else
    point->push(iface.play_se(sound, data::bt_config_float_or(data::config_special_volume, 1.0f)));
  // Entries made from a pile-up have no participant and get the sound alone. The effect takes the
  // subject's area, not the end area the entry carries, and starts 0.1 after the point, while the
  // sound starts right at it.
  if (entry.participant) {
    const h_rect_t<int>& area = entry.participant->area;
    point->push(iface.make_wait_time(kSpecialEffectDelay))
        ->push(Interface::play_singly(iface, kSpecialEffect, area, entry.unit, area));
  }
}

void append(driver::stopper_t& stopper, const std::shared_ptr<driver::node_t>& node) { stopper.before.push_back(node); }

}  // namespace

// Refuses an empty name and anything that could read as a path: "a/b", "c:x" and "a..b" fail,
// "a.b" passes.
bool is_plain_sound_name(const std::u16string& name)
{
  return !name.empty() && name.find_first_of(u"/\\:") == std::u16string::npos &&
         name.find(u"..") == std::u16string::npos;
}

// Appends without clearing, so it should run once per action. Say A is a subject that ran into B
// and C, B is a subject too, and all three fell: A and B come from the subjects, B marked as
// linked, and the pile-up pass then skips B as listed and adds C.
void collect_fallen(action_t& action)
{
  std::set<std::int32_t> listed;
  std::set<std::int32_t> linked_units;
  std::vector<const pileup_t*> linked;
  const participant_t* user_outcome = outcome_of(action, action.user_id);
  // Listed up front so that the pile-up pass leaves a fallen user to the last block, which builds
  // its entry differently.
  if (user_outcome && user_outcome->doa != 0) listed.insert(action.user_id);
  for (const auto& subject : action.subjects) {
    if (!subject) continue;
    for (const pileup_t* pileup = subject->pileup.get(); pileup; pileup = pileup->pileup.get())
      collect_link_once(linked_units, pileup, linked);
  }
  for (const auto& subject : action.subjects) {
    if (!subject) continue;
    const participant_t* outcome = outcome_of(action, subject->unit_id);
    // A positive capture result lists the subject even when it has no outcome or a doa of 0.
    if ((!outcome || outcome->doa == 0) && subject->capture_result <= 0) continue;
    action.fallen.push_back(participant_summary(*subject, action, linked_units.contains(subject->unit_id)));
    listed.insert(subject->unit_id);
  }
  for (const pileup_t* pileup : linked) {
    const participant_t* outcome = outcome_of(action, pileup->id);
    if (!outcome || outcome->doa == 0 || !listed.insert(pileup->id).second) continue;
    action.fallen.push_back(entry_of(*pileup, *outcome));
  }
  if (user_outcome && user_outcome->doa != 0) {
    // The summary is built from the user's subject, then corrected: the outcome comes from
    // user_id, the area is the one after any move, and clearing linked and capture puts the user's
    // log line on the t6 chain.
    fallen_entry_t entry = participant_summary(action.user_subject, action, false);
    entry.unit = action.user_id;
    entry.doa = user_outcome->doa;
    entry.dead_reason = user_outcome->dead_reason;
    entry.area = user_area_after(action);
    entry.linked = false;
    entry.capture = 0;
    action.fallen.push_back(entry);
  }
}

std::u16string defeat_text(const fallen_entry_t& entry, const action_t& action)
{
  const std::uint32_t record = static_cast<std::uint32_t>(entry.record_id);
  if (unit_flag_word(entry.record) & kUnnamedBit) {
    bt_message_t message = bt_text_plain(kUnnamedDefeatText);
    return bt_message_put_unit_coloured(message, record, bt_colour_unit).body;
  }
  // A dead_reason of 2 gives text 249, which names the culprit; 3 and above give 111, and 0 or 1
  // give 112.
  const std::int32_t id = entry.dead_reason == 2 ? kDefeatedByText : entry.dead_reason > 2 ? kDefeatedText : kFellText;
  bt_message_t message = bt_text_plain(static_cast<std::uint32_t>(id));
  bt_message_put_unit_coloured(message, record, bt_colour_unit);
  if (id == kDefeatedByText) {
    const auto [culprit, culprit_side] = culprit_of(entry, action);
    bt_message_put_col(message, (culprit_side & kSideByte) ? bt_colour_party : bt_colour_unit);
    bt_message_t name;
    // The culprit's name is resolved in a message of its own, because the main message's unit tag
    // already went to the fallen unit; the result then fills the string tag.
    name.body = u"<unit>";
    bt_message_put_unit_coloured(name, static_cast<std::uint32_t>(culprit), nullptr);
    bt_text_replace_tag(message, bt_tag_str, name.body.c_str(), nullptr);
  }
  return message.body;
}

void present_fallen_units(Interface::interface_t& iface, action_waits_t& tracks, const timing_record_t& timing,
                          action_t& action)
{
  if (action.fallen.empty()) return;
  tail_t log_a = wait_time_for(tracks.cue_waits, timing.t6);
  tail_t log_b = wait_time_for(tracks.cue_waits, timing.t8);
  // Party falls share one chain, each after the hold of the one before. It starts at the latest of
  // the three times: with t3 1.0, t6 1.4 and t8 1.2, at 1.4.
  tail_t fall = wait_time_for(tracks.main_waits, std::max({timing.t3, timing.t6, timing.t8}));
  for (const fallen_entry_t& entry : action.fallen) {
    if (!(entry.source_word & kPlayerSide)) continue;
    auto token = std::make_shared<int>(0);
    log_after(iface, entry.linked ? log_b : log_a, action, entry);
    fall = fall->push(iface.motion(entry.unit, kFallMotion, token, nullptr, false))
               ->push(Interface::hold(iface, entry.unit, token));
  }
  bool victory_voice = false;
  for (const fallen_entry_t& entry : action.fallen) {
    if (entry.source_word & kPlayerSide) continue;
    if (entry.doa == 1 && (entry.source_word & kFoeByte)) victory_voice = true;
    auto token = std::make_shared<int>(0);
    tail_t point = log_a;
    bool skip_log = false;
    const std::uint32_t flags = unit_flag_word(entry.record);
    if (entry.capture != 0) {
      // A captured unit gets no log line here and leaves the log chain for its own wait at t6.
      point = wait_time_for(tracks.main_waits, timing.t6);
    } else if (entry.doa == death_outcome_left) {
      skip_log = true;
    } else {
      // Copied before log_after moves log_a, so the special unit's sound and effect run beside an
      // unlinked entry's log line instead of after it.
      const tail_t before_log = log_a;
      if (!(flags & kNoLogBit)) log_after(iface, entry.linked ? log_b : log_a, action, entry);
      point = log_a;
      if (entry.record_id == kSpecialRecord) special_unit(iface, before_log, entry);
    }
    fallen_death_t death;
    death.unit = entry.unit;
    death.record_id = entry.record_id;
    death.area = entry.area;
    death.player_side = (entry.source_word & kSideByte) != 0;
    death.side_bit10 = (entry.source_word & kSideBit10) != 0;
    death.skip_log = skip_log;
    death.capture = entry.capture;
    // A capture overrides the unit's own flag: no waiting for the motion.
    death.wait_motion = (flags & kWaitForFallBit) && entry.capture == 0;
    death.short_wait = (flags & kShortFallBit) != 0;
    present_fallen(iface, point, death, std::move(token));
  }
  const subject_t& user = action.user_subject;
  // Spoken once at t8, however many foes set the flag.
  if (victory_voice && (user.unit_flags & kPlayerSide) && (unit_flag_word(user.unit_record) & kHasVoicesBit))
    wait_time_for(tracks.cue_waits, timing.t8)
        ->push(iface.speak_list({Interface::voice_candidate_t{user.record_id, 0, kVictoryVoice}}, {}));
}

void hold_after_action(Interface::interface_t& iface, action_waits_t& tracks, const timing_record_t& timing,
                       const action_t& action, context_t& context)
{
  // Needed only when the misses end after t8: with t2 2.0 and t8 1.5 the missed units' waits and a
  // callback at t2 join link_a, which is created on first use and otherwise extended.
  if (!action.missed.empty() && timing.t2 > timing.t8) {
    auto token = std::make_shared<int>(0);
    if (!context.link_a) context.link_a = std::make_shared<driver::stopper_t>();
    for (const subject_t* subject : action.missed)
      append(*context.link_a, tracks.main_waits.base->push(iface.unit_wait(subject->unit_id, token)));
    append(*context.link_a, wait_time_for(tracks.main_waits, timing.t2)->push(iface.callback(std::move(token))));
  }
  if (action.hold_extra > 0.0) {
    auto token = std::make_shared<int>(0);
    // The node on the main track holds the token weakly, and the callback takes over the strong
    // reference. With t8 1.5 and hold_extra 0.5, that callback sits at 2.0 on the cue track.
    tracks.main_waits.base->push(std::make_shared<Interface::odd_t>(iface.impl, std::weak_ptr<const void>(token)));
    wait_time_for(tracks.cue_waits, timing.t8 + action.hold_extra)->push(iface.callback(std::move(token)));
  }
  if (action.warp) {
    auto token = std::make_shared<int>(0);
    iface.first_driver()->push(iface.wait_watch(std::weak_ptr<const void>(token)));
    // The later of the two times wins: t2 1.0 and t8 2.0 give max(1.1, 1.5) = 1.5, while t2 1.8
    // gives 1.9.
    wait_time_for(tracks.cue_waits, std::max(timing.t2 + kMissedHoldTail, timing.t8 - kWarpHoldLead))
        ->push(iface.callback(std::move(token)));
  }
}

}  // namespace tobiro::battle::act
