/*
 * Lists the repositioning skills and uses the one that is chosen. build_rows makes a row for each
 * skill, usable or not; a row can be chosen only if the party has a valet and the io allows the
 * skill. Selecting it calls the io's use_skill and sounds the result.
 */
#include "camp/skills/repos_menu.h"

#include <utility>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/io.h"
#include "camp/lists/row_menus.h"
#include "camp/lists/skill_balloon.h"
#include "camp/skills/skill_rows.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t kTitle = 60;

}  // namespace

bool party_has_valet() { return !data::int_set_section_get(data::game_data_store().avalet).empty(); }

repos_menu_t::data_t::data_t(system_t& system_, std::int32_t skill_id_)
    : system(&system_), skill_id(skill_id_), record(data::find_skillinf(skill_id_))
{
}

std::pair<std::uint32_t, std::uint32_t> repos_menu_t::data_t::key() const
{
  return {static_cast<std::uint32_t>(skill_id), 0};
}

std::u16string repos_menu_t::data_t::label() const { return name_text(skill_id); }

// The valet test comes first, so without one the io is not asked.
bool repos_menu_t::data_t::enabled() const { return party_has_valet() && system->io->can_use_skill(skill_id); }

void repos_menu_t::data_t::balloon_parts(parts_t& parts) const
{
  append_skill_description(*system, parts, skill_id, {skill_id, 0}, record);
  // The description is added for every row, the targets only for one that can be used, so a
  // disabled skill can still be read about.
  if (enabled()) append_skill_targets(*system, parts, record);
}

std::int32_t repos_menu_t::data_t::on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&, bool) const
{
  return with_result_sound(system->io->use_skill(skill_id, 0));
}

std::u16string repos_menu_t::plugin_t::title() { return ui_text(kTitle); }

void repos_menu_t::plugin_t::build_rows(widget::menu::menu_t& menu, itemlike_menu_t&)
{
  // Drops a cursor left from an earlier build; one meant for this list has to be set after the
  // rows are made.
  pending_cursor = -1;
  for (std::int32_t id : repositioning_skills()) add_itemlike_row(menu, std::make_unique<data_t>(*system, id));
}

// Hands the cursor out once and resets it to -1, so a later call does not jump back to the same
// row.
std::int32_t repos_menu_t::plugin_t::initial_cursor() { return std::exchange(pending_cursor, -1); }

}  // namespace tobiro::camp
