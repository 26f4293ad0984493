/*
 * Gives the valet menus their common rows and row contents. The plugin walks listed_valets and
 * lets the derived menu make each row through make_valet_row. A row's sheet comes from
 * status_parts, which is virtual, so a derived row can replace it and still use item_parts and
 * balloon_parts.
 */
#include "camp/valets/valet_lists.h"

#include "game_data/store/valet_roster.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/lists/facility_list.h"
#include "camp/viewers/valet_description.h"
#include "camp/valets/valet_order.h"
#include "foundation/format.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kNoValets = 132;

}  // namespace

void base_valets_menu_t::plugin_t::on_attach(position_t& position) { place_facility_list(position, width()); }

std::int32_t base_valets_menu_t::plugin_t::empty_text_id() { return kNoValets; }

void base_valets_menu_t::plugin_t::build_rows(widget::menu::menu_t& menu, itemlike_menu_t&)
{
  for (std::int32_t valet : listed_valets()) add_itemlike_row(menu, make_valet_row(valet));
}

std::pair<std::uint32_t, std::uint32_t> base_valets_menu_t::data_t::key() const
{
  return {static_cast<std::uint32_t>(valet_id), 0};
}

std::u16string base_valets_menu_t::data_t::label() const { return name_text(valet_id); }

maybe_text_t base_valets_menu_t::data_t::value_text() const
{
  // The roster is asked first, so a valet it does not hold shows an empty value instead of a
  // level.
  if (!data::valet_exists(valet_id)) return std::u16string();
  return format_wide(u"%I32i%s", data::valet_level(valet_id), u"");
}

void base_valets_menu_t::data_t::item_parts(parts_t& out, std::int32_t) const
{
  status_parts(out, system->balloon_viewer.get());
  // The row keeps a copy of the parts, so what they refer to stays held until the next call
  // replaces it or the row goes.
  parts = out;
}

void base_valets_menu_t::data_t::balloon_parts(parts_t& out) const
{
  status_parts(out, system->balloon_viewer.get());
  parts = out;
}

void base_valets_menu_t::data_t::status_parts(parts_t& out, balloon_viewer_t* viewer) const
{
  // Without a viewer there is nothing to describe, and out stays as the caller passed it.
  if (!viewer) return;
  valet_description_t sheet = viewer->describe_valet(valet_id, kind);
  out.push_back(sheet.content.token);
  if (sheet.figure) out.push_back(sheet.figure);
}

}  // namespace tobiro::camp
