/*
 * Lists how many levels one valet can gain for the money at hand, previews each count and carries
 * out the chosen one. build() fills costs, the table that on_decide and describe index by count
 * and use as their upper limit. A decided count goes to build_up, which takes a snapshot, raises
 * the stored valet, brings the viewers up to date and closes the menu. The payload tells the rows
 * apart: an integer is a count, true is the back row, and the message row carries none.
 */
#include "camp/valets/buildup_menu.h"

#include <algorithm>

#include "game_data/store/valet_growth.h"
#include "game_data/store/value_tables.h"
#include "camp/valets/buildup_counts.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/row_colours.h"
#include "camp/menu_anchor.h"
#include "camp/viewers/money_viewers.h"
#include "camp/viewers/valet_description.h"
#include "camp/valets/valet_growth_report.h"
#include "camp/valets/valet_sheet_parts.h"
#include "foundation/format.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kFontSize = 20;
constexpr std::int32_t kShownRows = 10;
constexpr std::int32_t kBack = 43;
constexpr std::int32_t kCountFormat = 121;
constexpr std::int32_t kLevelHighlight = 1;
constexpr float kReportOffset = -0.075f;
// The message row ignores the decide input the menu would otherwise repeat.
constexpr std::int32_t kMessageInputLimit = 17;

}  // namespace

buildup_menu_t::buildup_menu_t(const std::shared_ptr<buildup_menu_t>& self, system_t& system,
                               const lineage_t& parent_lineage, const data_t& chosen)
    : itemlike_submenu_t(self, system, parent_lineage, chosen), valet(chosen.valet), anchor(cursor_anchor(*this, 1))
{
  // The sheet parts go into a member, so they are held as long as the menu is.
  if (system.balloon_viewer)
    append_valet_sheet(valet_part_, system.balloon_viewer->describe_valet(valet, kLevelHighlight));
  build();
}

void buildup_menu_t::build()
{
  const buildup_offer_t offer = buildup_offer(valet);
  costs = offer.costs;
  const bool offers = !offer.counts.empty();
  // One row is added for back before the cap: 3 counts show 4 rows, 25 counts show 10.
  const std::int32_t shown = std::min(static_cast<std::int32_t>(offer.counts.size()) + 1, kShownRows);
  // offer is captured by reference, so the callback may only run before build returns.
  open_menu(kFontSize, offers ? anchor : position_t{}, offers ? shown : 1, -1.0f, 0,
            [&offer](widget::menu::menu_t& menu, store_t& kept) {
              if (offer.counts.empty()) {
                menu.add_item(ui_text(offer.message_text), any::CAny(), kWhite, 0);
                menu.list().highest_repeating_input = kMessageInputLimit;
                return;
              }
              const std::u16string format = ui_text(kCountFormat);
              for (std::int32_t n : offer.counts)
                menu.add_item(format_checked(format, n), any::CAny::FromInt(n), kWhite, 0);
              menu.add_item(ui_text(kBack), any::CAny::FromObject(true), kWhite, 0);
              kept.row = static_cast<std::int32_t>(buildup_start_item(offer));
            });
}

void buildup_menu_t::on_decide(menu2::CMenu2Item*, const any::CAny& payload)
{
  if (payload.Holds<bool>()) {
    if (payload.As<bool>()) cancel();
    return;
  }
  // A payload that is no integer counts as 0, so deciding the message row closes the menu.
  const bool integer = payload.kind() == any::CAny::Integer2 || payload.kind() == any::CAny::Integer3;
  const std::int32_t n = integer ? payload.AsInt() : 0;
  if (n <= 0) {
    suicide();
    return;
  }
  // Index n holds the price of n levels, so a table of 4 entries accepts 1 to 3 and refuses 4.
  if (static_cast<std::size_t>(n) >= costs.size()) {
    ui_sound::play(u"se003");
    return;
  }
  build_up(n);
}

void buildup_menu_t::build_up(std::int32_t levels)
{
  // The snapshot has to be taken before build_up_valet; taken later it would already hold the
  // raised values.
  valet_growth_report report{valet, valet_growth_snapshot(valet), {}};
  if (!data::build_up_valet(valet, levels).done) {
    ui_sound::play(u"se003");
    return;
  }
  if (money_viewer_t* money = system->money_viewer.get()) {
    money->set_amount(data::get_integer_value(data::money_entry));
    money->refresh();
  }
  play_buildup_effect(*system);
  // The new sheet must join report.held before the report is moved away below.
  if (system->balloon_viewer)
    append_valet_sheet(report.held, system->balloon_viewer->describe_valet(valet, kLevelHighlight));
  show_valet_growth(std::move(report), *system, nullptr, kReportOffset);
  suicide();
}

void buildup_menu_t::describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts)
{
  const any::CAny* payload = item && menu ? menu->payload_of(item) : nullptr;
  if (!payload) return;
  money_viewer_t* money = system->money_viewer.get();
  if (payload->Holds<bool>()) {
    if (money) parts.push_back(money->make_change(0));
    if (payload->As<bool>() && system->balloon_viewer)
      parts.push_back(describe_text_id(*system->balloon_viewer, kBack).token);
    return;
  }
  const bool integer = payload->kind() == any::CAny::Integer2 || payload->kind() == any::CAny::Integer3;
  const std::int32_t n = integer ? payload->AsInt() : 0;
  // This is the range on_decide accepts, so a count it would refuse gets no preview.
  if (n <= 0 || !money || static_cast<std::size_t>(n) >= costs.size()) return;
  parts.push_back(money->make_change(-costs[static_cast<std::size_t>(n)]));
  if (system->balloon_viewer)
    append_valet_sheet(parts, system->balloon_viewer->describe_valet_with_level(valet, n, kLevelHighlight));
}

}  // namespace tobiro::camp
