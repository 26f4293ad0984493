#pragma once
// The cache behind GetFrameTexture: the six frame images by role, shared
// while any appearance holds them and loaded again once all let them go.
// An image that could not be loaded is not looked for (nor logged) again
// until the device is reset or replaced, and no image outlives the device
// record that made it.
#include <array>
#include <cstdint>
#include <mutex>

#include "menu_toolkit/frame_resources.h"

namespace menu2 {

class frame_texture_cache_t {
 public:
  // Loads an image by its relative name ("frame0" ... "frame5"); null when
  // it cannot be loaded.
  using loader_t = D3DTexture* (*)(const char16_t* name);

  explicit frame_texture_cache_t(loader_t load) : load_(load) {}
  // The image of role `index` (0..5), possibly holding null; empty for any
  // other index.
  frame_texture_t get(int index);

 private:
  struct entry {
    std::weak_ptr<D3DTexture> held;
    // The device record and its reset count when the entry was filled.
    std::uint32_t serial = 0, resets = 0;
    bool missing = false;
  };

  loader_t load_;
  std::mutex lock_;
  std::array<entry, 6> table_{};
};

}  // namespace menu2
