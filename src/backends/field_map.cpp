/*
 * Defines the pass hook, empty at first, and the renderer slot backed by the null renderer.
 */
#include "backends/field_map.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

field_pass_hook_t field_pass_hook;

service_slot<field_renderer_t>& field_renderer() { return null_object_slot<field_renderer_t, null_field_renderer_t>(); }
const slot_listing listed_field_renderer{field_renderer};
