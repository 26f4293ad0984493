// A model drawn on the stage skips the cockpit's darkening: its light is
// off and the ambient undimmed while the model draws.
#pragma once

namespace tobiro::Interface {

class stage_light_query_t;

stage_light_query_t& cockpit_dark_light();

}  // namespace tobiro::Interface
