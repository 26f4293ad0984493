#pragma once
// The voice commands of scripts: _playvoice, _stopvoice, _getvoicetime,
// _is_onceplayvoice, _getvoicevolume, _fadevoice, _backvoice and
// _stopbackvoice.

#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> VoiceFunctions();
