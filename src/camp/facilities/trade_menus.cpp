/*
 * Carries a shop trade from a chosen list row to the changed money and belongings. Selecting a row
 * opens a submenu whose constructor runs build(), which turns stock, balance and price into an
 * offer that open_offer shows as quantity rows or as a single reason. A decision passes through
 * decided_quantity to buy_goods or sell_items, and the resulting balance is written back to the
 * money viewer, which is where this code reads it from. Prices are signed from the party's side,
 * negative for a purchase, so previews multiply them as they are while the purchase helpers
 * receive the negated value.
 */
#include "camp/facilities/trade_menus.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "game_data/store/item_prices.h"
#include "game_data/store/value_tables.h"
#include "game_data/interface/msgbox.h"
#include "game_data/keys/input_state_table.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/facility_list.h"
#include "camp/menus/goods_entries.h"
#include "camp/viewers/item_description.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/menu_anchor.h"
#include "camp/viewers/money_viewers.h"
#include "camp/lists/row_menus.h"
#include "camp/menus/shop_purchase.h"
#include "camp/menus/shop_sale.h"
#include "camp/viewers/status_viewer.h"
#include "foundation/format.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/pre_shared.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t kBack = 43;
constexpr std::int32_t kPurchaseSize = 20;
constexpr std::int32_t kSaleSize = 25;
constexpr std::int32_t kShownQuantities = 10;
constexpr std::int32_t kSaleFormat = 120;
constexpr std::int32_t kStorageNotice = 179;
// A reason row ignores the decide input the menu would otherwise repeat.
constexpr std::int32_t kReasonInputLimit = 17;

bool integer_payload(const any::CAny& payload)
{
  // Both integer kinds count as a quantity; callers test this before AsInt(), since rows may also
  // carry a bool or nothing.
  return payload.kind() == any::CAny::Integer2 || payload.kind() == any::CAny::Integer3;
}

// Saturates a 64-bit product instead of letting it wrap: a price of -30000 times 100000 units is
// -3000000000 and becomes INT_MIN.
std::int32_t clamped(std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

// Adds the quantity rows, largest first, and the back row; the cursor
// starts on quantity 1 instead of a remembered row, or on the largest while
// the player holds one of the Home and End keys.
void add_quantity_rows(widget::menu::menu_t& menu, store_t& kept, std::int32_t n, std::int32_t format_id,
                       std::int32_t single_id)
{
  if (n == 1 && single_id != 0) {
    // The payload is still the integer 1, so the specially worded row is decided like any other
    // quantity.
    menu.add_item(ui_text(single_id), any::CAny::FromInt(1), kRowEnabledColour, 0);
  } else {
    const std::u16string format = ui_text(format_id);
    for (std::int32_t k = n; k >= 1; --k)
      menu.add_item(format_checked(format, k), any::CAny::FromInt(k), kRowEnabledColour, 0);
  }
  // The bool payload is what tells the back row from a quantity in describe and decided_quantity.
  menu.add_item(ui_text(kBack), any::CAny::FromObject(true), kRowEnabledColour, 0);
  const bool largest = battle::input_entry_held(battle::kHomeEntry) || battle::input_entry_held(battle::kEndEntry);
  // Quantity k sits in row n - k: with n = 5, quantity 1 is row 4 and the back row is row 5.
  menu.request_cursor_row(largest || (n == 1 && single_id != 0) ? 0 : n - 1);
  kept.scroll = -1.0f;
}

money_viewer_t* money_viewer(system_t& system) { return system.money_viewer.get(); }

std::int32_t money_of(system_t& system)
{
  const money_viewer_t* viewer = money_viewer(system);
  return viewer ? viewer->amount() : 0;
}

// Requires a money viewer, which both on_decide methods check before they trade.
void pay(system_t& system, std::int32_t money)
{
  money_viewer_t& viewer = *money_viewer(system);
  viewer.set_amount(money);
  viewer.refresh();
}

}  // namespace

