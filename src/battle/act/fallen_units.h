// The units an action defeats or captures: collected once when its
// presentation starts, then told in the log, shown falling and handed to
// the battle scripts; and the holds that keep parts of the stage busy
// beyond the action's own end.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "battle/act/context.h"

namespace tobiro::Interface {
class interface_t;
}

namespace tobiro::battle::act {

class action_t;
class pileup_t;
struct fallen_entry_t;
struct subject_t;
struct timing_record_t;
struct action_waits_t;

// The entry of a participant as its outcome in the action tells it;
// `linked` marks it met through another unit (a participant that pushed
// others along counts as linked too).
fallen_entry_t participant_summary(const subject_t& participant, const action_t& action, bool linked);

// Appends the pile-up to the list the first time its unit is met; nothing
// for none.
void collect_link_once(std::set<std::int32_t>& ids, const pileup_t* pileup, std::vector<const pileup_t*>& collected);

// Appends one entry per fallen unit: the subjects first, then the units
// met only as pile-ups, then the user; each unit once.
void collect_fallen(action_t& action);

// The log line of a defeat: the culprit names the action's user when it
// is 0.
std::u16string defeat_text(const fallen_entry_t& entry, const action_t& action);

// A sound name from the battle texts is only a name: one with a path
// separator or a parent step is refused.
bool is_plain_sound_name(const std::u16string& name);

void present_fallen_units(Interface::interface_t& iface, action_waits_t& tracks, const timing_record_t& timing,
                          action_t& action);

// Missed subjects stay busy until the effect ends, an extra hold keeps the
// stage busy past the end, and a warp keeps the first driver busy.
void hold_after_action(Interface::interface_t& iface, action_waits_t& tracks, const timing_record_t& timing,
                       const action_t& action, context_t& context);

}  // namespace tobiro::battle::act
