#include "game_data/store/running_battle.h"

namespace tobiro::data {

namespace {

running_battle_t* g_battle = nullptr;

}  // namespace

running_battle_t* running_battle() { return g_battle; }
void set_running_battle(running_battle_t* battle) { g_battle = battle; }

}  // namespace tobiro::data