void trade_menu_t::data_t::trade_parts(parts_t& parts, std::int32_t mode, std::int32_t quantity) const
{
  if (money_viewer_t* viewer = money_viewer(*system); viewer && price != 0)
    parts.push_back(viewer->make_change(clamped(std::int64_t{price} * quantity)));
  item_data_t::item_parts(parts, mode);
  // The exchange runs only when a balloon viewer exists, so a footer stays pending until it can be
  // shown; the field is mutable so that this const method can use it up.
  if (pending_footer != 0 && system->balloon_viewer)
    parts.push_back(describe_item(*system->balloon_viewer, item, 0, std::exchange(pending_footer, 0)).token);
}

trade_menu_t::trade_menu_t(const std::shared_ptr<trade_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                           const data_t& chosen)
    : itemlike_submenu_t(self, system, parent_lineage, chosen), anchor(cursor_anchor(*this, 1))
{
}

void trade_menu_t::open_offer(const trade_offer_t& offer, std::int32_t size, std::int32_t format_id)
{
  // Cleared before each opening and set only after quantity rows were added, so on_select can
  // report whether the row led to a real choice.
  offered = false;
  const position_t at = offer.reason != 0 ? position_t{} : anchor;
  // The height counts the back row: 4 units give 5 rows, while 30 units are capped at 10 although
  // all 31 rows are added.
  const std::int32_t extent = offer.reason != 0        ? 1
                              : offer.single_text != 0 ? 2
                                                       : std::min(offer.count + 1, kShownQuantities);
  // The offer is copied into the callback because build() may pass a temporary.
  open_menu(size, at, extent, -1.0f, 0, [this, offer, format_id](widget::menu::menu_t& menu, store_t& kept) {
    if (offer.reason != 0) {
      menu.add_item(ui_text(offer.reason), any::CAny(), kRowDisabledColour, 0);
      menu.list().highest_repeating_input = kReasonInputLimit;
      return;
    }
    add_quantity_rows(menu, kept, offer.count, format_id, offer.single_text);
    offered = true;
  });
}

// Returns a positive quantity only for an integer row. The back row plays its sound and closes
// with 2 (done), a false bool does nothing, and an empty payload, as on a reason row, or a number
// below 1 closes silently.
std::int32_t trade_menu_t::decided_quantity(const any::CAny& payload)
{
  if (payload.Holds<bool>()) {
    if (payload.As<bool>()) {
      ui_sound::play(u"se002");
      apply_result(2);
    }
    return 0;
  }
  const std::int32_t k = integer_payload(payload) ? payload.AsInt() : 0;
  if (k < 1) apply_result(2);
  return std::max(k, 0);
}

// A quantity row previews its own amount and returns early. The back row previews a change of 0,
// then falls through to the status comparison, as does a call without an item or a quantity row
// without a money viewer.
void trade_menu_t::describe(menu2::CMenu2Item* item, parts_t& parts)
{
  const any::CAny* payload = item && menu ? menu->payload_of(item) : nullptr;
  money_viewer_t* viewer = money_viewer(*system);
  if (payload && payload->Holds<bool>()) {
    if (viewer) parts.push_back(viewer->make_change(0));
    if (payload->As<bool>() && system->balloon_viewer)
      parts.push_back(describe_text_id(*system->balloon_viewer, kBack).token);
  } else if (payload && viewer) {
    // A payload that is not an integer is previewed as one unit.
    chosen().quantity_parts(parts, integer_payload(*payload) ? std::max(payload->AsInt(), 1) : 1);
    return;
  }
  if (system->status_viewer)
    parts.push_back(system->status_viewer->compare(status_viewer_t::change_list_t(&chosen().item)));
}

// Goods.

maybe_text_t sell_menu_t::data_ex::value_text() const { return format_wide(u"    %u %6d", unsigned(owned), -price); }

std::int32_t sell_menu_t::data_t::on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t&,
                                            bool) const
{
  // The callback returns false when no menu could be opened; `offers` separately tells quantity
  // rows from a mere reason.
  return open_row_menu(host, item, [&](bool& offers) {
    const std::shared_ptr<sell_menu_t> menu = pre_shared::make<sell_menu_t>(*system, host.lineage, *this);
    if (!menu || !menu->menu) return false;
    offers = menu->offered;
    return true;
  });
}

