// Battle speech: units say short voice lines by situation. Immediate
// situations (1, 3 to 14) play at once and may overlap; every other line is
// sequenced per unit, starting no sooner than 0.25 s after the unit's last
// line began and only after its earlier sequenced lines were dealt with.
// A line may trigger one answer of another unit, never an answer to the
// answer. Speech runs on the high-resolution clock, so it goes on while
// game time stands still.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/advancer.h"
#include "runtime/suicider.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::Interface {

struct voice_candidate_t {
  std::int32_t unit = 0;
  std::int32_t variant = 0;
  std::int32_t situation = 0;
};

// Situation → {responder unit, responder situation}.
using voice_responses_t = std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>>;

bool is_immediate_situation(std::int32_t situation);

void speak_one(core::core_t& core, const voice_candidate_t& candidate, const voice_responses_t& responses);
// Plays the immediate part of the list at once (the voice player picks one
// line) and queues the rest; the list keeps only its sequenced part.
void speak_many(core::core_t& core, std::vector<voice_candidate_t>& candidates, const voice_responses_t& responses);

// The clock time before which the unit's next sequenced line waits; 0 for
// a unit that never spoke.
double voice_ready_at(std::int32_t unit);
// A battle's end: no unit waits on a line of the battle before.
void clear_voice_ready_times();

// The player of the sequenced lines; it lives from the first sequenced
// request until a pass leaves no line waiting.
class speak_t : public advancer::node_t, public suicider::node_t {
 public:
  struct speech_entry {
    std::vector<voice_candidate_t> candidates;
    voice_responses_t responses;
  };

  explicit speak_t(core::core_t& core_) : core(&core_) {}

  // The live player, or a new one owned by the core.
  static std::shared_ptr<speak_t> instance(core::core_t& core);
  void enqueue(const std::vector<voice_candidate_t>& candidates, const voice_responses_t& responses);
  void advance(const inputter::state_t& state) override;

  std::map<std::int32_t, std::deque<speech_entry>> speech_queues;
  core::core_t* core;
};

}  // namespace tobiro::Interface
