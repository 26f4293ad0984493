// The shortcut facility opens the shortcuts list on the pressed number; it
// lives apart from the other facilities because the list reaches the skill
// lists, which use the facilities' colours.
#include <memory>

#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/facilities/shortcuts_menu.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {

void shortcut_t::start(system_t& system)
{
  if (!make_itemlike_menu(system, {}, std::make_unique<shortcuts_menu_t::plugin_t>(system, number)))
    ui_sound::play(u"se003");
}

}  // namespace tobiro::camp
