/*
 * Defines the slots through which the camp reaches the battle, the effects and the race figures.
 * Each accessor names the null object its slot falls back on, and a listing is built from the
 * accessor.
 */
#include "camp/camp_links.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::camp {

service_slot<battle_link_t>& battle_link() { return null_object_slot<battle_link_t, null_battle_link_t>(); }
const slot_listing listed_battle_link{battle_link};

service_slot<effect_link_t>& effect_link() { return null_object_slot<effect_link_t, null_effect_link_t>(); }
const slot_listing listed_effect_link{effect_link};

service_slot<unit_figure_maker_t>& unit_figure_maker()
{
  return null_object_slot<unit_figure_maker_t, null_unit_figure_maker_t>();
}
const slot_listing listed_unit_figure_maker{unit_figure_maker};

}  // namespace tobiro::camp
