#pragma once
// What every part of the system menu reaches around it: its sound effects,
// the input re-read after a page changes, and the screen scale.
#include <cstdint>

// Plays a sound effect ("se001" accept, "se002" cancel, "se003" refuse)
// once at the sound-effect volume. Tests put a recorder in its place.
extern void (*system_sound_player)(const char16_t* name);
inline void PlaySystemSound(const char16_t* name) { system_sound_player(name); }

// Re-reads the input devices and drops the queued key and mouse messages,
// so that the input that changed a page does not act again below it.
void ResyncMenuInput();

// The smaller of back-buffer width / 1280 and height / 720.
double MenuScreenScale();
