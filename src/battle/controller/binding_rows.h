// Which rows of the key binding table the battle controller reads for each
// of its commands.
#pragma once

#include <array>

#include "game_data/keys/key_bindings.h"

namespace tobiro::battle::binding_rows {

inline key_binding_t& skip(key_bindings_t& t) { return t.bind1; }
inline key_binding_t& confirm(key_bindings_t& t) { return t.bind2; }
// The two strike commands; the second shares the first's default key
// from the other group.
inline key_binding_t& strike(key_bindings_t& t, int n) { return n == 1 ? t.bind3 : t.bind7; }
inline key_binding_t& aim(key_bindings_t& t) { return t.bind5; }
inline key_binding_t& menu(key_bindings_t& t) { return t.bind6a; }
inline key_binding_t& log_back(key_bindings_t& t) { return t.pair10.first; }
inline key_binding_t& log_forward(key_bindings_t& t) { return t.pair10.second; }
inline key_binding_t& radar_back(key_bindings_t& t) { return t.pair8.first; }
inline key_binding_t& radar_forward(key_bindings_t& t) { return t.pair8.second; }
inline key_binding_t& face(key_bindings_t& t) { return t.bind12; }
inline key_binding_t& diagonal(key_bindings_t& t) { return t.bind13; }
inline key_binding_t& switch_leader(key_bindings_t& t) { return t.bind15; }
// The special commands 0x10000050, 0x10000051 and 0x10000052 in order; the
// table has no row for the third, which never fires.
inline std::array<key_binding_t*, 3> specials(key_bindings_t& t) { return {&t.bind4, &t.bind14, nullptr}; }

}  // namespace tobiro::battle::binding_rows
