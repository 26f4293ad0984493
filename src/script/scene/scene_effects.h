#pragma once
// The effect command: timed actions collected one by one, then handed to a
// scene object as its queue.
#include <cstdint>
#include <string>

// Kind 0 hands the collected actions to the object named by the text (the
// current layer when empty), merged in the mode trunc(x) (0 below 1), and
// empties the collection whether or not such an object exists. Any other
// kind collects one action of that type; fractions of the screen become
// pixels. A time of 1000 or an ease of 1000 keeps the action's default; a
// negative time runs alongside the actions after it.
void AddEffect(int32_t kind, double x, double y, int32_t i1, int32_t i2, int32_t i3, int32_t i4,
               const std::u16string& text, double time, int32_t ease);
