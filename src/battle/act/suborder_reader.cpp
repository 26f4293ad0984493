/*
 * Builds a sub-order record from one entry of an order list. read_suborder takes the entry's kind
 * and offers it to five group readers in turn; a reader returns null for a kind it does not know,
 * which passes the entry on to the next. The readers take the fields by key, with a fallback for
 * those left out, and ask area_of for a unit's area where the record needs one. The keys are the
 * names of the data format and often differ from the fields they fill.
 */
#include "battle/act/suborder_reader.h"

#include <string>
#include <string_view>
#include <utility>

#include "battle/act/actor_entry_suborders.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/marker_suborders.h"
#include "battle/act/order_fields.h"
#include "battle/logic/actions/field_suborders.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/result_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/timed_suborders.h"
#include "foundation/log.h"
#include "tlib/tdx_value.h"

namespace tobiro::battle::act {

namespace {

using entry_t = tdx_object_t;

// The record is default-constructed first, so a field that fill does not touch keeps the default
// of its own type. fill runs before made returns, which is why the callers' lambdas may capture
// their locals by reference.
template <class suborder_type, class fill_t>
std::unique_ptr<suborder_t> made(fill_t fill)
{
  auto suborder = std::make_unique<suborder_type>();
  fill(*suborder);
  return suborder;
}

// Reads through double and narrows at the end, so a value float cannot hold exactly is rounded
// here.
float real_in(const entry_t& e, std::string_view key, float fallback)
{
  return float(number_in(e, key, double(fallback)));
}

// Null means only that the kind belongs to another group, not that the entry is bad; wrong or
// absent fields are left to the field helpers and their fallbacks.
std::unique_ptr<suborder_t> timed(std::string_view kind, const entry_t& e, const area_of_t& area_of)
{
  // Read before the kind is known, so an entry without a unit gets 0 even for kinds that do not
  // use it.
  const std::int32_t unit = int_in(e, "unit", 0);
  if (kind == "shake")
    return std::make_unique<shake_so>(number_in(e, "strength", 1.0), number_in(e, "duration", 0.5),
                                      flag_in(e, "late", false), number_in(e, "lead", 0.0));
  if (kind == "sound")
    return std::make_unique<sound_so>(text_in(e, "sound"), real_in(e, "volume", 1.0f), flag_in(e, "late", false));
  if (kind == "footer") return std::make_unique<footer_so>(unit, text_in(e, "text"));
  if (kind == "flash") return std::make_unique<flash_unit_so>(unit, area_of(unit));
  // Without the two flags the unit is animated and not instant.
  if (kind == "dead")
    return std::make_unique<dead_to_hide_like_so>(unit, int_in(e, "actor", 0), flag_in(e, "animate", true),
                                                  flag_in(e, "instant", false));
  if (kind == "log") return std::make_unique<show_log_t>(int_in(e, "variant", 4), text_in(e, "text"));
  if (kind == "effect")
    return made<effect_so>([&](effect_so& s) {
      s.object_id = unit;
      s.area = area_of(unit);
      s.effect = int_in(e, "effect", 0);
      s.start_delay = number_in(e, "delay", 0.0);
      s.late = flag_in(e, "late", false);
    });
  if (kind == "singly")
    return made<singly_so>([&](singly_so& s) {
      s.object_id = unit;
      s.area = area_of(unit);
      s.singly = int_in(e, "singly", 0);
      s.start_delay = number_in(e, "delay", 0.0);
      s.late = flag_in(e, "late", false);
    });
  return nullptr;
}

std::unique_ptr<suborder_t> gauges(std::string_view kind, const entry_t& e, const area_of_t& area_of)
{
  const std::int32_t unit = int_in(e, "unit", 0);
  if (kind == "hp")
    return made<show_hp_t>([&](show_hp_t& s) {
      s.unit = unit;
      s.hp_value = number_in(e, "hp", 0.0);
      s.hp_max = number_in(e, "max", 0.0);
      s.footer_kind = int_in(e, "pinched", 0);
      s.at_start = flag_in(e, "at_start", false);
    });
  // The one gauge value here that is set without a unit.
  if (kind == "dp") return made<show_dp_t>([&](show_dp_t& s) { s.dp_value = int_in(e, "dp", 0); });
  if (kind == "tp")
    return made<show_tp_t>([&](show_tp_t& s) {
      s.unit = unit;
      s.tp_value = int_in(e, "tp", 0);
      s.tp_max = int_in(e, "max", 0);
      s.tp_flag = flag_in(e, "shown", true);
    });
  if (kind == "level_up")
    return made<show_levelup_t>([&](show_levelup_t& s) {
      s.unit = unit;
      s.area = area_of(unit);
      // An entry that names only the kind gives level 1 with no levels gained.
      s.level = int_in(e, "level", 1);
      s.hp_value = number_in(e, "hp", 0.0);
      s.hp_max = number_in(e, "max", 0.0);
      s.levels_gained = int_in(e, "gained", 0);
    });
  if (kind == "valet_turn") return std::make_unique<show_valet_turn_t>();
  return nullptr;
}

std::unique_ptr<suborder_t> screen(std::string_view kind, const entry_t& e)
{
  // Shared by the four switches below: alert, loss, anacoustic and refresh_anacoustic. Leaving the
  // key out switches them on, so switching off has to be written out.
  const bool on = flag_in(e, "on", true);
  if (kind == "dark")
    return made<show_dark_so>([&](show_dark_so& s) {
      s.dark_level = real_in(e, "level", 0.0f);
      s.dark_value = int_in(e, "flag", 1);
    });
  if (kind == "alert") return made<show_alert_so>([&](show_alert_so& s) { s.switch_on = on; });
  if (kind == "loss") return made<show_loss_so>([&](show_loss_so& s) { s.switch_on = on; });
  if (kind == "anacoustic") return made<show_anacoustic_so>([&](show_anacoustic_so& s) { s.switch_on = on; });
  if (kind == "refresh_anacoustic") return made<refresh_anacoustic_so>([&](refresh_anacoustic_so& s) { s.on = on; });
  // The cast keeps the bit pattern of a negative number, so -1 sets all 32 flags.
  if (kind == "detect")
    return made<update_detect_so>([&](update_detect_so& s) { s.marker_mode = std::uint32_t(int_in(e, "flags", 0)); });
  if (kind == "update_marker")
    return made<update_marker_t>([&](update_marker_t& s) {
      // Only the low eight bits survive: 255 stays 255, while 256 becomes 0.
      s.set_mode = std::uint8_t(int_in(e, "byte", 0));
      s.keep_radar = flag_in(e, "bit", false);
      // The fallback is the value the record was constructed with, so the default delay is kept in
      // one place, the record's type.
      s.delay = real_in(e, "time", s.delay);
      s.marker_mode = int_in(e, "mode", 0);
    });
  if (kind == "reset_marker")
    return made<reset_marker_t>([&](reset_marker_t& s) {
      // The fallback is 1 here, while update_marker falls back to 0 for the same key.
      s.set_mode = std::uint8_t(int_in(e, "byte", 1));
      s.marker_mode = std::uint32_t(int_in(e, "flags", 0));
      // Ids are added one at a time to a container that starts as the record's constructor left
      // it; an empty list adds nothing.
      for (const std::int32_t id : ints_in(e, "units")) s.units.insert(id);
    });
  if (kind == "marker")
    return made<marker_so>([&](marker_so& s) {
      for (const std::int32_t id : ints_in(e, "units")) s.units.insert(id);
      s.at_first_time = flag_in(e, "first", false);
    });
  if (kind == "marker_blind")
    return made<marker_blind_so>([&](marker_blind_so& s) { s.blind = flag_in(e, "blind", true); });
  if (kind == "touch_radar") return made<touch_ladar_so>([&](touch_ladar_so& s) { s.cells = ints_in(e, "units"); });
  return nullptr;
}

std::unique_ptr<suborder_t> actors(std::string_view kind, const entry_t& e, const area_of_t& area_of)
{
  const std::int32_t unit = int_in(e, "unit", 0);
  if (kind == "aura")
    return made<change_aura_so>([&](change_aura_so& s) {
      s.unit = unit;
      // Both factors fall back to 1 when left out.
      s.aura = {int_in(e, "aura", 0), real_in(e, "a", 1.0f), real_in(e, "b", 1.0f)};
      s.on = flag_in(e, "on", true);
    });
  if (kind == "passive")
    return made<set_pasive_so>([&](set_pasive_so& s) {
      s.unit = unit;
      s.passive = int_in(e, "passive", 0);
      s.on = flag_in(e, "on", true);
    });
  if (kind == "conditions")
    return made<actor_condition_so>([&](actor_condition_so& s) {
      s.unit = unit;
      s.conditions = ints_in(e, "conditions");
      s.early = flag_in(e, "early", false);
      s.last = flag_in(e, "last", false);
    });
  if (kind == "begin_hug")
    return made<begin_hug_so>([&](begin_hug_so& s) {
      s.user_id = unit;
      s.holder_id = int_in(e, "holder", 0);
      s.flag = flag_in(e, "at_once", false);
    });
  if (kind == "end_hug")
    return made<end_hug_so>([&](end_hug_so& s) {
      s.unit_id = unit;
      // Without x or y the unit's own left or top edge stands in, each on its own: an entry with
      // just x set to 7 gives column 7 in the unit's present row. The fallback is an argument, so
      // area_of is asked even when the key is there. dash and burn_item work the same way.
      s.x = int_in(e, "x", area_of(unit).left);
      s.y = int_in(e, "y", area_of(unit).top);
    });
  if (kind == "refresh") return made<refresh_actor_so>([&](refresh_actor_so& s) { s.unit_id = unit; });
  if (kind == "ignite")
    return made<ignite_actor_t>([&](ignite_actor_t& s) {
      s.unit = unit;
      s.ignite = flag_in(e, "on", true);
      // Filled from the key "first", which is off unless given, so igniting is silent by default.
      s.with_sound = flag_in(e, "first", false);
    });
  if (kind == "dash")
    return made<dash_actor_t>([&](dash_actor_t& s) {
      s.unit = unit;
      s.direction = int_in(e, "facing", 0);
      s.cell_x = int_in(e, "x", area_of(unit).left);
      s.cell_y = int_in(e, "y", area_of(unit).top);
    });
  if (kind == "burn_item")
    return made<burn_item_so>([&](burn_item_so& s) {
      s.unit_id = unit;
      s.x = int_in(e, "x", area_of(unit).left);
      s.y = int_in(e, "y", area_of(unit).top);
      s.item_id = int_in(e, "item", 0);
    });
  return nullptr;
}

std::unique_ptr<suborder_t> presence(std::string_view kind, const entry_t& e, const area_of_t& area_of)
{
  const std::int32_t unit = int_in(e, "unit", 0);
  if (kind == "erase")
    return made<erase_actor_t>([&](erase_actor_t& s) {
      s.unit = unit;
      s.fade_time = number_in(e, "fade", 0.0);
      s.late = flag_in(e, "late", false);
    });
  if (kind == "erase_list")
    return made<erase_actors_t>([&](erase_actors_t& s) {
      // Takes a whole list under "units", where the erase kind above takes a single "unit" and can
      // also carry a fade time.
      s.units = ints_in(e, "units");
      s.late = flag_in(e, "late", false);
    });
  if (kind == "remove") return made<del_unit_actor_so>([&](del_unit_actor_so& s) { s.unit_ids = ints_in(e, "units"); });
  if (kind == "hide")
    return made<hide_actor_t>([&](hide_actor_t& s) {
      s.unit = unit;
      s.instant = flag_in(e, "instant", false);
      // On unless the entry turns it off, unlike the instant flag beside it.
      s.renew = flag_in(e, "renew", true);
    });
  if (kind == "form")
    return made<modify_actor_s>([&](modify_actor_s& s) {
      s.unit = unit;
      s.area = area_of(unit);
      s.shape = int_in(e, "actor", 0);
      s.large_scale = real_in(e, "large", 1.0f);
      s.small_scale = real_in(e, "small", 1.0f);
      s.marker = int_in(e, "marker", 0);
      // An empty text is not stored, so footer_text keeps its constructed state and a reader of
      // the record can tell no text from a given one.
      if (const std::u16string text = text_in(e, "text"); !text.empty()) s.footer_text = text;
      s.hp_value = number_in(e, "hp", 0.0);
      s.hp_max = number_in(e, "max", 0.0);
      s.at_start = flag_in(e, "at_start", false);
    });
  return nullptr;
}

}  // namespace

// Gives null for an entry whose kind is missing, is not valid as a string or is unknown, so the
// caller has to check before using the result.
std::unique_ptr<suborder_t> read_suborder(const tdx_object_t& entry, const area_of_t& area_of)
{
  const tdx_value_t* name = entry.find("kind");
  const auto text = name ? name->as_string() : tdx_result_t<std::string>{};
  // The view points into text, which therefore has to stay a named local for as long as kind is
  // used. A result that is not valid becomes an empty kind, which matches none of the readers.
  const std::string_view kind = text.valid ? std::string_view(text.value) : std::string_view();
  // The kind names of the five groups do not overlap, so the order of the calls does not affect
  // the result. If a name were added to two groups, the earlier one would win.
  std::unique_ptr<suborder_t> read = timed(kind, entry, area_of);
  if (!read) read = gauges(kind, entry, area_of);
  if (!read) read = screen(kind, entry);
  if (!read) read = actors(kind, entry, area_of);
  if (!read) read = presence(kind, entry, area_of);
  // A string_view need not end in a null character, which %s relies on, so the kind is copied into
  // a string that lives until the call is done.
  if (!read) debug_log("order list: a sub-order of unknown kind \"%s\" is skipped", std::string(kind).c_str());
  return read;
}

}  // namespace tobiro::battle::act
