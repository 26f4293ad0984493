#pragma once
// The music, sound-effect and movie commands of scripts: _playmusic,
// _stopmusic, _playsound, _stopsound, _fadesound, _volume, _playmovie,
// _waitmovie and _stopmovie.

#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> SoundFunctions();
