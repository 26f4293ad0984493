/*
 * Makes closures that other parts of the battle call later, and orders floor objects for the
 * developer console. What each closure captures decides how long its sources must live: the
 * collector and the footer keep references to the result and to the stage, which must outlive
 * them. The controller's end holds the battle only weakly, and the item log carries its own copies
 * of both items.
 */
#include "battle/controller/controller_callbacks.h"

#include <cstdint>

#include "battle/controller/main.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_names.h"
#include "game_data/text/bt_text.h"
#include "runtime/driver.h"

namespace tobiro::battle {

namespace {

constexpr std::uint8_t never_handled_flag = 0x08;
constexpr std::int32_t first_trap_kind = 3;
constexpr std::int32_t lasting_trap_kind = 5;
constexpr std::uint32_t item_changed_text = 106;
// The log variant of a plain line.
constexpr std::int32_t plain_log = 4;
// The console names items in full, as if identified.
constexpr data::item_name_style_t listing_style{0, 5, 10, 3, 8, false, false, true};

std::int32_t record_id(const lower_t& object) { return object.record ? object.record->id : 0; }

// -1, 0 or 1 as a precedes, ties or follows b; floats that do not order
// (NaN) tie here and are settled by the caller.
template <class T>
int compare(T a, T b)
{
  // Only operator< is used, so a pair in which neither is less, including one with a NaN, yields
  // 0.
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The order of two floor items; 2 when their level floats do not order.
int compare_items(const data::item_t& a, const data::item_t& b)
{
  if (int c = compare(a.id, b.id)) return c;
  if (int c = compare(a.flags, b.flags)) return c;
  // By now both items share id and flags, and only a is asked which kind of comparison applies.
  // Individual items compare by level, the others by count and then by rot; names decide only when
  // all of this ties.
  if (a.individual()) {
    if (int c = compare(a.level_or_rot.level, b.level_or_rot.level)) return c;
  } else {
    if (int c = compare(a.owner_or_count, b.owner_or_count)) return c;
    const float x = a.level_or_rot.rot, y = b.level_or_rot.rot;
    if (x != x || y != y) return 2;
    if (int c = compare(x, y)) return c;
  }
  const auto order = data::display_name(a, listing_style).view() <=> data::display_name(b, listing_style).view();
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

std::function<bool(const lower_t&)> front_objects_collector(front_objects_t& found)
{
  return [&found](const lower_t& object) {
    // An object without a record is passed over before its kind is looked at, so even an item
    // needs a record to be collected.
    if (!object.record || (object.record->flags71 & never_handled_flag)) return false;
    if (const auto* item = dynamic_cast<const litem_t*>(&object)) {
      found.items.push_back(item->item);
    } else if (const auto* trap = dynamic_cast<const ltrap_t*>(&object)) {
      // A trap with ext set is left out. The list takes the record pointer and not a copy, so the
      // records must outlive the result.
      if (!trap->ext) found.records.push_back(object.record);
    } else if (object.record->type == first_trap_kind || object.record->type == lasting_trap_kind) {
      found.records.push_back(object.record);
    }
    return false;
  };
}

std::function<void()> end_controller(std::weak_ptr<core::core_t> battle)
{
  return [battle = std::move(battle)] {
    // The locked pointer keeps the battle alive until the call ends. If the battle is already
    // gone, the cast of a null pointer gives null again, so one test covers both a dead battle and
    // a core of another type.
    const std::shared_ptr<core::core_t> alive = battle.lock();
    auto* system = dynamic_cast<system_t*>(alive.get());
    if (!system) return;
    // The temporary shared pointer keeps the controller alive while leave() runs, even if leaving
    // drops the last other owner.
    if (const auto controller = std::dynamic_pointer_cast<main_t>(system->controller.lock())) controller->leave();
  };
}

std::function<void(const litem_t&, const data::item_t&)> item_footer(std::shared_ptr<driver::has_push_t> chain,
                                                                      Interface::interface_t& stage)
{
  return [chain = std::move(chain), &stage](const litem_t& object, const data::item_t& item) {
    // The name stays in a local because view() refers into it; the text is copied before it goes
    // to the stage.
    const wstring_t name = data::display_name(item, data::short_name_style);
    chain->push(stage.footer_text(object.id, std::u16string(name.view())));
  };
}

std::function<void(std::vector<std::shared_ptr<act::suborder_t>>&)> item_names_log(data::item_t before,
                                                                                      data::item_t after)
{
  return [before, after](std::vector<std::shared_ptr<act::suborder_t>>& list) {
    // The message is built anew on each call, and the order of the two appends matters: the old
    // name goes in first, the new one second.
    bt_message_t text = bt_text_plain(item_changed_text);
    data::append_name(before, text);
    data::append_name(after, text);
    if (!text.body.empty()) list.push_back(std::make_shared<act::show_log_t>(plain_log, text.body));
  };
}

bool floor_listing_precedes(const lower_t& a, const lower_t& b)
{
  // Objects without a record count as id 0 and so come before those with positive ids.
  if (int c = compare(record_id(a), record_id(b))) return c < 0;
  const auto* item_a = dynamic_cast<const litem_t*>(&a);
  const auto* item_b = dynamic_cast<const litem_t*>(&b);
  // An item and a non-item with the same record id skip this block and are ordered by unit id
  // alone, as are two items that tie in everything.
  if (item_a && item_b) {
    const int c = compare_items(item_a->item, item_b->item);
    if (c == 2) return false;
    if (c != 0) return c < 0;
  }
  return a.id < b.id;
}

}  // namespace tobiro::battle
