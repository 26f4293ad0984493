#pragma once
// What every part of the system menu reaches around it: its sound effects,
// the input re-read after a page changes, and the screen scale.
#include "foundation/service_slot.h"

#include <cstdint>

// The sound effects of the system menu ("se001" accept, "se002" cancel,
// "se003" refuse), each played once. The game plays them as the scenario's
// sounds; without a player the menu is silent.
class system_sound_t {
 public:
  virtual ~system_sound_t() = default;
  virtual void play(const char16_t* name) = 0;
};

class null_system_sound_t : public system_sound_t {
 public:
  void play(const char16_t*) override {}
};
service_slot<system_sound_t>& system_sound();

// The scenario's sound effects at the sound-effect volume.
system_sound_t& scenario_system_sound();

inline void PlaySystemSound(const char16_t* name) { system_sound()->play(name); }

// Re-reads the input devices and drops the queued key and mouse messages,
// so that the input that changed a page does not act again below it.
void ResyncMenuInput();

// The smaller of back-buffer width / 1280 and height / 720.
double MenuScreenScale();
