// The game's wiring leaves no seam on its null object: after the same
// installation the game runs, every service slot holds the game's own
// implementation, except those listed here, each with why it stays empty.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/game_wiring.h"
#include "battle/logic/engine/flee_from.h"
#include "battle/logic/engine/weapon_turned_use.h"
#include "battle/logic/skill_use.h"
#include "battle/turn/helpers/seeded_cells.h"
#include "foundation/slot_listing.h"
#include "shell/startup.h"

namespace {

// Holding the game's run function links what the game links, so every slot
// the game can reach registers here, not only those the installation names.
int (*volatile const run_game)() = &RunGame;
// Slots whose users the game may or may not link, as the build groups its
// objects: held here so that they register either way.
using namespace tobiro::battle;
void* volatile const seams_held[] = {reinterpret_cast<void*>(&logic::flee_points),
                                     reinterpret_cast<void*>(&logic::weapon_use_source),
                                     reinterpret_cast<void*>(&turn::seeded_cell_search)};

// The slots allowed to hold their null objects after the game's wiring,
// each with why.
const std::map<std::string, std::string> stays_null = {
    // No rule of the game defines an answer: the null object is the game's
    // behaviour.
    {"tobiro::battle::floor_warp_t", "no floor record holds warp points"},
    {"tobiro::Interface::floor_darkness_t", "no floor record holds the dark scale"},
    {"tobiro::battle::act::entry_popups_t", "no pop-up of the HUD is defined for a use's warning entries"},
    {"tobiro::battle::act::weighted_popups_t", "no pop-up of the HUD is defined for a hit's weight"},
    {"tobiro::battle::hud_menu_maker_t", "the HUD menu's title and commands are not defined"},
    {"tobiro::battle::logic::skill_engine_t", "no rule says how damage changes a unit's conditions"},
    {"tobiro::battle::turn::pending_command_check_t", "the controller's kept position record has no defined end"},
    {"tobiro::battle::logic::flee_points_t", "no rule says which points a threat's side adds to a flight"},
    {"tobiro::battle::logic::weapon_use_source_t", "the battle's data gives no answer for a backwards weapon use"},
    {"tobiro::battle::turn::seeded_cell_search_t", "the rules define no answer for the seeded cell search"},
    // Installed by a running battle for as long as it runs.
    {"tobiro::battle::floors_t", "the running battle's floors"},
    {"tobiro::data::running_battle_t", "the running battle"},
};

TEST(GameWiring, EverySlotHoldsTheGamesImplementation)
{
  InstallGame();
  std::string still_null;
  std::string listed_but_filled;
  for (const slot_listing* slot : listed_slots()) {
    const std::string name = slot->service_name();
    const bool listed = stays_null.contains(name);
    if (slot->holds_null() && !listed) still_null += "\n  " + name;
    if (!slot->holds_null() && listed) listed_but_filled += "\n  " + name;
  }
  std::string listed_but_absent;
  for (const auto& [name, why] : stays_null) {
    bool found = false;
    for (const slot_listing* slot : listed_slots()) found = found || slot->service_name() == name;
    if (!found) listed_but_absent += "\n  " + name;
  }
  EXPECT_TRUE(listed_but_absent.empty()) << "listed, but no such slot:" << listed_but_absent;
  EXPECT_TRUE(still_null.empty()) << "slots on their null objects:" << still_null;
  EXPECT_TRUE(listed_but_filled.empty()) << "listed as empty but installed:" << listed_but_filled;
}

}  // namespace
