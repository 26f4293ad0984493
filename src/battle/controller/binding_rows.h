// Which rows of the key binding table the battle's commands read.
#pragma once

#include <array>

#include "game_data/keys/key_bindings.h"

namespace tobiro::battle::binding_rows {

// Two strike commands; each fires alone, never bound with confirm.
inline key_binding_t& strike(key_bindings_t& t, int n) { return n == 1 ? t.bind1 : t.bind2; }
inline key_binding_t& confirm(key_bindings_t& t) { return t.bind3; }
inline key_binding_t& diagonal(key_bindings_t& t) { return t.bind4; }
inline key_binding_t& aim(key_bindings_t& t) { return t.bind5; }
inline key_binding_t& menu(key_bindings_t& t) { return t.bind6a; }
// Shares confirm's default key: while aiming, the key faces the enemy.
inline key_binding_t& face(key_bindings_t& t) { return t.bind7; }
inline key_binding_t& radar_back(key_bindings_t& t) { return t.pair8.first; }
inline key_binding_t& radar_forward(key_bindings_t& t) { return t.pair8.second; }
inline key_binding_t& log_back(key_bindings_t& t) { return t.pair10.first; }
inline key_binding_t& log_forward(key_bindings_t& t) { return t.pair10.second; }
// The special commands 0x10000050, 0x10000051 and 0x10000052, in order.
inline std::array<key_binding_t*, 3> specials(key_bindings_t& t) { return {&t.bind12, &t.bind13, &t.bind14}; }
inline key_binding_t& switch_leader(key_bindings_t& t) { return t.bind15; }

}  // namespace tobiro::battle::binding_rows
