#include "backends/field_map.h"

field_pass_hook_t field_pass_hook;
field_renderer_entries_t field_renderer;
