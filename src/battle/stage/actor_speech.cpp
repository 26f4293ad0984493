/*
 * Decides when a unit's voice line may start and holds back the lines that must wait. A sequenced
 * request plays straight away if its unit is free; otherwise it joins the unit's queue in speak_t,
 * whose advance works the queues off as ready times pass. Every line that plays goes through
 * after_voice, which moves the ready time and starts the answer. The ready times sit in one map
 * outside the player, so they outlast it until they are cleared.
 */
#include "battle/stage/actor_speech.h"

#include <algorithm>

#include "backends/voice_table.h"
#include "battle/stage/stage_sound.h"
#include "platform/clock.h"
#include "runtime/core.h"
#include "shell/volume_levels.h"

namespace tobiro::Interface {
namespace {

constexpr double kLineSpacing = 0.25;

std::map<std::int32_t, double>& ready_times()
{
  static std::map<std::int32_t, double> times;
  return times;
}

// Weak, so that this slot does not keep a finished player alive.
std::weak_ptr<speak_t>& single_instance()
{
  static std::weak_ptr<speak_t> instance;
  return instance;
}

// The voice table keys a line by unit, then the variant in its situation
// field and the situation in its group field.
sound::voice_t voice_key_of(const voice_candidate_t& candidate)
{
  return {candidate.unit, candidate.variant, candidate.situation};
}

bool is_waiting(const speak_t& player, std::int32_t unit)
{
  const auto queue = player.speech_queues.find(unit);
  // The queue counts as well as the clock: a line arriving after the ready time but before the
  // next advance would otherwise overtake the lines already queued.
  return voice_ready_at(unit) > GetPreciseTime() || (queue != player.speech_queues.end() && !queue->second.empty());
}

void after_voice(core::core_t& core, std::int32_t unit, std::int32_t situation, const voice_responses_t& responses)
{
  double& ready = ready_times()[unit];
  // A line starting at 10.0 makes the unit ready at 10.25; an immediate line at 10.1 moves that to
  // 10.35. The maximum keeps the time from going backwards.
  ready = std::max(ready, GetPreciseTime() + kLineSpacing);
  if (situation == 33 || situation == 34) stage_sound()->play(u"sc025", 1.0f);
  const auto response = responses.find(situation);
  if (response == responses.end()) return;
  const double speaker_ready = ready;
  // The responder takes over the speaker's ready time, so a sequenced answer is queued and starts
  // about 0.25 s after the line it answers. The empty response map passed on is what ends the
  // exchange there.
  ready_times()[response->second.first] = speaker_ready;
  speak_one(core, {response->second.first, 0, response->second.second}, {});
}

void play_now(core::core_t& core, const voice_candidate_t& candidate, const voice_responses_t& responses)
{
  if (candidate.unit == 0 || candidate.situation == 0 || VoiceMasterLevel() <= 0) return;
  const sound::voiceinf_t* record =
      sound::find_voiceinf(candidate.unit, candidate.variant & 0xff, candidate.situation & 0xff);
  if (record == nullptr) return;
  // A line that fails to play leaves the ready time alone and brings no answer, so it does not
  // delay the unit's next line.
  if (!sound::voiceinf_t::play(*record, 1.0f, 0.0f)) return;
  after_voice(core, candidate.unit, candidate.situation, responses);
}

// True when a line played.
bool play_chosen(core::core_t& core, std::vector<voice_candidate_t>& candidates, const voice_responses_t& responses)
{
  std::vector<sound::voice_t> keys;
  keys.reserve(candidates.size());
  for (const voice_candidate_t& candidate : candidates) keys.push_back(voice_key_of(candidate));
  const sound::voice_result_t played = sound::play_voice(keys, 1.0f, 0.0f);
  candidates.clear();
  if (!played.buffer) return false;
  // Uses the unit and situation reported by the voice player, since the line it picked may be that
  // of any candidate.
  after_voice(core, played.unit, played.group, responses);
  return true;
}

}  // namespace

bool is_immediate_situation(std::int32_t situation) { return situation >= 1 && situation <= 14 && situation != 2; }

double voice_ready_at(std::int32_t unit) { return ready_times()[unit]; }

void clear_voice_ready_times() { ready_times().clear(); }

void speak_one(core::core_t& core, const voice_candidate_t& candidate, const voice_responses_t& responses)
{
  if (candidate.unit == 0 || candidate.situation == 0) return;
  if (is_immediate_situation(candidate.situation)) {
    play_now(core, candidate, responses);
    return;
  }
  const std::shared_ptr<speak_t> player = speak_t::instance(core);
  if (!is_waiting(*player, candidate.unit)) {
    play_now(*player->core, candidate, responses);
    return;
  }
  player->speech_queues[candidate.unit].push_back({{candidate}, responses});
}

void speak_many(core::core_t& core, std::vector<voice_candidate_t>& candidates, const voice_responses_t& responses)
{
  if (candidates.empty()) return;
  // std::partition does not keep the order within either part, so the caller's list may come back
  // reordered.
  const auto immediate = std::partition(candidates.begin(), candidates.end(), [](const voice_candidate_t& c) {
    return !is_immediate_situation(c.situation);
  });
  if (immediate != candidates.end()) {
    // Copied out because play_chosen clears the list it is given, while the iterator into
    // candidates is still needed for the erase.
    std::vector<voice_candidate_t> chosen(immediate, candidates.end());
    play_chosen(core, chosen, responses);
    candidates.erase(immediate, candidates.end());
  }
  if (!candidates.empty()) speak_t::instance(core)->enqueue(candidates, responses);
}

std::shared_ptr<speak_t> speak_t::instance(core::core_t& core)
{
  std::weak_ptr<speak_t>& single = single_instance();
  // A player can still be locked after losing its owner, so it is reused only while it has one.
  if (std::shared_ptr<speak_t> live = single.lock(); live && live->owner() != nullptr) return live;
  auto made = std::make_shared<speak_t>(core);
  core.advancers.add(made);
  suicider::own(core.owned, made);
  single = made;
  return made;
}

void speak_t::enqueue(const std::vector<voice_candidate_t>& candidates, const voice_responses_t& responses)
{
  // Each unit's candidates form one entry, from which at most one line plays: two candidates for
  // unit 5 and one for unit 7 give at most two lines.
  std::map<std::int32_t, std::vector<voice_candidate_t>> by_unit;
  for (const voice_candidate_t& candidate : candidates) by_unit[candidate.unit].push_back(candidate);
  for (auto& [unit, group] : by_unit) {
    if (is_waiting(*this, unit))
      speech_queues[unit].push_back({std::move(group), responses});
    else
      play_chosen(*core, group, responses);
  }
}

void speak_t::advance(const inputter::state_t&)
{
  for (auto unit = speech_queues.begin(); unit != speech_queues.end();) {
    std::deque<speech_entry>& queue = unit->second;
    while (!queue.empty() && voice_ready_at(unit->first) <= GetPreciseTime()) {
      // Moved out before playing, because an answer may add to speech_queues during the call.
      // Insertion into the map leaves the iterator and the queue reference valid.
      speech_entry entry = std::move(queue.front());
      queue.pop_front();
      // An entry that plays nothing leaves the ready time as it was, so the next one is tried in
      // the same pass.
      if (play_chosen(*core, entry.candidates, entry.responses)) break;
    }
    unit = queue.empty() ? speech_queues.erase(unit) : std::next(unit);
  }
  if (speech_queues.empty()) suicide();
}

}  // namespace tobiro::Interface
