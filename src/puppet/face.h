#pragma once
#include <cstdint>

namespace tobiro::puppet {

// The face an animation asks of the material texture animation.
struct face_ex {
  std::int32_t id = -1;
  bool flag = false;
};

}  // namespace tobiro::puppet
