/*
 * Passes the music, sound-effect and movie commands of scripts on to the sound code. Most bindings
 * just convert arguments; _fadesound works on a sound channel directly and therefore holds
 * SoundLock() while it does. _playmovie and _waitmovie give the script a boolean, and the other
 * commands return nothing.
 */
#include "script_api/sound_functions.h"

#include <mutex>

#include <tolua++.h>

#include "backends/direct_sound.h"
#include "script/message/sound_channels.h"
#include "script/scene/sound_commands.h"
#include "script_api/api_args.h"

namespace {

using enum ArgKind;

int PlayMusicBinding(lua_State* L)
{
  CheckArguments(L, "_playmusic", {Number, Number, Number});
  // The second argument is read as unsigned and then keeps its 32 bits as a signed number, so
  // 0xFFFFFFFF arrives as -1.
  PlayMusic(ArgInteger(L, 1), static_cast<int32_t>(ArgUnsigned(L, 2)), ArgInteger(L, 3));
  return 0;
}

int StopMusicBinding(lua_State* L)
{
  CheckArguments(L, "_stopmusic", {});
  StopMusicCommand();
  return 0;
}

int PlaySoundBinding(lua_State* L)
{
  CheckArguments(L, "_playsound", {String, String, Number, Number});
  PlaySoundEffect(ArgWide(L, 1), ArgWide(L, 2), ArgInteger(L, 3), static_cast<int32_t>(ArgUnsigned(L, 4)));
  return 0;
}

int StopSoundBinding(lua_State* L)
{
  CheckArguments(L, "_stopsound", {String});
  StopSoundEffect(ArgWide(L, 1));
  return 0;
}

int FadeSoundBinding(lua_State* L)
{
  CheckArguments(L, "_fadesound", {String, Number, Number});
  const std::u16string name = ArgWide(L, 1);
  const int32_t volume = ArgInteger(L, 2);
  const uint32_t duration = FadeMilliseconds(ArgNumber(L, 3));
  // The lock is held from the lookup to the last use of the pointer, so that no other thread
  // holding this lock can change the channels in between. The arguments are converted before it,
  // which keeps the locked part short.
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (DSSound* sound = FindSoundChannel(name)) {
    // The channel stores the plain percentage, while the fade aims at the level that
    // SoundEffectLevel makes of it. An unknown name does nothing.
    sound->set_volume_percent(volume);
    sound->FadeTo(SoundEffectLevel(volume), duration);
  }
  return 0;
}

int VolumeBinding(lua_State* L)
{
  CheckArguments(L, "_volume", {Number, Number});
  SetMusicVolume(ArgInteger(L, 1), ArgNumber(L, 2));
  return 0;
}

int PlayMovieBinding(lua_State* L)
{
  CheckArguments(L, "_playmovie", {String});
  tolua_pushboolean(L, PlayMovie(ArgString(L, 1)) ? 1 : 0);
  return 1;
}

int WaitMovieBinding(lua_State* L)
{
  CheckArguments(L, "_waitmovie", {});
  // The answer is false at every call, so a script loop that runs while this is true ends at once.
  tolua_pushboolean(L, 0);
  return 1;
}

int StopMovieBinding(lua_State* L)
{
  CheckArguments(L, "_stopmovie", {});
  return 0;
}

const ScriptApiFunction kFunctions[] = {
    {"_playmusic", PlayMusicBinding}, {"_stopmusic", StopMusicBinding}, {"_playsound", PlaySoundBinding},
    {"_stopsound", StopSoundBinding}, {"_fadesound", FadeSoundBinding}, {"_volume", VolumeBinding},
    {"_playmovie", PlayMovieBinding}, {"_waitmovie", WaitMovieBinding}, {"_stopmovie", StopMovieBinding},
};

}  // namespace

std::span<const ScriptApiFunction> SoundFunctions() { return kFunctions; }
