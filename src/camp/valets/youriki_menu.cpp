/*
 * Shows one valet's ranks and lets the player buy up to one of them or give all of them back.
 * build() stores a quote in each rank item's payload, and on_decide() and describe() work from
 * that quote, so a change of rank closes the menu instead of leaving old quotes in it. A purchase
 * closes it at once and passes the display to the growth report; a reset asks first and closes it
 * after a notice. Message boxes answer later, so their callbacks hold the node weakly.
 */
#include "camp/valets/youriki_menu.h"

#include <algorithm>

#include "game_data/store/valet_growth.h"
#include "game_data/interface/msgbox.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/row_colours.h"
#include "camp/viewers/money_viewers.h"
#include "camp/viewers/valet_description.h"
#include "camp/valets/valet_growth_report.h"
#include "camp/valets/valet_popups.h"
#include "camp/valets/valet_sheet_parts.h"
#include "foundation/format.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {
namespace {

constexpr std::uint32_t kTitleColour = 0xFF00FFFFu;
constexpr std::int32_t kYourikiHighlight = 3;
constexpr std::int32_t kBack = 43;
constexpr std::int32_t kReset = 62;
constexpr std::int32_t kNothingToReset = 188;
constexpr std::int32_t kResetQuestion = 186;
constexpr std::int32_t kResetDone = 187;
constexpr float kReportOffset = -0.075f;

// Gives 0 for the name row's empty payload, which on_decide() then ignores without a sound.
std::int32_t id_of(const any::CAny& payload)
{
  const bool integer = payload.kind() == any::CAny::Integer2 || payload.kind() == any::CAny::Integer3;
  return integer ? payload.AsInt() : 0;
}

}  // namespace

youriki_menu_t::youriki_menu_t(const std::shared_ptr<youriki_menu_t>& self, system_t& system,
                               const lineage_t& parent_lineage, std::int32_t valet_)
    : menu_node_t(self, system, parent_lineage), valet(valet_)
{
  // This sheet is held for the menu's whole life. Previews opened later lie above it in the
  // balloon, and it shows again when they are released, which is why describe() adds no sheet for
  // the back item.
  if (system.balloon_viewer)
    append_valet_sheet(valet_part_, system.balloon_viewer->describe_valet(valet, kYourikiHighlight));
  build();
}

void youriki_menu_t::build()
{
  // The ranks and the current rank are read together, as previews measure the quotes against this
  // rank.
  ranks = youriki_ranks(valet);
  current_rank = data::valet_youriki_rank(valet);
  open_menu_centred([this](widget::menu::menu_t& menu, store_t& kept) {
    menu.add_item(name_text(valet), any::CAny(), kTitleColour, kInsetStyle);
    for (const youriki_rank_t& rank : ranks)
      menu.add_item(format_checked(ui_text(youriki_rank_format(rank.state)), name_text(rank.skill_id)),
                    any::CAny::FromObject(rank), youriki_rank_colour(rank.state), 0);
    // The payload itself says whether there is anything to give back: 62 leads to the question,
    // 188 to the notice, and the item is grey in the second case.
    const std::int32_t reset = youriki_reset_payload(valet);
    menu.add_item(ui_text(kReset), any::CAny::FromInt(reset), reset == kReset ? kWhite : kGrey, 0);
    menu.add_item(ui_text(kBack), any::CAny::FromInt(kBack), kWhite, 0);
    kept.row = static_cast<std::int32_t>(youriki_start_item(ranks));
  });
}

void youriki_menu_t::on_decide(menu2::CMenu2Item*, const any::CAny& payload)
{
  // Rank items carry an object and the others an integer, so the type is tested before the id is
  // read.
  if (payload.Holds<youriki_rank_t>()) {
    const youriki_rank_t& rank = payload.As<youriki_rank_t>();
    if (rank.state == youriki_state_t::buyable) {
      buy(rank);
      return;
    }
    ui_sound::play(u"se003");
    // A state without a text gives 0, so a barred rank is refused with the sound alone.
    if (const std::int32_t notice = youriki_rank_notice(rank.state)) tell(notice);
    return;
  }
  switch (id_of(payload)) {
    case kBack:
      cancel();
      return;
    case kNothingToReset:
      ui_sound::play(u"se003");
      tell(kNothingToReset);
      return;
    case kReset:
      ask_reset();
      return;
    default:
      return;
  }
}

