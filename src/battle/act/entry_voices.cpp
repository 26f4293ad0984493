/*
 * Turns a use's entries into voice candidates, in their order, and hands them to the stage's
 * speech in a single call, so the choice between them is made there. One shared object without
 * state serves each caller.
 */
#include "battle/act/entry_voices.h"

#include <vector>

#include "battle/stage/actor_speech.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/unit_seam.h"

namespace tobiro::battle::act {

namespace {

class entry_voices_t final : public entry_popups_t {
 public:
  void show(Interface::interface_t& stage, const std::vector<action_entry_t>& entries) override
  {
    std::vector<Interface::voice_candidate_t> lines;
    for (const action_entry_t& entry : entries) lines.push_back({entry.record_id, entry.zero, entry.kind});
    // Without entries or a stage core, nothing is asked.
    if (!lines.empty() && stage.impl->core) Interface::speak_many(*stage.impl->core, lines, {});
  }
};

}  // namespace

entry_popups_t& entry_voices()
{
  static entry_voices_t voices;
  return voices;
}

}  // namespace tobiro::battle::act
