#include "camp/camp_links.h"
#include "foundation/slot_listing.h"

namespace tobiro::camp {

service_slot<battle_link_t>& battle_link()
{
  static null_battle_link_t none;
  static service_slot<battle_link_t> slot(none);
  return slot;
}
const slot_listing listed_battle_link{battle_link};

service_slot<effect_link_t>& effect_link()
{
  static null_effect_link_t none;
  static service_slot<effect_link_t> slot(none);
  return slot;
}
const slot_listing listed_effect_link{effect_link};

service_slot<unit_figure_maker_t>& unit_figure_maker()
{
  static null_unit_figure_maker_t none;
  static service_slot<unit_figure_maker_t> slot(none);
  return slot;
}
const slot_listing listed_unit_figure_maker{unit_figure_maker};

}  // namespace tobiro::camp
