/*
 * Lets a tool's user pick the inventory item it acts on, with one kind of list each for appraisal,
 * enhancement and transfer. make_tool_plugin chooses the list from the tool's kind; the plugin
 * then copies the tool into every row it makes. A row answers whether it can be chosen and, when
 * selected, passes its index and tool to the matching item function, whose result goes through
 * with_result_sound.
 */
#include "camp/menus/tool_menus.h"

#include "game_data/record_queries.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/io.h"
#include "camp/lists/row_menus.h"
#include "menu_toolkit/backdrop_blur.h"
#include "camp/menus/transfer_tool.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t kAppraisalKind = 1;
constexpr std::int32_t kEnhancementKind = 3;
constexpr std::int32_t kCampEnhancementKind = 4;
constexpr std::int32_t kTransferKind = 6;

// A tool with a handle is identified by the handle's id, and only one without by its own `id`;
// title() makes the same choice, so name and skill belong to the same item.
const info::skillinf_t* tool_skill(const tool_t& tool)
{
  return data::find_skillinf(tool.handle ? tool.handle->id : tool.id);
}

}  // namespace

std::u16string tool_plugin_t::title() { return name_text(tool.handle ? tool.handle->id : tool.id); }

void tool_plugin_t::on_built(itemlike_menu_t&, widget::menu::menu_t&, const store_t&) { menu2::hold_bokeh(); }

bool appraise_menu_t::data_t::enabled() const
{
  // The inventory is looked up on each call, so the answer follows the list as it is now, not the
  // copy of the item in the row.
  return appraise_row_enabled(data::item_section_get(data::game_data_store().items), index);
}

std::int32_t appraise_menu_t::data_t::on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&,
                                                bool) const
{
  return with_result_sound(appraise_with_tool(*system->io, index, tool, 0));
}

std::unique_ptr<itemlike_data_t> appraise_menu_t::plugin_t::make_row(const data::item_t& item, std::int32_t index)
{
  return std::make_unique<data_t>(*system, item, index, tool);
}

bool extra_menu_t::data_t::enabled() const { return enhance_row_enabled(*system->io, index, skill); }

void extra_menu_t::data_t::adjust_mode(std::int32_t& mode) const
{
  // `mode` is both input and output: the enhancement rules get the present mode and the row's
  // enabled state and give back the mode to use.
  mode = enhance_adjust_mode(item, skill, enabled(), mode);
}

std::int32_t extra_menu_t::data_t::on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&, bool) const
{
  return with_result_sound(enhance_with_tool(*system->io, index, tool, skill, 0));
}

std::unique_ptr<itemlike_data_t> extra_menu_t::plugin_t::make_row(const data::item_t& item, std::int32_t index)
{
  return std::make_unique<data_t>(*system, item, index, tool, tool_skill(tool));
}

std::u16string transfer_menu_t::data_t::label() const
{
  // The label is taken from item_data_t by name, and its tags are darkened only when the row is
  // disabled. Drawing the label can thus be what first settles `enabled_`.
  const std::u16string plain = item_data_t::label();
  return enabled() ? plain : darken_colour_tags(plain);
}

bool transfer_menu_t::data_t::enabled() const
{
  // Zero means not yet asked, so a no has to be stored as -1; stored as 0 it would be worked out
  // again on every call. A clone copies the answer along with the row.
  if (enabled_ == 0) enabled_ = transfer_row_enabled(*system->io, index, tool) ? 1 : -1;
  return enabled_ > 0;
}

std::int32_t transfer_menu_t::data_t::on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&,
                                                bool) const
{
  return with_result_sound(transfer_with_tool(*system->io, index, tool, 0));
}

std::unique_ptr<itemlike_data_t> transfer_menu_t::plugin_t::make_row(const data::item_t& item, std::int32_t index)
{
  return std::make_unique<data_t>(*system, item, index, tool);
}

std::unique_ptr<itemlike_plugin_t> make_tool_plugin(system_t& system, std::int32_t kind, const tool_t& tool,
                                                    bool beside)
{
  switch (kind) {
    case kAppraisalKind:
      return std::make_unique<appraise_menu_t::plugin_t>(system, tool, beside);
    case kCampEnhancementKind:
      // Kind 4 opens nothing in a battle and otherwise shares the list of kind 3. Kind 3 itself
      // has no such test, so it opens in a battle too.
      if (system.io->in_battle()) return nullptr;
      [[fallthrough]];
    case kEnhancementKind:
      return std::make_unique<extra_menu_t::plugin_t>(system, tool, beside);
    case kTransferKind:
      return std::make_unique<transfer_menu_t::plugin_t>(system, tool, beside);
    default:
      return nullptr;
  }
}

}  // namespace tobiro::camp
