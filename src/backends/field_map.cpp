#include "backends/field_map.h"

field_pass_hook_t field_pass_hook;

service_slot<field_renderer_t>& field_renderer()
{
  static null_field_renderer_t none;
  static service_slot<field_renderer_t> slot(none);
  return slot;
}
