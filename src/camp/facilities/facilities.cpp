/*
 * Decides which command rows each facility offers and what some of them report to the script as
 * they end. The menu passes list_commands() an add function, and the order of the add calls is the
 * order of the rows. Choices made in the menus leave their mark in members such as result, sold or
 * refined, which the destructors turn into the "Result" variable.
 */
#include "camp/facilities/facilities.h"

#include "runtime/ui_sound.h"
#include "camp/camp_system.h"
#include "camp/facilities/command_rows.h"
#include "menu_toolkit/backdrop_blur.h"
#include "runtime/widget/draw_support.h"
#include "script/script_variables.h"
#include "script/system_flags.h"
#include "shell/main_window.h"
#include "system_menus/save/save_game.h"

namespace tobiro::camp {
namespace {

// As a signed number this is -2147483646, two above the lowest priority an int32 can hold.
constexpr std::int32_t kBlurPriority = static_cast<std::int32_t>(0x80000002u);

// The rows every selling or storing facility ends with.
void add_party_rows(bool several_players, const command_facilitator_t::add_fn& add)
{
  add(row_belongings_35, true, kWhite);
  add(row_switch_player, several_players, kWhite);
  add(row_back, true, kWhite);
}

}  // namespace

camp_t::camp_t(bool from_battle) : draw::node_t(kBlurPriority, 0.0f), command_facilitator_t(!from_battle, !from_battle)
{
}

camp_t::~camp_t()
{
  // Without hide_battle the script's variable is left untouched.
  if (hide_battle) SetScriptVariable("Result", result);
}

void camp_t::start(system_t& system)
{
  // The flag keeps a second start from adding the node twice. shared_from_this() needs the camp to
  // be owned by a shared_ptr already, as make_camp_t() arranges.
  if (!blur_drawn && !system.io->in_battle()) {
    blur_drawn = true;
    system.draw_nodes.add(shared_from_this());
  }
  command_facilitator_t::start(system);
}

void camp_t::draw(const draw::draw_state_t&)
{
  if (blur_drawn) menu2::draw_bokeh(blur, main_window::game_area.rect, 1.0f);
}

void camp_t::list_commands(io_t& io, bool several_players, const add_fn& add)
{
  if (!io.in_battle()) {
    add(row_belongings_34, true, kWhite);
    add(row_switch_player, several_players, kWhite);
    add(row_options, true, kWhite);
    // Saving outside a battle needs both the system flag and a passed save point.
    add(row_save, GetSystemFlag(SaveEnable) && SavePointPassed(), kWhite);
    add(row_load, GetSystemFlag(LoadEnable), kWhite);
    add(row_back, true, kWhite);
    return;
  }
  // The objects in front are taken anew with each listing and kept in the member, where
  // front_objects() hands them out. Either items or objects are enough to enable the underfoot
  // row.
  front = io.front_objects();
  const bool plain_mode = !io.game_mode_flag();
  add(row_belongings_34, true, kWhite);
  add(row_underfoot, !front.items.empty() || !front.objects.empty(), kWhite);
  add(row_skills, true, kWhite);
  add(row_switch_player, several_players, kWhite);
  add(row_deviltry, plain_mode, plain_mode ? kWhite : kGrey);
  add(row_repositioning, plain_mode, plain_mode ? kWhite : kGrey);
  add(row_options, true, kWhite);
  const bool allowed = io.input_allowed();
  // In battle one place serves two commands: save while the flag allows it, return to title
  // otherwise. Both are enabled only while input is allowed.
  add(GetSystemFlag(SaveEnable) ? row_save : row_return_title, allowed, allowed ? kWhite : kGrey);
  add(row_back, true, kWhite);
}

std::shared_ptr<camp_t> make_camp_t(bool from_battle)
{
  widget::blurred_background = true;
  return std::make_shared<camp_t>(from_battle);
}

shop_t::shop_t(std::int32_t goods_mode_, const std::vector<std::int32_t>& goods_ids)
    : command_facilitator_t(true, false),
      currency(goods_mode_),
      goods_mode(goods_mode_),
      goods(make_shop_goods(goods_mode_, goods_ids))
{
}

// The two flags add up to one number: neither gives 0, sold alone 1, bought alone 2, and both 3.
shop_t::~shop_t() { SetScriptVariable("Result", (bought ? 2 : 0) + (sold ? 1 : 0)); }

void shop_t::list_commands(io_t&, bool several_players, const add_fn& add)
{
  // Goods mode 0 offers goods and sale; the other modes offer the exchange alone.
  if (goods_mode == 0) {
    add(row_goods, true, kYellow);
    add(row_sale, true, kYellow);
  } else {
    add(row_exchange_goods, true, kYellow);
  }
  add_party_rows(several_players, add);
}

refinery_t::~refinery_t() { SetScriptVariable("Result", refined ? 1 : 0); }

void refinery_t::list_commands(io_t&, bool several_players, const add_fn& add)
{
  add(row_refine, true, kYellow);
  add(row_sale, true, kYellow);
  add_party_rows(several_players, add);
}

void storage_t::list_commands(io_t&, bool several_players, const add_fn& add)
{
  add(row_entrust, true, kYellow);
  add(row_withdraw, true, kYellow);
  add_party_rows(several_players, add);
}

void delivery_t::list_commands(io_t&, bool several_players, const add_fn& add)
{
  add(row_delivery, true, kYellow);
  add_party_rows(several_players, add);
}

// The barn lists its own closing row instead of using add_party_rows(), so it has no belongings or
// player switch.
void barn_t::list_commands(io_t&, bool, const add_fn& add)
{
  add(row_build_up, true, kYellow);
  add(row_youkon, true, kYellow);
  add(row_youriki, true, kYellow);
  add(row_records, true, kWhite);
  add(row_back, true, kWhite);
}

}  // namespace tobiro::camp
