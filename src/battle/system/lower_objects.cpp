/*
 * Creates, names, saves and restores the objects lying on a battle floor. New and restored objects
 * go through the same make functions, which draw a fresh id from the caller's counter. Saving
 * leaves out members at their default, and restoring puts those defaults back, so the two sides
 * must agree on them. The record's type, not the saved data, decides which class is restored.
 */
#include "battle/system/lower_objects.h"

#include <charconv>

#include "battle/system/saved_values.h"
#include "foundation/format.h"
#include "foundation/logstream.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_names.h"
#include "tlib/tdx_format.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {

namespace {

constexpr data::item_name_style_t name_style{0, 5, 10, 3, 8, true, true, false};
constexpr data::item_name_style_t default_name_style{0, 3, 8, 3, 8, true, true, false};
constexpr data::item_name_style_t debug_name_style{0, 5, 10, 3, 8, false, false, true};

// The text is copied out of the display name, so the result does not depend on how long that
// lives.
std::u16string item_name(const data::item_t& item, const data::item_name_style_t& style)
{
  return std::u16string(data::display_name(item, style).view());
}

// An integer member that may also have been written as a real (truncated)
// or as decimal text; the fallback when it is none of these.
std::int32_t saved_number_or(const tdx_value_t* node, std::int32_t fallback)
{
  // A missing key arrives here as a null node, so callers can pass the result of find directly.
  if (!node || !node->is_slice()) return fallback;
  if (const auto n = tdx_read_int32(node->tag(), node->buffer_end(), node->string_table()); n.valid) return n.value;
  const auto text = node->as_string();
  if (!text.valid) return fallback;
  std::int32_t value = 0;
  const char* end = text.value.data() + text.value.size();
  const auto [at, error] = std::from_chars(text.value.data(), end, value);
  // Parsing stops at the first character that is no digit, so "12a" gives 12; empty text, a
  // leading space or a number beyond int32 gives the fallback.
  return error == std::errc{} && at != text.value.data() ? value : fallback;
}

lower_init_t fresh_init(system_t* system, std::int32_t& id_counter, const info::unitinf_t& record,
                        horizontal_t<int> cell)
{
  return {system, next_lower_id(id_counter), &record, cell};
}

// The saved id serves only the log line; the restored object gets a new one.
data::item_t saved_item(const tdx_value_t& saved, std::int32_t saved_id)
{
  const tdx_value_t* node = saved.find("item");
  // No "item" member is a normal case, since litem_t::save omits it for id 0, so nothing is
  // logged.
  if (!node) return {};
  data::item_t item;
  if (const tdx_value_t::array_t* elements = node->array()) item.read(*elements);
  // Only a stack needs a positive count: for an individual item the same member is not a count, so
  // its value is not tested.
  if (item.id != 0 && item.record && (item.individual() || item.owner_or_count > 0)) return item;
  LOG::logstream_instance() << u"saved floor item " << saved_id << u" lies empty: its item " << item.id
                            << u" is unreadable, unknown or an empty stack" << LOG::endl;
  return {};
}

}  // namespace

ltrap_t::ltrap_t(const lower_init_t& init, std::int32_t no_in, bool ext_in, std::int32_t rem_in)
    : lower_t(init), ext(ext_in), rem(rem_in), no(no_in)
{
}

void ltrap_t::save(tdx_writer_t& group) const
{
  lower_t::save(group);
  // The values skipped in this method are the fallbacks restore_lower uses: 0 for "no", false for
  // "ext" and trap_lasts for "rem". Changing one side alone would alter traps on loading.
  if (no != 0) {
    group.key("no");
    tdx_writer_put_int(group, no);
  }
  if (ext) {
    group.key("ext");
    tdx_writer_put_bool(group, true);
  }
  if (rem != trap_lasts) {
    group.key("rem");
    tdx_writer_put_int(group, rem);
  }
}

std::u16string ltrap_t::default_name() const
{
  // Without this test a lasting trap would show INT_MAX as its turns left.
  if (rem == trap_lasts) return name();
  return format_wide(u"%s(%d)", name().c_str(), rem);
}

litem_t::litem_t(const lower_init_t& init, const data::item_t& item_in) : lower_t(init), item(item_in) {}

void litem_t::save(tdx_writer_t& group) const
{
  lower_t::save(group);
  if (item.id == 0) return;
  group.key("item");
  item.write(group);
}

// All three names come from the item lying here, not from the object's own record; only the style
// differs.
std::u16string litem_t::name() const { return item_name(item, name_style); }
std::u16string litem_t::default_name() const { return item_name(item, default_name_style); }
std::u16string litem_t::debug_name() const { return item_name(item, debug_name_style); }

std::shared_ptr<lower_t> make_lower(system_t* system, std::int32_t& id_counter, const info::unitinf_t& record,
                                    horizontal_t<int> cell)
{
  return std::make_shared<lower_t>(fresh_init(system, id_counter, record, cell));
}

std::shared_ptr<ltrap_t> make_trap(system_t* system, std::int32_t& id_counter, const info::unitinf_t& record,
                                   horizontal_t<int> cell, std::int32_t no, bool ext, std::int32_t rem)
{
  return std::make_shared<ltrap_t>(fresh_init(system, id_counter, record, cell), no, ext, rem);
}

std::shared_ptr<litem_t> make_item(system_t* system, std::int32_t& id_counter, const info::unitinf_t& record,
                                   horizontal_t<int> cell, const data::item_t& item)
{
  return std::make_shared<litem_t>(fresh_init(system, id_counter, record, cell), item);
}

std::shared_ptr<lower_t> restore_lower(system_t* system, std::int32_t& id_counter, const info::unitinf_t& record,
                                       const tdx_value_t& saved)
{
  // A missing coordinate is read as 0.
  const horizontal_t<int> cell{saved_member_or(saved, "x", 0), saved_member_or(saved, "z", 0)};
  switch (lower_class_of_record(record)) {
    case lower_type_item:
      // An item that cannot be restored still leaves an object on the cell, holding a default
      // item.
      return make_item(system, id_counter, record, cell, saved_item(saved, saved_member_or(saved, "unit", 0)));
    case lower_type_trap: {
      const tdx_value_t* ext = saved.find("ext");
      return make_trap(system, id_counter, record, cell, saved_number_or(saved.find("no"), 0),
                       ext && saved_flag_or(*ext, false), saved_number_or(saved.find("rem"), trap_lasts));
    }
    // Any other record type becomes a plain object, which takes only its cell from the save.
    default:
      return make_lower(system, id_counter, record, cell);
  }
}

}  // namespace tobiro::battle
