/*
 * Runs the menu of one valet's youkon: each item carries its text id as payload, and on_decide()
 * and describe() both branch on that id. Distribute opens a child menu, back cancels, and reset
 * either tells that nothing is held or asks for confirmation before the values go back to the
 * pool. describe() shows the outcome of the item under the cursor by handing out parts, whose
 * effect lasts as long as the caller holds them.
 */
#include "camp/valets/youkon_sub_menu.h"

#include <array>

#include "game_data/store/valet_growth.h"
#include "game_data/interface/msgbox.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/valets/distribute_menu.h"
#include "camp/row_colours.h"
#include "camp/viewers/money_viewers.h"
#include "camp/open_child_menu.h"
#include "camp/valets/valet_change_confirm.h"
#include "camp/viewers/valet_description.h"
#include "camp/valets/valet_popups.h"
#include "camp/valets/youkon_reset.h"
#include "menu_toolkit/menu_item.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kFontSize = 25;
constexpr std::int32_t kDistribute = 59;
constexpr std::int32_t kReset = 58;
constexpr std::int32_t kBack = 43;
constexpr std::int32_t kResetQuestion = 153;
constexpr std::int32_t kNothingHeld = 157;
constexpr std::int32_t kYoukonHighlight = 2;
// Stands where 1 to 3 would pick a single youkon value; 4 takes the three together.
constexpr std::int32_t kAllKinds = 4;

// A payload that is no integer gives 0, which matches no item, so on_decide() answers it with the
// refusal sound.
std::int32_t id_of(const any::CAny& payload)
{
  const bool integer = payload.kind() == any::CAny::Integer2 || payload.kind() == any::CAny::Integer3;
  return integer ? payload.AsInt() : 0;
}

}  // namespace

youkon_sub_menu_t::youkon_sub_menu_t(const std::shared_ptr<youkon_sub_menu_t>& self, system_t& system,
                                     const lineage_t& parent_lineage, std::int32_t valet_, position_t position_)
    : menu_node_t(self, system, parent_lineage), valet(valet_), position(position_)
{
  build();
}

void youkon_sub_menu_t::build()
{
  open_menu(kFontSize, position, -1, -1.0f, 0, [this](widget::menu::menu_t& menu, store_t&) {
    menu.add_item(ui_text(kDistribute), any::CAny::FromInt(kDistribute), kYellow, 0);
    // Grey is only a hint here: the item can still be chosen, and reset() tests the sum again.
    menu.add_item(ui_text(kReset), any::CAny::FromInt(kReset), data::valet_youkon(valet, 4) > 0 ? kWhite : kGrey, 0);
    menu.add_item(ui_text(kBack), any::CAny::FromInt(kBack), kWhite, 0);
  });
}

void youkon_sub_menu_t::on_decide(menu2::CMenu2Item* item, const any::CAny& payload)
{
  switch (id_of(payload)) {
    case kBack:
      cancel();
      return;
    case kDistribute:
      // The child is opened before the sound is picked, since the result decides between the two
      // sounds.
      ui_sound::play(open_child_menu<distribute_menu_t>(*this, item, valet, child_anchor()) ? u"se001" : u"se003");
      return;
    case kReset:
      reset(item);
      return;
    default:
      ui_sound::play(u"se003");
  }
}

void youkon_sub_menu_t::reset(menu2::CMenu2Item* item)
{
  if (data::valet_youkon(valet, 4) < 1) {
    ui_sound::play(u"se003");
    // The notice closes later, when this menu may be gone; the weak reference then turns the
    // callback into a no-op.
    const std::weak_ptr<node_t> weak = weak_from_this();
    Interface::make_notice_msgbox_id(*system, 0.0f, kNothingHeld, [weak]() {
      if (const std::shared_ptr<node_t> node = weak.lock()) node->rebuild();
    });
    return;
  }
  if (item) item->SetAccentColor();
  // The confirmed action needs just the number, so it copies it and does not depend on this menu
  // still existing.
  const std::int32_t id = valet;
  confirm_valet_change(
      *this, valet, kResetQuestion,
      [id]() {
        ui_sound::play(u"ef098");
        reset_valet_youkon(id);
      },
      false);
}

void youkon_sub_menu_t::describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts)
{
  if (!item || !menu) return;
  const any::CAny* payload = menu->payload_of(item);
  const std::int32_t id = payload ? id_of(*payload) : 0;
  balloon_viewer_t* balloon = system->balloon_viewer.get();
  if (id == kReset) {
    const std::int32_t sum = data::valet_youkon(valet, 4);
    // The camp's money viewer may be of either kind. The youkon one shows the pool growing by the
    // sum; the money one shows a change of 0, as a reset costs nothing.
    if (auto* youkon = dynamic_cast<dynamic_youkon_viewer_t*>(system->money_viewer.get()))
      parts.push_back(youkon->make_player_change(sum));
    else if (auto* money = dynamic_cast<dynamic_money_viewer_t*>(system->money_viewer.get()))
      parts.push_back(money->make_change(0));
    if (balloon) {
      std::array<std::int32_t, 4> changes{};
      // Index 0 stays 0 because the values count from 1. With 10, 0 and 5 held, the changes are
      // {0, -10, 0, -5} and the total passed on is -15, while the pool's preview rises by 15.
      for (std::int32_t k = 1; k <= 3; ++k) changes[static_cast<std::size_t>(k)] = -data::valet_youkon(valet, k);
      valet_description_t sheet = balloon->describe_valet_with_youkon(valet, changes.data(), kAllKinds, -sum);
      parts.push_back(sheet.content.token);
      if (sheet.figure) parts.push_back(sheet.figure);
    }
    return;
  }
  if (id == kDistribute) {
    if (balloon) {
      valet_description_t sheet = balloon->describe_valet_hidden_youkon(valet, nullptr, kYoukonHighlight);
      parts.push_back(sheet.content.token);
      if (sheet.figure) parts.push_back(sheet.figure);
    }
    // The popup does not depend on the balloon viewer, so it appears even when there is no sheet.
    if (const data::valet_t* record = data::find_valet_for_reading(valet))
      if (popup_owner_t popup = valet_youkon_part(*record, kAllKinds, nullptr, 0)) parts.push_back(popup);
    return;
  }
  if (balloon) parts.push_back(describe_text_id(*balloon, id).token);
}

}  // namespace tobiro::camp