// The base receives the address of shelf_ before that member is constructed, so its constructor
// may keep the pointer but must not read through it.
sell_menu_t::plugin_t::plugin_t(system_t& system, std::int32_t goods_mode_)
    : packed_itemlike_plugin_t(system, &shelf_), goods_mode(goods_mode_)
{
  // The open shop's own mode overrides the argument, which stands only when the facility is not a
  // shop.
  if (auto* shop = dynamic_cast<shop_t*>(system.facilitator.get())) goods_mode = shop->goods_mode;
}

void sell_menu_t::plugin_t::on_attach(position_t& position) { place_facility_list(position, width()); }

std::u16string sell_menu_t::plugin_t::title() { return inventory_title(goods_mode == 0 ? 45 : 53); }

maybe_text_t sell_menu_t::plugin_t::header_value() { return ui_text(goods_mode == 0 ? 133 : 134); }

// The shelf, prices_ and owned_ are refilled in step, one entry per good, before the base builds
// the rows, because make_row looks up price and count by shelf index. Without a shop all three
// stay empty.
void sell_menu_t::plugin_t::build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host)
{
  const owned_counts_t counts = owned_counts(data::item_section_get(data::game_data_store().items));
  const auto flags = static_cast<std::uint32_t>(data::get_integer_value(data::purchase_flags_entry));
  data::item_list_t& shelf = data::item_section_for_change(shelf_);
  shelf.items.clear();
  prices_.clear();
  owned_.clear();
  if (auto* shop = dynamic_cast<shop_t*>(system->facilitator.get())) {
    for (const goods_entry_t& entry : goods_entries(shop->goods, goods_mode)) {
      shelf.items.emplace_back(entry.record, 2);
      prices_.push_back(entry.price);
      owned_.push_back(owned_count(*entry.record, flags, counts));
    }
  }
  packed_itemlike_plugin_t::build_rows(menu, host);
}

std::unique_ptr<itemlike_data_t> sell_menu_t::plugin_t::make_row(const data::item_t& item, std::int32_t index)
{
  const auto at = std::size_t(index);
  return std::make_unique<data_ex>(*system, item, prices_[at], owned_[at]);
}

sell_menu_t::sell_menu_t(const std::shared_ptr<sell_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                         const data_t& chosen)
    : trade_menu_t(self, system, parent_lineage, chosen)
{
  // A virtual call inside a constructor reaches this class's build(), not an override in a further
  // derived class.
  build();
}

void sell_menu_t::build()
{
  const money_viewer_t* viewer = money_viewer(*system);
  const std::int32_t kind = viewer ? viewer->kind : 0;
  const data::item_t& goods = chosen().item;
  const std::int32_t room =
      purchase_room(goods, data::item_section_get(data::game_data_store().items),
                    static_cast<std::uint32_t>(data::get_integer_value(data::purchase_flags_entry)));
  // The stored price is negative, so a good at -50 is offered at 50 a unit against the current
  // balance.
  open_offer(purchase_offer(room, -chosen().price, money_of(*system), kind), kPurchaseSize, purchase_row_format(kind));
}

void sell_menu_t::on_decide(menu2::CMenu2Item*, const any::CAny& payload)
{
  // Keeps the menu alive until the method returns, since applying a result may release its last
  // other owner.
  const std::shared_ptr<node_t> hold = weak_from_this().lock();
  const std::int32_t k = decided_quantity(payload);
  if (k < 1) return;
  if (!money_viewer(*system)) {
    ui_sound::play(u"se003");
    return;
  }
  const std::int32_t money = money_of(*system);
  const purchase_t bought = buy_goods(*io, chosen().item, -chosen().price, k, money);
  // An unchanged balance means nothing was paid, so neither the viewer nor the shop's `sold` mark
  // is touched.
  if (bought.money != money) {
    pay(*system, bought.money);
    if (auto* shop = dynamic_cast<shop_t*>(facilitator)) shop->sold = true;
  }
  if (bought.expanded) {
    // Read after the purchase, so the notice names the capacity as it stands once the storage has
    // grown.
    const data::item_list_t& storage = data::item_section_get(data::game_data_store().strage);
    Interface::make_notice_msgbox(*system, 0.0f, format_checked(ui_text(kStorageNotice), storage.capacity), nullptr);
  }
  ui_sound::play(bought.result != io_t::refused ? u"se087" : u"se003");
  apply_result(bought.result);
}

