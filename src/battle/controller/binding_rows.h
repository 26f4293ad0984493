// Which rows of the key binding table the battle controller reads for each
// of its commands.
#pragma once

#include "game_data/keys/key_bindings.h"

namespace tobiro::battle::binding_rows {

inline key_binding_t& skip(key_bindings_t& t) { return t.bind1; }
inline key_binding_t& aim(key_bindings_t& t) { return t.bind5; }
inline key_binding_t& face(key_bindings_t& t) { return t.bind12; }
inline key_binding_t& diagonal(key_bindings_t& t) { return t.bind13; }
inline key_binding_t& log_back(key_bindings_t& t) { return t.pair8.first; }
inline key_binding_t& log_forward(key_bindings_t& t) { return t.pair8.second; }
inline key_binding_t& radar_back(key_bindings_t& t) { return t.pair10.first; }
inline key_binding_t& radar_forward(key_bindings_t& t) { return t.pair10.second; }

}  // namespace tobiro::battle::binding_rows
