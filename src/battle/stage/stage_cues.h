// The stage's cues beside the actors: blocks on fast-forward, script
// events, sound effects, lights and the units' voice lines. Making one
// changes nothing; the cue comes when a driver runs it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/stage/actor_speech.h"
#include "platform/d3d9_types.h"

namespace tobiro::driver {
class node_t;
}

namespace tobiro::Interface {

class implement_t;
class callback_t;

class stage_cues_t {
 public:
  explicit stage_cues_t(implement_t& impl);
  stage_cues_t(const stage_cues_t&) = delete;
  stage_cues_t& operator=(const stage_cues_t&) = delete;

  std::shared_ptr<callback_t> block_skip(std::weak_ptr<const void> blocker);
  std::shared_ptr<callback_t> block_skip_unless(bool skippable, std::weak_ptr<const void> blocker);
  std::shared_ptr<callback_t> post_event(const std::string& name, const std::function<void()>& before,
                                         const std::function<void()>& after);
  std::shared_ptr<callback_t> play_se(const std::u16string& id, float volume);
  std::shared_ptr<callback_t> light(const std::shared_ptr<void>& owner, const D3DLIGHT9& light, double fade_in,
                                    double fade_out);

  std::shared_ptr<driver::node_t> speak(std::int32_t unit, std::int32_t situation, voice_responses_t responses);
  std::shared_ptr<driver::node_t> speak_list(std::vector<voice_candidate_t> candidates, voice_responses_t responses);
  std::shared_ptr<driver::node_t> speak_list(std::shared_ptr<std::vector<voice_candidate_t>> candidates,
                                             voice_responses_t responses);

 private:
  implement_t* impl;
};

}  // namespace tobiro::Interface
