// Every benchmark program starts on the heap setting the game starts with,
// so a frame measured here pays for its memory what it pays in the game.
#include "app/heap_setting.h"

namespace {

[[maybe_unused]] const bool heap_set = (keep_freed_memory_for_the_next_frame(), true);

}  // namespace
