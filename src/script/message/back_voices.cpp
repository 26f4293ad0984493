/*
 * Plays the items of each player's playlist one at a time in shuffled order. UpdateBackVoice
 * drives it: every call steps the fades, but the decision to fade, keep or start a voice is made
 * only once the wait has run out. A channel's single reference moves from current to the fading
 * list and is released by StepFades when the fade ends, or by ResetBackVoice. Updating, stopping
 * and resetting hold the sound lock, which is recursive.
 */
#include "script/message/back_voices.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include "backends/direct_sound.h"
#include "backends/sound_effects.h"
#include "foundation/data_name.h"
#include "script/message/voice_characters.h"
#include "script/message/voices.h"
#include "shell/settings.h"
#include "shell/volume_levels.h"

namespace {

constexpr double kCheckPeriod = 0.5;
// Seconds, like the check period; used when no item of a whole round could be opened.
constexpr double kRetryAfterFailure = 5.0;
// A fade-out runs from 1.0 down at twice the step: half a second.
constexpr double kFadeSpeed = 2.0;

// The user's background-voice switch is the mute of its volume row.
bool BackVoicesOn() { return settings::BackMute == 0; }

bool Playing(DSSound* channel) { return (channel->GetStatus() & DSBSTATUS_PLAYING) != 0; }

// Takes the pointer by reference and clears it, so a second call does nothing.
void Release(DSSound*& channel)
{
  if (channel == nullptr) return;
  channel->Release();
  channel = nullptr;
}

// The master level scaled by a factor, set on the channel when it changed.
void ApplyLevel(DSSound* channel, double factor)
{
  // DirectSound volumes run from -10000, silence, to 0, full; a master level of 10000 thus gives
  // 0.
  int32_t level = BackVoiceMasterLevel() - 10000;
  if (factor < 1.0) level = tobiro::sound::scale_volume(level, static_cast<float>(factor));
  if (level != channel->volume()) channel->SetVolume(level);
}

// The reference moves along with the pointer, so none is added or released. The name stays, and
// SameCharacterSpeaks goes on comparing with it after the fade-out.
void FadeOutCurrent(BackVoicePlayer& player)
{
  if (player.current == nullptr) return;
  player.fading.push_back({player.current, 1.0});
  player.current = nullptr;
}

// Puts every index in twice and shuffles: three items make a bag of six, so an item can come up
// twice in a row.
void FillBag(BackVoicePlayer& player)
{
  for (int twice = 0; twice < 2; ++twice)
    for (std::size_t i = 0; i < player.playlist.size(); ++i) player.bag.push_back(i);
  for (std::size_t i = 1; i < player.bag.size(); ++i) {
    const std::size_t j = xorshift128_below(player.random, static_cast<uint32_t>(i + 1));
    if (j != i) std::swap(player.bag[i], player.bag[j]);
  }
}

// Needs a playlist that is not empty. A single item bypasses the bag.
std::size_t TakeItem(BackVoicePlayer& player)
{
  if (player.playlist.size() == 1) return 0;
  if (player.bag.empty()) FillBag(player);
  const std::size_t item = player.bag.back();
  player.bag.pop_back();
  return item;
}

// Whether a foreground voice of the current background voice's character
// (or of no character) plays.
bool SameCharacterSpeaks(const BackVoicePlayer& player)
{
  for (DSSound* voice : PlayingVoices()) {
    if (voice->name().empty() || !Playing(voice)) continue;
    const int row = FindVoiceCharacter(voice->name());
    // The row equals the count when no character matches, so this test must come before the table
    // is read.
    if (row >= VoiceCharacterCount() || data_name_starts_with(player.current_name, VoiceCharacterTable[row].prefix))
      return true;
  }
  return false;
}

void StepFades(BackVoicePlayer& player, double step)
{
  for (auto it = player.fading.begin(); it != player.fading.end();) {
    DSSound* channel = it->channel;
    if (channel == nullptr || !Playing(channel)) {
      Release(it->channel);
      it = player.fading.erase(it);
      continue;
    }
    it->remaining -= kFadeSpeed * step;
    // The fade multiplies the voice's own volume: 80 percent with 0.5 remaining gives 0.4.
    const double factor = channel->volume_percent() * it->remaining / 100.0;
    if (factor <= 0.0) {
      channel->Stop();
      Release(it->channel);
      it = player.fading.erase(it);
      continue;
    }
    ApplyLevel(channel, factor);
    ++it;
  }
}

void StartNext(BackVoicePlayer& player)
{
  // Each item of a full bag gets its chance once; then the player rests.
  const std::size_t tries = player.playlist.size() == 1 ? 1 : 2 * player.playlist.size();
  for (std::size_t t = 0; t < tries; ++t) {
    const BackVoiceItem& item = player.playlist[TakeItem(player)];
    DSSound* channel = nullptr;
    int character = 0;
    if (FAILED(OpenVoice(item.name, false, &channel, &character)) || channel == nullptr) continue;
    // An item at 80 with its character at 50 plays at 40 percent. The product is taken in 64 bits
    // so that large script values cannot overflow before the clamp.
    const int percent = static_cast<int>(std::clamp<int64_t>(int64_t{item.volume} * character / 100, 0, 100));
    player.current = channel;
    player.current_name = item.name;
    channel->SetName(item.name.c_str());
    channel->set_volume_percent(percent);
    // Set before Play, so the voice does not begin at another level.
    ApplyLevel(channel, percent / 100.0);
    if (channel->buffer() != nullptr) channel->buffer()->Play(0, 0, 0);
    return;
  }
  player.wait = kRetryAfterFailure;
}

}  // namespace

