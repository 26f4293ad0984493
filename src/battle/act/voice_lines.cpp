/*
 * Chooses the voice lines a unit speaks and places them on the action's cue track. Planning merges
 * one random candidate into the chosen lines, drops the overridden ones and gives each remaining
 * line a time point. Scheduling turns each point into a delay and pushes a speak command after the
 * shared wait for it. Subjects and pushed units go through the same path, but only subjects bring
 * candidates.
 */
#include "battle/act/voice_lines.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "battle/act/presentation_helpers.h"
#include "battle/act/tracks.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/stage/actor_speech.h"
#include "battle/stage/stage_interface.h"
#include "foundation/random.h"
#include "game_data/records/unit_records.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

// The first of each pair is dropped when both are chosen.
constexpr std::pair<std::int32_t, std::int32_t> kOverridden[] = {{33, 34}, {15, 16}, {15, 17}, {16, 17}};
constexpr std::int32_t kFirstMomentLines[] = {12, 13};
constexpr std::int32_t kLastMomentLines[] = {33, 34};
constexpr std::uint32_t kHasVoices = 1u << 21;
// The time point at which the motion ends.
constexpr std::int32_t kMotionEndPoint = 6;

void sort_unique(std::vector<std::int32_t>& ids)
{
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

bool contains(const std::vector<std::int32_t>& ids, std::int32_t id)
{
  // The binary search needs ascending ids, so the list must be sorted before the first call;
  // erasing elements later keeps it valid.
  return std::binary_search(ids.begin(), ids.end(), id);
}

}  // namespace

std::vector<voice_line_t> plan_voices(std::vector<std::int32_t> voices, std::vector<std::int32_t> candidates,
                                      std::uint8_t presentation_flags)
{
  sort_unique(candidates);
  // Sorting has left at most one 0, in front when no id is negative; it goes before the draw so
  // that it cannot be picked.
  if (!candidates.empty() && candidates.front() == 0) candidates.erase(candidates.begin());
  // With no candidates left nothing is drawn, which also keeps the remainder from dividing by
  // zero.
  if (!candidates.empty())
    voices.push_back(candidates[xorshift128_next() % static_cast<std::uint32_t>(candidates.size())]);
  // The pick was appended at the end, so the order is restored here, and a pick that was already
  // chosen merges with it.
  sort_unique(voices);
  // The pairs apply in turn to what is left: 15, 16 and 17 together lose 15 to 16, then 16 to 17,
  // and only 17 stays.
  for (const auto& [weaker, stronger] : kOverridden)
    if (contains(voices, weaker) && contains(voices, stronger)) std::erase(voices, weaker);

  std::vector<voice_line_t> lines;
  const auto speak_at = [&](const auto& ids, std::int32_t point) {
    for (const std::int32_t id : ids)
      if (contains(voices, id)) {
        lines.push_back({id, point});
        // A line placed here leaves the list, or the last loop would speak it a second time at the
        // motion's end.
        std::erase(voices, id);
      }
  };
  // Without its flag bit a special line stays in the list and waits for the motion's end. With
  // flags 3, the voices 12, 17 and 34 get the impact point, the motion's end and the last point.
  if (presentation_flags & 1) speak_at(kFirstMomentLines, kImpactPoint);
  if (presentation_flags & 2) speak_at(kLastMomentLines, kLastPoint);
  for (const std::int32_t id : voices) lines.push_back({id, kMotionEndPoint});
  return lines;
}

namespace {

void schedule_lines(bool disabled, const info::unitinf_t* record, std::int32_t record_id,
                    const std::vector<std::int32_t>& reactions, const std::vector<std::int32_t>& candidates,
                    Interface::interface_t& iface, action_waits_t& tracks, const timing_record_t& timing,
                    const action_t& action, double base)
{
  if (disabled || !record) return;
  if (!(unit_flag_word(record) & kHasVoices)) return;
  // The plan is made only past the checks above, so a silent unit draws no random number.
  for (const voice_line_t& line : plan_voices(reactions, candidates, action.presentation_flags)) {
    const double at = time_point(timing, line.point) + (line.point == kImpactPoint ? base : 0.0);
    wait_time_for(tracks.cue_waits, at)
        ->push(iface.speak_list({Interface::voice_candidate_t{record_id, 0, line.voice}}, {}));
  }
}

}  // namespace

void schedule_voices(const subject_t& participant, Interface::interface_t& iface, action_waits_t& tracks,
                     const timing_record_t& timing, const action_t& action, double base)
{
  schedule_lines(participant.disabled, participant.unit_record, participant.record_id, participant.reactions,
                 participant.voice_candidates, iface, tracks, timing, action, base);
}

void schedule_voices(const pileup_t& participant, Interface::interface_t& iface, action_waits_t& tracks,
                     const timing_record_t& timing, const action_t& action, double base)
{
  schedule_lines(participant.disabled, participant.record, participant.record_id, participant.reactions, {}, iface,
                 tracks, timing, action, base);
}

}  // namespace tobiro::battle::act
