#include "backends/field_map.h"
#include "foundation/slot_listing.h"

field_pass_hook_t field_pass_hook;

service_slot<field_renderer_t>& field_renderer()
{
  static null_field_renderer_t none;
  static service_slot<field_renderer_t> slot(none);
  return slot;
}
const slot_listing listed_field_renderer{field_renderer};
