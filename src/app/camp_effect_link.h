#pragma once
// The camp's effect link answered by the effect runtime. src/app installs it.
#include <cstdint>

#include "camp/camp_links.h"

class camp_effect_link_t : public tobiro::camp::effect_link_t {
 public:
  void clear_all_effects() override;
  std::int32_t live_effect_count() override;
  // A rising hit with its sounds at the world point under the point (x, y)
  // of the 1280x720 layout, as deep as the point the camera looks at.
  void spawn_rising_light(tobiro::camp::system_t& system, float x, float y, std::uint32_t colour,
                          float factor) override;
};
