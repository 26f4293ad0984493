/*
 * Lists the valets that the summoning skill can call and sends the chosen one to the data
 * interface. build_rows decides once whether the skill is usable and gives every row either the
 * skill record or null. That pointer then governs a row's key, whether it is enabled and what
 * selecting it does. Level, colour and presence are read from the current data whenever they are
 * asked for.
 */
#include "camp/skills/summon_menu.h"

#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/shortcut_entries.h"
#include "game_data/store/valet_growth.h"
#include "camp/viewers/balloon_viewer.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/row_colours.h"
#include "camp/io.h"
#include "camp/lists/row_menus.h"
#include "menu_toolkit/backdrop_blur.h"
#include "camp/viewers/valet_description.h"
#include "foundation/format.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t kLevelHeading = 129;
constexpr std::int32_t kLevelFormat = 130;

}  // namespace

std::pair<std::uint32_t, std::uint32_t> summon2_menu_t::data_t::key() const
{
  // Without a usable skill the row has the empty key, the same one a locked skill has in the skill
  // list.
  if (!skill) return {0, 0};
  return {std::uint32_t(skill->skill_id), std::uint32_t(valet)};
}

std::u16string summon2_menu_t::data_t::label() const { return name_text(valet); }

maybe_text_t summon2_menu_t::data_t::value_text() const
{
  const data::valet_map_t& valets = data::valet_section_get();
  const auto it = valets.find(valet);
  // A valet missing from the section is shown at level 1.
  return format_checked(ui_text(kLevelFormat), it != valets.end() ? it->second.level_state.level : 1);
}

bool summon2_menu_t::data_t::enabled() const { return skill && system->io->can_summon_valet(valet); }

std::uint32_t summon2_menu_t::data_t::colour(bool enabled) const
{
  // Presence is tested first, so a valet already there is yellow whether or not its row is
  // enabled.
  if (system->io->valet_present(valet)) return kYellow;
  return enabled ? kRowEnabledColour : kRowDisabledColour;
}

void summon2_menu_t::data_t::balloon_parts(parts_t& parts) const
{
  if (!system->balloon_viewer) return;
  const valet_description_t described = system->balloon_viewer->describe_valet_with_shortcut(valet, {});
  parts.push_back(described.content.token);
  // The figure is optional, and a null one must not be put among the parts.
  if (described.figure) parts.push_back(described.figure);
}

std::int32_t summon2_menu_t::data_t::on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&,
                                               bool) const
{
  // Guards the dereference below: without a skill the row answers as refused and never reaches
  // summon.
  if (!skill) return with_result_sound(io_t::refused);
  return with_result_sound(system->io->summon(skill->skill_id, valet, 0));
}

summon2_menu_t::plugin_t::plugin_t(system_t& system, std::int32_t skill_id_, const info::skillinf_t* skill_)
    : itemlike_plugin_t(system), skill_id(skill_id_), skill(skill_)
{
  // Runs once as the list's plugin is made, before build_rows reads the valets.
  data::normalize_spoofers();
}

std::u16string summon2_menu_t::plugin_t::title() { return name_text(skill_id); }

maybe_text_t summon2_menu_t::plugin_t::title_right() { return ui_text(kLevelHeading); }

void summon2_menu_t::plugin_t::on_built(itemlike_menu_t&, widget::menu::menu_t&, const store_t&)
{
  menu2::hold_bokeh();
}

void summon2_menu_t::plugin_t::build_rows(widget::menu::menu_t& menu, itemlike_menu_t&)
{
  if (system->io->in_battle()) data::valet_section_for_change();
  // Settled before the loop, so all rows of one build agree. A skill that becomes usable later
  // takes effect at the next build.
  const info::skillinf_t* usable = skill && system->io->can_use_skill(skill->skill_id) ? skill : nullptr;
  // Valets whose valet_flag is not 0 get no row.
  for (const auto& [id, valet] : data::valet_section_get())
    if (valet.valet_flag == 0) add_itemlike_row(menu, std::make_unique<data_t>(*system, id, usable));
}

}  // namespace tobiro::camp