BackVoicePlayer::BackVoicePlayer()
{
  uint32_t words[4];
  SeedRandomWords(words);
  random = {words[0], words[1], words[2], words[3]};
}

BackVoicePlayer::~BackVoicePlayer() { ResetBackVoice(*this); }

std::map<int32_t, BackVoicePlayer>& BackVoicePlayers()
{
  // Never destroyed: its channels may outlive static destruction.
  static auto* players = new std::map<int32_t, BackVoicePlayer>;
  return *players;
}

// The bag is left alone: while it still holds indexes, a new item waits for the next filling.
void AddBackVoice(BackVoicePlayer& player, const std::u16string& name, int32_t volume)
{
  if (!name.empty()) player.playlist.push_back({name, volume});
}

// The fade itself needs further calls of UpdateBackVoice, which steps it even when the player is
// not running.
void StopBackVoice(BackVoicePlayer& player)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  FadeOutCurrent(player);
  player.playlist.clear();
  player.bag.clear();
  player.running = 0;
}

void ResetBackVoice(BackVoicePlayer& player)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (player.current != nullptr) player.current->Stop();
  Release(player.current);
  for (FadingBackVoice& fading : player.fading) {
    if (fading.channel != nullptr) fading.channel->Stop();
    Release(fading.channel);
  }
  player.fading.clear();
  player.current_name.clear();
  player.playlist.clear();
  player.bag.clear();
  player.running = 0;
}

void UpdateBackVoice(BackVoicePlayer& player, double step)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  StepFades(player, step);
  // A wait below zero is not lowered further; it stays due until a check resets it.
  if (player.wait >= 0.0) player.wait -= step;
  if (player.wait > 0.0 || (player.current == nullptr && player.running == 0)) return;
  // Set before StartNext, which replaces it with the longer wait when nothing opens.
  player.wait = kCheckPeriod;
  if (SameCharacterSpeaks(player)) {
    FadeOutCurrent(player);
    return;
  }
  if (player.current != nullptr) {
    if (Playing(player.current)) {
      // Muting fades a playing voice at the next check; unmuting lets StartNext run again.
      if (!BackVoicesOn()) FadeOutCurrent(player);
      return;
    }
    Release(player.current);
    player.current_name.clear();
  }
  if (player.running != 0 && BackVoicesOn() && !player.playlist.empty()) StartNext(player);
}

void UpdateBackVoicePlayers(double step)
{
  for (auto& [id, player] : BackVoicePlayers()) UpdateBackVoice(player, step);
}

void WakeBackVoicePlayers()
{
  for (auto& [id, player] : BackVoicePlayers()) player.wait = -std::numeric_limits<double>::min();
}
