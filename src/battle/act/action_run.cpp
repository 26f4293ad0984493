// An action's presentation: it starts after the pending commands of its
// user, its targets and the previous order's unit, plays the timed parts of
// its btMotion record on its two tracks, places its targets' own commands,
// its units' voice lines and its sub-orders at their time points, and
// leaves the camera to regard its user once the batch has played.
#include <vector>

#include "battle/act/context.h"
#include "battle/act/motion_table.h"
#include "battle/act/tracks.h"
#include "battle/act/voice_lines.h"
#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

void action_t::run(context_t& context)
{
  std::vector<std::int32_t> targets;
  for (const auto& subject : subjects)
    if (subject) targets.push_back(subject->unit_id);
  const tail_t start = context.begin_action(user_id, targets, group, false);
  if (!start) return;
  tracks = make_tracks(*context.iface, start);
  if (const motion_t* record = find_motion(motion_id, user_subject.record_id)) {
    record->declare(context, *this, timing);
    record->play(tracks, context, *this, timing, false);
  }
  for (const auto& subject : subjects)
    if (subject) subject->schedule(*context.iface, tracks, timing, *this);
  for (const auto& subject : subjects)
    if (subject) schedule_voices(*subject, *context.iface, tracks, timing, *this, 0.0);
  schedule_voices(user_subject, *context.iface, tracks, timing, *this, 0.0);
  for (const auto& suborder : suborders)
    if (suborder) suborder->run(*context.iface, tracks, timing);
  context.regard_unit = user_id;
  context.regard_area = user_area;
  context.regard_pending = true;
}

}  // namespace tobiro::battle::act
