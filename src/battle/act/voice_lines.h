// The voice lines a unit speaks in its action: one of the lines the rules
// proposed, picked at random, beside the lines it chose; of each pair of
// lines that say the same thing only the stronger is kept; the lines of the
// first moment and of the last moment are spoken then, the rest when the
// motion ends.
#pragma once

#include <cstdint>
#include <vector>

namespace tobiro::Interface {
class interface_t;
}

namespace tobiro::battle::act {

class action_t;
class pileup_t;
struct subject_t;
struct timing_record_t;
struct action_waits_t;

struct voice_line_t {
  std::int32_t voice = 0;
  // The time point of the action the line is spoken at.
  std::int32_t point = 0;
  bool operator==(const voice_line_t&) const = default;
};

// The pick among the candidates draws from the process-wide generator:
// presentation only, no outcome depends on it.
std::vector<voice_line_t> plan_voices(std::vector<std::int32_t> voices, std::vector<std::int32_t> candidates,
                                      std::uint8_t presentation_flags);

// Speaks the unit's lines on the action's cue track, `base` seconds after
// the first moment for the first-moment lines; nothing for a unit that
// cannot act or whose record has no voices.
void schedule_voices(const subject_t& participant, Interface::interface_t& iface, action_waits_t& tracks,
                     const timing_record_t& timing, const action_t& action, double base);
// A unit pushed along by a target's flight speaks its reactions the same
// way, counted from when the push reaches it.
void schedule_voices(const pileup_t& participant, Interface::interface_t& iface, action_waits_t& tracks,
                     const timing_record_t& timing, const action_t& action, double base);

}  // namespace tobiro::battle::act
