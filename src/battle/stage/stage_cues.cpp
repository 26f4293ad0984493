// The stage's cues: each captures its values when made and comes when a
// driver runs it.
#include "battle/stage/stage_cues.h"

#include <utility>

#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_implement.h"
#include "battle/stage/stage_light.h"
#include "battle/stage/stage_sound.h"
#include "runtime/core.h"
#include "runtime/scenario_bridge.h"
#include "shell/settings.h"

namespace tobiro::Interface {

namespace {

// The core's blockers take mutable objects; one that is gone blocks nothing.
void keep_skip_blocker(core::core_t& core, const std::weak_ptr<const void>& blocker)
{
  if (std::shared_ptr<const void> held = blocker.lock()) core.keep_weak(std::const_pointer_cast<void>(held));
}

}  // namespace

// The pointer is borrowed: impl must outlive this object. Cues that capture this, such as
// post_event and light, also need this object to be there when they run.
stage_cues_t::stage_cues_t(implement_t& impl_) : impl(&impl_) {}

std::shared_ptr<callback_t> stage_cues_t::block_skip(std::weak_ptr<const void> blocker)
{
  return on_stage(impl, [this, blocker = std::move(blocker)] {
    // Read at run time, so a change of the setting between making and running the cue counts.
    if (settings::BtlSkipEnable == 0) keep_skip_blocker(*impl->core, blocker);
  });
}

std::shared_ptr<callback_t> stage_cues_t::block_skip_unless(bool skippable, std::weak_ptr<const void> blocker)
{
  // skippable is decided by the caller when the cue is made; the weak blocker is looked up only
  // when the cue runs.
  return on_stage(impl, [skippable, this, blocker = std::move(blocker)] {
    if (!skippable) keep_skip_blocker(*impl->core, blocker);
  });
}

std::shared_ptr<callback_t> stage_cues_t::post_event(const std::string& name, const std::function<void()>& before,
                                                     const std::function<void()>& after)
{
  // The request is complete before the cue runs, so later changes to the caller's name have no
  // effect on it.
  return on_stage(impl, [this, entry = core::scenario_bridge_t::request_t{u"", name, before, after}] {
    if (impl->events) impl->events->add_request(entry);
  });
}

std::shared_ptr<callback_t> stage_cues_t::play_se(const std::u16string& id, float volume)
{
  return on_stage(impl, [id, volume] { stage_sound()->play(id, volume); });
}

std::shared_ptr<callback_t> stage_cues_t::light(const std::shared_ptr<void>& owner, const D3DLIGHT9& light,
                                                double fade_in, double fade_out)
{
  // The cue shares the owner, which therefore lives at least as long as the cue, even if the cue
  // never runs.
  return on_stage(impl, [this, owner, light, fade_in, fade_out] {
    auto made = std::static_pointer_cast<light_t>(impl->light(owner, light, fade_in, fade_out));
    // Without a slot the light goes no further: it is neither advanced nor owned by the core.
    if (!made->has_slot) return;
    impl->core->advancers.add(made);
    suicider::own(impl->core->owned, made);
  });
}

std::shared_ptr<driver::node_t> stage_cues_t::speak(std::int32_t unit, std::int32_t situation,
                                                    voice_responses_t responses)
{
  // The core is taken from impl now, so the running cue does not go through this object.
  return on_stage(impl, [core = impl->core, unit, situation, responses = std::move(responses)] {
    speak_one(*core, {unit, 0, situation}, responses);
  });
}

std::shared_ptr<driver::node_t> stage_cues_t::speak_list(std::vector<voice_candidate_t> candidates,
                                                         voice_responses_t responses)
{
  // Wrapping the list in a shared pointer selects the other overload, so both forms share one
  // path.
  return speak_list(std::make_shared<std::vector<voice_candidate_t>>(std::move(candidates)), std::move(responses));
}

std::shared_ptr<driver::node_t> stage_cues_t::speak_list(std::shared_ptr<std::vector<voice_candidate_t>> candidates,
                                                         voice_responses_t responses)
{
  // The list is shared, not copied: candidates the caller adds after making the cue, but before it
  // runs, are still considered. A null list speaks nothing.
  return on_stage(impl, [core = impl->core, candidates = std::move(candidates), responses = std::move(responses)] {
    if (candidates) speak_many(*core, *candidates, responses);
  });
}

}  // namespace tobiro::Interface
