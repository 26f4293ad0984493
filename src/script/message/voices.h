#pragma once
// Character voices of the scenario: the voices started for the current
// message, played on voice channels of the sound back end.

#include <string_view>
#include <vector>

#include "platform/win_types.h"

class DSSound;

// The voices of the current message in the order they were started; the
// list holds one reference to each.
std::vector<DSSound*>& PlayingVoices();

struct VoiceFlags {
  bool voice_played = false;      // read for the auto-mode draw time
  bool stop_before_next = false;  // the next voice stops the ones still playing
};
VoiceFlags& GetVoiceFlags();

// The voice level of the last voice started (0..10000), for fades; the
// voice master level until one starts.
int CurrentVoiceLevel();

// Creates the channel of a voice without playing it. Success without a
// channel for a character at volume 0 and, while skipping, for a voice
// whose file exists; E_FAIL without a sound output.
HRESULT OpenVoice(std::u16string_view name, bool remember, DSSound** channel, int* percent);
// Opens, names and plays a voice once and adds it to the playing voices;
// false when it could not be opened, true when it plays or is not to play.
bool PlayVoice(std::u16string_view name, bool remember);
// Stops and releases every playing voice and clears both flags.
void StopAllVoices();
// Stops the playing voices of the character the name belongs to.
void StopCharacterVoices(std::u16string_view name);
// The length in seconds of the named voice; with an empty name, the
// greatest play position among the playing voices (0 when none plays).
double GetVoiceLength(std::u16string_view name);
