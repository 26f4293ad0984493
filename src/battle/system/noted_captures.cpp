/*
 * Holds one list, created on first use and shared by reference.
 */
#include "battle/system/noted_captures.h"

namespace tobiro::battle {

std::vector<noted_capture_t>& noted_captures()
{
  static std::vector<noted_capture_t> captures;
  return captures;
}

}  // namespace tobiro::battle
