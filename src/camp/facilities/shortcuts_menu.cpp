/*
 * Builds the list of ten shortcuts for the player currently controlled. Each build reads that
 * player's stored entries and the skills on offer from io, then lets make_shortcut_row choose the
 * rows.
 */
#include "camp/facilities/shortcuts_menu.h"

#include <utility>

#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/io.h"
#include "camp/lists/shortcut_registration.h"
#include "camp/facilities/shortcut_rows.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t kTitle = 50;
constexpr std::int32_t kLeft = 160;
constexpr std::int32_t kTop = 140;
constexpr std::int32_t kEntries = 10;

}  // namespace

// A negative number means no starting row; others are turned into a row index.
shortcuts_menu_t::plugin_t::plugin_t(system_t& system, std::int32_t number)
    : itemlike_plugin_t(system), start_row(number < 0 ? -1 : shortcut_index(number))
{
}

std::u16string shortcuts_menu_t::plugin_t::title() { return ui_text(kTitle); }

void shortcuts_menu_t::plugin_t::on_attach(position_t& position) { position = {kLeft, kTop}; }

// The other member's shortcuts show after a switch of the controlled
// player, so the rows are made again at every build.
void shortcuts_menu_t::plugin_t::build_rows(widget::menu::menu_t& menu, itemlike_menu_t&)
{
  shortcut_sources_t sources;
  sources.player = data::get_integer_value(data::current_player_entry);
  // Other units have no stored shortcuts here, so they get ten empty rows. This test also has to
  // precede the choice below, which would give any unit but the second player entry 0.
  if (sources.player != data::first_player_unit && sources.player != data::second_player_unit) {
    for (std::int32_t entry = 0; entry < kEntries; ++entry)
      add_itemlike_row(menu, make_empty_shortcut_row(shortcut_number(entry)));
    return;
  }
  const auto& entries = data::shortcut_section_get()[sources.player == data::second_player_unit ? 1 : 0];
  sources.learnable = system->io->learnable_skills();
  sources.deviltry = system->io->deviltry_skills();
  for (std::int32_t entry = 0; entry < kEntries; ++entry)
    add_itemlike_row(menu, make_shortcut_row(*system, shortcut_number(entry),
                                             data::unpack_shortcut(entries[static_cast<std::size_t>(entry)]), sources));
}

// Gives the starting row once and leaves -1 behind, so later builds do not jump back to the
// pressed number.
std::int32_t shortcuts_menu_t::plugin_t::initial_cursor() { return std::exchange(start_row, -1); }

}  // namespace tobiro::camp
