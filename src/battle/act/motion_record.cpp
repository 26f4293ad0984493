/*
 * Places the timed parts of a motion record on an action's timeline in two passes. Declaring hands
 * each part its time and may push the action's end out; playing applies the parts behind waits on
 * both tracks. Both passes choose the optional part maps through the same helpers, from the
 * action's result, its listed targets and whether its user moved. Times are worked out afresh from
 * the timing record in each pass, so a time point changed in between moves the parts that hang on
 * it.
 */
#include "battle/act/motion_record.h"

#include <algorithm>

#include "battle/act/target_lists.h"
#include "battle/act/tracks.h"
#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

namespace {

// The time point an anchor bit names; no bit names the running end.
double point_of(const timing_record_t& timing, std::uint32_t bit)
{
  switch (bit) {
    case 0x100:
      return 0.0;
    case 0x200:
      return timing.t0;
    case 0x400:
      return timing.t1;
    case 0x800:
      return timing.t6;
    case 0x1000:
      return timing.t2;
    default:
      return timing.t3;
  }
}

// The map the action's grade picks: graded, else unlisted while nobody
// answers for a target, else listed.
const part_map_t& graded_map(const motion_t& record, action_t& action)
{
  if (action.result >= 2) return record.parts_if_graded;
  return listed_targets(action).empty() ? record.parts_if_unlisted : record.parts_if_listed;
}

const part_map_t& moved_map(const motion_t& record, const action_t& action)
{
  return user_moved(action) ? record.parts_if_moved : record.parts_if_still;
}

void play_part_map(const part_map_t& map, action_waits_t& tracks, context_t& ctx, action_t& action,
                   timing_record_t& timing, const motion_t& record, bool follow_up)
{
  // Parts at time 0 start straight from the track bases, and so do parts at a negative time,
  // though these still get the negative time passed to them.
  double current = 0.0;
  start_nodes_t starts{tracks.main_waits.base, tracks.cue_waits.base};
  for (const auto& [anchor, offsets] : map) {
    for (const auto& [offset, parts] : offsets) {
      if (parts.empty()) continue;
      const double t = anchor_time(timing, anchor, offset);
      // The map is ordered by anchor and then offset, so times may step back from one anchor to
      // the next. The test only lets neighbours at the same time share their wait nodes.
      if (t != current) {
        current = t;
        if (t > 0.0)
          starts = {wait_time_for(tracks.main_waits, t), wait_time_for(tracks.cue_waits, t)};
        else
          starts = {tracks.main_waits.base, tracks.cue_waits.base};
      }
      for (const auto& part : parts) part->apply(starts, ctx, action, current, timing, record, follow_up);
    }
  }
}

}  // namespace

std::uint32_t next_anchor(std::uint32_t bits, std::uint32_t excluded)
{
  for (std::uint32_t bit = excluded << 1; bit <= 0x1000; bit <<= 1)
    if (bits & bit) return bit;
  return 0;
}

// With one anchor bit the offset is added: 0x200 with t0 = 0.5 and offset 0.25 gives 0.75. With
// two, the lower bit's time scales the offset's distance from the higher bit's time: 0x600 with t0
// = 0.5, t1 = 2 and offset 3 gives 2 + (3 - 2) * 0.5 = 2.5.
double anchor_time(const timing_record_t& timing, std::uint32_t anchor, double offset)
{
  std::uint32_t first = 0;
  for (std::uint32_t bit = 0x100; bit <= 0x1000; bit <<= 1)
    if (anchor & bit) {
      first = bit;
      break;
    }
  const double t1 = point_of(timing, first);
  // The scan shifts up from a set bit, so an anchor without one must not reach it.
  const std::uint32_t second = first ? next_anchor(anchor, first) : 0;
  if (second == 0) return t1 + offset;
  const double t2 = point_of(timing, second);
  return offset == t2 ? t2 : t2 + (offset - t2) * t1;
}

void motion_t::declare(context_t& ctx, action_t& action, timing_record_t& timing) const
{
  if (declares) {
    const auto declare_map = [&](const part_map_t& map) {
      for (const auto& [anchor, offsets] : map)
        for (const auto& [offset, parts] : offsets) {
          const double t = anchor_time(timing, anchor, offset);
          for (const auto& part : parts) part->declare(ctx, action, t, timing);
        }
    };
    declare_map(parts);
    declare_map(graded_map(*this, action));
    declare_map(moved_map(*this, action));
  }
  // Worked out after the parts have declared, so it sees their changes to the timing. A record
  // without an end entry has anchor 0 and offset 0, which gives t3 itself and returns below.
  const double e = anchor_time(timing, end_anchor, end_offset);
  if (e <= timing.t3) return;
  timing.t3 = e;
  const bool plain_end = (end_flags & (kIfGraded | kIfUnlisted | kIfListed)) == 0;
  // A conditional end still moves t3, but t2 and t8 follow only for a result of 2 or more, and
  // then only with kIfGraded set or a target listed.
  if (plain_end || (action.result >= 2 && ((end_flags & kIfGraded) || !listed_targets(action).empty()))) {
    timing.t2 = std::max(timing.t2, e);
    timing.t8 = std::max(timing.t8, e);
  }
}

void motion_t::play(action_waits_t& tracks, context_t& ctx, action_t& action, timing_record_t& timing,
                    bool follow_up) const
{
  play_part_map(parts, tracks, ctx, action, timing, *this, follow_up);
  play_part_map(graded_map(*this, action), tracks, ctx, action, timing, *this, follow_up);
  play_part_map(moved_map(*this, action), tracks, ctx, action, timing, *this, follow_up);
}

}  // namespace tobiro::battle::act