void youriki_menu_t::buy(const youriki_rank_t& rank)
{
  // The snapshot has to be taken before the purchase, or the report would have no earlier values
  // to compare with.
  valet_growth_report report{valet, valet_growth_snapshot(valet), {}};
  if (!data::buy_youriki_rank(valet, rank.rank_step)) {
    ui_sound::play(u"se003");
    return;
  }
  if (system->money_viewer) system->money_viewer->refresh();
  play_buildup_effect(*system);
  // The sheet and the popup are made after the purchase, so they show the new rank, and the report
  // holds them because this menu is about to close.
  if (system->balloon_viewer)
    append_valet_sheet(report.held, system->balloon_viewer->describe_valet(valet, kYourikiHighlight));
  if (popup_owner_t popup = valet_youriki_part(valet, 0)) report.held.push_back(std::move(popup));
  show_valet_growth(std::move(report), *system, nullptr, kReportOffset);
  suicide();
}

void youriki_menu_t::ask_reset()
{
  ui_sound::play(u"se001");
  system_t* owner = system;
  const std::int32_t id = valet;
  const std::weak_ptr<node_t> weak = weak_from_this();
  // The callback has to read the answer from the box, but the box exists only after the call that
  // takes the callback. This shared holder is filled afterwards, and it refers to the box weakly
  // so that the callback does not keep its own box alive.
  auto box = std::make_shared<std::weak_ptr<Interface::query_msgbox_t>>();
  auto answered = [owner, id, weak, box]() {
    const std::shared_ptr<Interface::query_msgbox_t> query = box->lock();
    const bool yes = query && query->answer;
    // The reset runs only after a yes. A no, a vanished box or a rank that does not read 0
    // afterwards leaves the menu open and has the owner notified.
    if (!yes || !reset_youriki_rank(id)) {
      if (const std::shared_ptr<node_t> node = weak.lock()) node->notify_owner();
      return;
    }
    ui_sound::play(u"ef098");
    // The menu closes when this notice does, so it stays behind the notice until then.
    Interface::make_notice_msgbox(*owner, 0.0f, format_checked(ui_text(kResetDone), name_text(id)), [weak]() {
      if (const std::shared_ptr<node_t> node = weak.lock()) node->suicide();
    });
  };
  *box = Interface::make_query_msgbox_default(*system, format_checked(ui_text(kResetQuestion), name_text(valet)),
                                              std::move(answered), false);
}

void youriki_menu_t::tell(std::int32_t text_id)
{
  const std::weak_ptr<node_t> weak = weak_from_this();
  Interface::make_notice_msgbox_id(*system, 0.0f, text_id, [weak]() {
    if (const std::shared_ptr<node_t> node = weak.lock()) node->notify_owner();
  });
}

void youriki_menu_t::describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts)
{
  const any::CAny* payload = item && menu ? menu->payload_of(item) : nullptr;
  if (payload && payload->Holds<youriki_rank_t>()) {
    // A target below the current rank is raised to it, so that a held rank previews no change
    // instead of a loss: at rank 3, a target of 1 previews 3 to 3.
    preview(parts, current_rank, std::max(current_rank, payload->As<youriki_rank_t>().target_rank));
    return;
  }
  if (payload && id_of(*payload) == kReset) {
    preview(parts, current_rank, 0);
    return;
  }
  // The name, the back item and a reset with nothing to give back change nothing, so the pool
  // shows a change of 0.
  if (auto* youkon = dynamic_cast<dynamic_youkon_viewer_t*>(system->money_viewer.get()))
    parts.push_back(youkon->make_change(0));
  if (popup_owner_t popup = valet_youriki_part(valet, 0)) parts.push_back(std::move(popup));
}

void youriki_menu_t::preview(std::vector<std::shared_ptr<void>>& parts, std::int32_t from, std::int32_t to)
{
  // Valet 0 is never quoted and previews with an empty quote.
  const data::rank_quote_t plan = valet == 0 ? data::rank_quote_t{} : data::try_youriki_rank(valet, from, to);
  if (system->balloon_viewer)
    append_valet_sheet(parts, system->balloon_viewer->describe_valet_with_rank(
                                  valet, plan.rank - data::valet_youriki_rank(valet), kYourikiHighlight));
  if (auto* youkon = dynamic_cast<dynamic_youkon_viewer_t*>(system->money_viewer.get()))
    parts.push_back(youkon->make_change(-plan.cost));
  if (popup_owner_t popup = valet_youriki_part(valet, to - from)) parts.push_back(std::move(popup));
}

}  // namespace tobiro::camp