// Sales.

maybe_text_t buy_menu_t::data_t::value_text() const
{
  // For an individual item owner_or_count holds its owner, not a stack size, so only the price is
  // shown; a stack of 3 at 150 reads "x3" and then 150.
  if (item.individual()) return format_wide(u"%6d", price);
  return format_wide(u"x%d %6d", item.owner_or_count, price);
}

std::int32_t buy_menu_t::data_t::on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t&,
                                           bool) const
{
  return open_row_menu(host, item, [&](bool& offers) {
    const std::shared_ptr<buy_menu_t> menu = pre_shared::make<buy_menu_t>(*system, host.lineage, *this);
    if (!menu || !menu->menu) return false;
    // Stored through a pointer into the list's plugin once the menu exists, for on_built to use at
    // the next build. An item nobody wears stores an empty memory, replacing an older one.
    if (remembered) *remembered = remember_equipment(this->item);
    offers = menu->offered;
    return true;
  });
}

void buy_menu_t::plugin_t::on_attach(position_t& position) { place_facility_list(position, width()); }

void buy_menu_t::plugin_t::on_built(itemlike_menu_t& host, widget::menu::menu_t&, const store_t&)
{
  restore_equipment_cursor(host, remembered);
}

std::u16string buy_menu_t::plugin_t::title() { return inventory_title(46); }

maybe_text_t buy_menu_t::plugin_t::header_value() { return ui_text(135); }

std::unique_ptr<itemlike_data_t> buy_menu_t::plugin_t::make_row(const data::item_t& item, std::int32_t index)
{
  // An entry without a record is priced at 0, which leaves its row disabled.
  const std::int32_t price = item.record ? data::item_price(*item.record, item) : 0;
  return std::make_unique<data_t>(*system, item, price, list, index, &remembered);
}

buy_menu_t::buy_menu_t(const std::shared_ptr<buy_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                       const data_t& chosen)
    : trade_menu_t(self, system, parent_lineage, chosen)
{
  build();
}

void buy_menu_t::build()
{
  // The cast holds because the constructor accepts only this class's data_t, and its clone() keeps
  // that type.
  const auto& row = static_cast<const data_t&>(chosen());
  const data::item_list_t& items = data::item_section_get(*row.list);
  trade_offer_t offer = sale_offer(items, row.index, row.price, money_of(*system));
  open_offer(offer, kSaleSize, kSaleFormat);
}

void buy_menu_t::on_decide(menu2::CMenu2Item*, const any::CAny& payload)
{
  const std::shared_ptr<node_t> hold = weak_from_this().lock();
  const std::int32_t k = decided_quantity(payload);
  if (k < 1) return;
  const auto& row = static_cast<const data_t&>(chosen());
  if (row.price < 1 || !money_viewer(*system)) {
    ui_sound::play(u"se003");
    return;
  }
  const std::int32_t money = money_of(*system);
  const sale_t sale = sell_items(*io, *row.list, row.index, k, row.price, money);
  // The balance is brought up to date before the count is tested, so the viewer matches what
  // sell_items reported even when no unit was sold.
  if (sale.money != money) pay(*system, sale.money);
  // A failed sale returns without applying a result, so this method does not close the menu.
  if (sale.sold < 1) {
    ui_sound::play(u"se003");
    return;
  }
  if (auto* shop = dynamic_cast<shop_t*>(facilitator)) shop->bought = true;
  ui_sound::play(u"se087");
  apply_result(2);
}

}  // namespace tobiro::camp
