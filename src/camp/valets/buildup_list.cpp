// The build-up list: one row per valet with its level; choosing a row opens
// the level counts beside it.
#include "camp/valets/buildup_counts.h"
#include "camp/valets/buildup_menu.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/viewers/money_viewers.h"
#include "camp/open_child_menu.h"
#include "camp/viewers/valet_description.h"
#include "camp/valets/valet_sheet_parts.h"
#include "foundation/format.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kTitle = 54;
constexpr std::int32_t kTitleRight = 148;
constexpr std::int32_t kLevelHighlight = 1;

}  // namespace

buildup_menu_t::plugin_t::plugin_t(system_t& system)
    : base_valets_menu_t::plugin_t(system), open_flag(std::make_shared<bool>(true))
{
}

std::u16string buildup_menu_t::plugin_t::title() { return ui_text(kTitle); }

maybe_text_t buildup_menu_t::plugin_t::title_right() { return ui_text(kTitleRight); }

// Supplies this menu's own row type, which adds the level, its colour and the price preview to a
// valet row.
std::unique_ptr<itemlike_data_t> buildup_menu_t::plugin_t::make_valet_row(std::int32_t valet)
{
  return std::make_unique<data_t>(*system, valet);
}

maybe_text_t buildup_menu_t::data_t::value_text() const
{
  const std::optional<std::int32_t> level = buildup_row_level(valet);
  // A valet outside the roster gets an empty text here, not an absent value.
  return level ? format_wide(u"%I32i%s", *level, u"") : std::u16string();
}

std::uint32_t buildup_menu_t::data_t::colour(bool enabled) const
{
  // An enabled row can still be grey when its valet is at the level cap; the colour does not stop
  // it from being chosen.
  return enabled ? buildup_row_colour(valet) : kRowDisabledColour;
}

void buildup_menu_t::data_t::status_parts(parts_t& out, balloon_viewer_t* viewer) const
{
  if (viewer) append_valet_sheet(out, viewer->describe_valet(valet, kLevelHighlight));
  // Both viewers are optional, and each part is added independently of the other. The price is
  // negated to show as money spent: 300 becomes a change of -300. At the cap there is no price, so
  // no money part is added.
  if (system->money_viewer)
    if (const std::optional<std::int32_t> price = buildup_one_level_price(valet))
      out.push_back(system->money_viewer->make_change(-*price));
}

std::int32_t buildup_menu_t::data_t::on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t&,
                                               bool) const
{
  // The child menu is opened against the chosen item. If it does not open, the row plays the other
  // sound and returns -1 instead of 0.
  if (!open_child_menu<buildup_menu_t>(host, &item, *this)) {
    ui_sound::play(u"se003");
    return -1;
  }
  ui_sound::play(u"se001");
  return 0;
}

}  // namespace tobiro::camp
