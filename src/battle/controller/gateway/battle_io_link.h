// The camp's link to the battle's gateway, installed in the camp's slot so
// that the camp's menus opened inside a battle work on the battle.
#pragma once

#include "camp/camp_links.h"

namespace tobiro::battle {

camp::battle_link_t& battle_io_link();

}  // namespace tobiro::battle
