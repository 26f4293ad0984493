#pragma once
// One global change counter per node kind. Adding an advancer, draw or
// render node moves its counter; a container re-sorts before its next pass
// when its stamp differs. Nothing moves the inputter counter, so inputters
// keep the order in which they were added.
#include <cstdint>

namespace tobiro::change_counters {

inline uint32_t advancer = 0;
inline uint32_t draw = 0;
inline uint32_t render = 0;
inline uint32_t inputter = 0;

}  // namespace tobiro::change_counters
