// The youriki list: one row per valet with its youriki; choosing a row opens
// the valet's ranks.
#include "game_data/store/valet_growth.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/viewers/money_viewers.h"
#include "camp/open_child_menu.h"
#include "camp/viewers/valet_description.h"
#include "camp/valets/valet_popups.h"
#include "camp/valets/valet_sheet_parts.h"
#include "camp/valets/youriki_menu.h"
#include "foundation/format.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kTitle = 61;
constexpr std::int32_t kTitleRight = 163;

}  // namespace

std::u16string youriki_menu_t::plugin_t::title() { return ui_text(kTitle); }

maybe_text_t youriki_menu_t::plugin_t::title_right() { return ui_text(kTitleRight); }

std::unique_ptr<itemlike_data_t> youriki_menu_t::plugin_t::make_valet_row(std::int32_t valet)
{
  // The row gets the number alone and reads its values from the store whenever it is drawn or
  // described.
  return std::make_unique<data_t>(*system, valet);
}

maybe_text_t youriki_menu_t::data_t::value_text() const
{
  return format_wide(u"%I32i%s", data::valet_youriki(valet), u"");
}

std::uint32_t youriki_menu_t::data_t::colour(bool enabled) const
{
  // The rank colour applies to enabled rows; a disabled one takes the common disabled colour
  // whatever its rank.
  return enabled ? youriki_row_colour(valet) : kRowDisabledColour;
}

// The sheet is made once: a second copy through the camp's own balloon
// viewer would only cover the first.
void youriki_menu_t::data_t::status_parts(parts_t& out, balloon_viewer_t* viewer) const
{
  // A caller without a viewer of its own gets the camp's; if that is missing too, the sheet is
  // left out and the remaining parts still follow.
  if (!viewer) viewer = system->balloon_viewer.get();
  if (viewer) append_valet_sheet(out, viewer->describe_valet(valet, kind));
  if (auto* youkon = dynamic_cast<dynamic_youkon_viewer_t*>(system->money_viewer.get())) {
    const std::int32_t rank = data::valet_youriki_rank(valet);
    // The quote runs from the held rank to the one above it, and its cost is negated because the
    // viewer expects a change: at rank 2, a price of 300 for rank 3 shows as -300.
    out.push_back(youkon->make_change(-data::try_youriki_rank(valet, rank, rank + 1).cost));
  }
  if (popup_owner_t popup = valet_youriki_part(valet, 0)) out.push_back(popup);
}

std::int32_t youriki_menu_t::data_t::on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t&,
                                               bool) const
{
  // The child menu is tried first: if it does not open, the row answers with the refusal sound and
  // -1, otherwise with the opening sound and 0.
  if (!open_child_menu<youriki_menu_t>(host, &item, valet)) {
    ui_sound::play(u"se003");
    return -1;
  }
  ui_sound::play(u"se001");
  return 0;
}

}  // namespace tobiro::camp
