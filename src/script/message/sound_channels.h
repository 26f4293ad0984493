#pragma once
// The named sound channels of the sound back end, looked up by name.

#include <string_view>

#include "platform/win_types.h"

class DSSound;

// The first channel whose name equals the text exactly; null for an empty
// text, when none has it or when no sound output exists. The caller holds the sound lock for as long
// as it uses the channel.
DSSound* FindSoundChannel(std::u16string_view name);

// Caps every sound channel at the limit (hundredths of a decibel); without
// a sound output, the limit is kept for the output's creation.
void SetChannelVolumeLimit(LONG limit);
