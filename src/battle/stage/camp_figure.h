// The camp's figure of a race: the race's sprite figure on the camp's core.
#pragma once

#include "camp/camp_links.h"

namespace tobiro::Interface {

class camp_figure_maker_t : public camp::unit_figure_maker_t {
 public:
  std::shared_ptr<void> make_unit_figure(camp::system_t& system, std::int32_t race, float x, float y, float scale,
                                         float alpha) override;
};

}  // namespace tobiro::Interface
