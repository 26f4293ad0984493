// The sound fade-out service: groups of playing channels fade to silence
// in 100 ms steps (a full-volume channel stops on the tenth) on a timer of
// the main loop, which runs only while something fades. Each list entry
// holds one reference of its channel.
#pragma once

#include <vector>

class DSSound;

namespace tobiro::Interface {

// Takes over the references; the vector is empty afterwards. While the
// application shuts down the channels are let go at once.
void start_sound_fade(std::vector<DSSound*>& channels);
// One 100 ms step of every fading group.
void sound_fade_tick();
// The number of groups still fading.
std::size_t sound_fades_running();

}  // namespace tobiro::Interface
