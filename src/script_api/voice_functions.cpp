/*
 * Gives Lua scripts the commands for voices and for numbered back voice players. Fading walks the
 * shared list of playing voices under SoundLock; the back voice players live in a map by id, where
 * 0 means no player when starting and all players when stopping. During a replay _playvoice starts
 * no sound, and _backvoice fills the playlist without setting the player running.
 */
#include "script_api/voice_functions.h"

#include <algorithm>
#include <map>
#include <mutex>

#include <tolua++.h>

#include "backends/direct_sound.h"
#include "foundation/registry.h"
#include "script/message/back_voices.h"
#include "script/message/voice_characters.h"
#include "script/message/voices.h"
#include "script/replay_state.h"
#include "script/scene/sound_commands.h"
#include "script/script_services.h"
#include "script/system_flags.h"
#include "script_api/api_args.h"

namespace {

using enum ArgKind;

// With the three arguments before them, ten pairs make the 23 kinds listed in _backvoice; a change
// here needs the same change in that list.
constexpr int kBackVoicePairs = 10;

int PlayVoiceBinding(lua_State* L)
{
  CheckArguments(L, "_playvoice", {String, Boolean});
  const std::u16string name = ArgWide(L, 1);
  const bool force = ArgBoolean(L, 2);
  // Comes before the replay test, so a replayed voice still enters the backlog unless recording is
  // disabled.
  if (!GetSystemFlag(DisableRecord)) scenario_backlog()->add_voice(name.c_str());
  if (Replaying()) {
    // Reports success without playing, so the script takes the same branch as when the voice
    // sounds.
    tolua_pushboolean(L, 1);
    return 1;
  }
  WakeBackVoicePlayers();
  // A forced voice plays even while skipping: the skip flag is off for the
  // call only.
  const bool lift_skip = force && SystemFlagValue(MsgSkipFlag) == 1;
  // Lifted only if the flag was exactly 1, so writing 1 back afterwards restores the earlier
  // value, whether or not the voice played.
  if (lift_skip) StoreSystemFlagValue(MsgSkipFlag, 0);
  const bool played = PlayVoice(name, true);
  if (lift_skip) StoreSystemFlagValue(MsgSkipFlag, 1);
  tolua_pushboolean(L, played ? 1 : 0);
  return 1;
}

int StopVoiceBinding(lua_State* L)
{
  CheckArguments(L, "_stopvoice", {});
  StopAllVoices();
  WakeBackVoicePlayers();
  return 0;
}

int GetVoiceTimeBinding(lua_State* L)
{
  CheckArguments(L, "_getvoicetime", {String});
  const std::u16string name = ArgWide(L, 1);
  // "*" asks for the same thing as an empty name.
  tolua_pushnumber(L, GetVoiceLength(name == u"*" ? std::u16string() : name));
  return 1;
}

int IsOncePlayVoiceBinding(lua_State* L)
{
  CheckArguments(L, "_is_onceplayvoice", {String});
  // The result is used directly as an index, so it has to be a valid row for every name a script
  // passes.
  const VoiceCharacter& row = VoiceCharacterTable[FindVoiceCharacter(ArgWide(L, 1))];
  // True if the low byte of the flags is zero, in which case the registry is not read, or if the
  // character's value exists under "voice". A row without a value name is never looked up.
  const bool once =
      (row.flags & 0xFF) == 0 || (row.value_name != nullptr && RegistryValueExists(u"voice", row.value_name));
  tolua_pushboolean(L, once ? 1 : 0);
  return 1;
}

int GetVoiceVolumeBinding(lua_State* L)
{
  CheckArguments(L, "_getvoicevolume", {String});
  tolua_pushnumber(L, GetCharacterVoiceVolume(ArgWide(L, 1), true));
  return 1;
}

int FadeVoiceBinding(lua_State* L)
{
  CheckArguments(L, "_fadevoice", {Number, Number});
  const int32_t volume = ArgInteger(L, 1);
  const uint32_t duration = FadeMilliseconds(ArgNumber(L, 2));
  // Held from the empty test to the end of the loop, so the list cannot change in between.
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (PlayingVoices().empty()) return 0;
  // In hundredths of a decibel: volume 50 at a voice level of 8000 gives 4000 - 10000 = -6000. The
  // product is taken in 64 bits so that a large volume cannot overflow; volume 200 gives 6000,
  // which the clamp holds at 0.
  const int64_t level = int64_t{volume} * CurrentVoiceLevel() / 100 - 10000;
  const LONG target = static_cast<LONG>(std::clamp<int64_t>(level, DSBVOLUME_MIN, DSBVOLUME_MAX));
  for (DSSound* voice : PlayingVoices()) {
    voice->set_volume_percent(volume);
    voice->FadeTo(target, duration);
  }
  return 0;
}

int BackVoiceBinding(lua_State* L)
{
  CheckArguments(L, "_backvoice",
                 {Number, Boolean, Boolean, String, Number, String, Number, String, Number, String, Number, String,
                  Number, String,  Number,  String, Number, String, Number, String, Number, String, Number});
  const int32_t id = ArgInteger(L, 1);
  // Must come before the map is indexed, which creates a player for an id not seen before.
  if (id == 0) return 0;
  BackVoicePlayer& player = BackVoicePlayers()[id];
  StopBackVoice(player);
  // Pair 0 reads arguments 4 and 5, pair 9 reads 22 and 23.
  for (int pair = 0; pair < kBackVoicePairs; ++pair)
    AddBackVoice(player, ArgWide(L, 4 + 2 * pair), ArgInteger(L, 5 + 2 * pair));
  // A player whose playlist stayed empty is not set running.
  if (!Replaying()) player.running = player.playlist.empty() ? 0 : 1;
  return 0;
}

int StopBackVoiceBinding(lua_State* L)
{
  CheckArguments(L, "_stopbackvoice", {Number});
  const int32_t id = ArgInteger(L, 1);
  std::map<int32_t, BackVoicePlayer>& players = BackVoicePlayers();
  if (id != 0) {
    // Uses find so that stopping an unknown id does not add a player.
    if (auto it = players.find(id); it != players.end()) StopBackVoice(it->second);
    return 0;
  }
  for (auto& [key, player] : players) StopBackVoice(player);
  return 0;
}

const ScriptApiFunction kFunctions[] = {
    {"_playvoice", PlayVoiceBinding},           {"_stopvoice", StopVoiceBinding},
    {"_getvoicetime", GetVoiceTimeBinding},     {"_is_onceplayvoice", IsOncePlayVoiceBinding},
    {"_getvoicevolume", GetVoiceVolumeBinding}, {"_fadevoice", FadeVoiceBinding},
    {"_backvoice", BackVoiceBinding},           {"_stopbackvoice", StopBackVoiceBinding},
};

}  // namespace

std::span<const ScriptApiFunction> VoiceFunctions() { return kFunctions; }
