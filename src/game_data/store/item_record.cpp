/*
 * Builds, compares and serialises single store items. The individual flag decides how the shared
 * fields are read: an individual item has an owner and a level, other items have a count and a rot
 * value. Comparisons go through normalised flags, so an item with neither appraisal bit matches
 * one that states its kind's default. Writing and reading mirror each other, with presence bits in
 * the stored flags saying which optional fields follow.
 */
#include "game_data/store/item_record.h"

#include <limits>
#include <tuple>

#include "game_data/record_queries.h"
#include "game_data/store/store_tdx.h"
#include "tlib/tdx_format.h"

namespace tobiro::data {

using info::unit_type_accessory;
using info::unit_type_protection;
using info::unit_type_weapon;

namespace {

// Bits that exist only in the stored form of an individual item: which of
// the optional fields follow.
constexpr std::uint32_t stored_has_owner = 0x02;
constexpr std::uint32_t stored_has_level = 0x04;
constexpr std::uint32_t stored_has_appends = 0x40;

bool is_integer(const tdx_value_t* node)
{
  // The end check must come before the tag is read, because it keeps that read inside the buffer.
  if (node == nullptr || !node->is_slice() || node->tag() >= node->buffer_end()) return false;
  const unsigned type = tdx_tag_type(*node->tag());
  return type == tdx_type_int || type == tdx_type_uint;
}

std::int32_t integer_or_zero(const tdx_value_t* node) { return is_integer(node) ? tdx_get_int_or(node, 0) : 0; }

bool always_identified_kind(const item_t& item)
{
  return item.id != 0 && item.record != nullptr && (item.record->item_flags & 0x01) != 0;
}

// The low byte as comparisons see it: an item that is neither identified nor
// unidentified takes its kind's appraisal.
std::uint32_t normalised_appraisal(const item_t& item)
{
  std::uint32_t low = item.flags & 0xFFu;
  // For example, flags 0x01 on an always identified kind compare as 0x11, and on another kind as
  // 0x09.
  if ((low & (item_flag_identified | item_flag_unidentified)) == 0)
    low |= always_identified_kind(item) ? item_flag_identified : item_flag_unidentified;
  return low & 0xB9u;
}

std::uint32_t normalised_flags(const item_t& item) { return (item.flags & ~0xFFu) | normalised_appraisal(item); }

}  // namespace

item_t::item_t(const info::unitinf_t* kind, std::int32_t appraisal) : record(kind)
{
  id = kind != nullptr ? kind->id : 0;
  // type() reads the record, which the initialiser list has already set.
  const std::int32_t t = type();
  if (t >= unit_type_weapon && t <= unit_type_accessory) flags |= item_flag_individual;
  if (id != 0 && appraisal == 1) flags |= item_flag_unidentified;
  if (id != 0 && appraisal >= 2) flags |= item_flag_identified;
  // An individual item keeps owner 0, meaning unequipped; anything else starts as a stack of one.
  if (!individual()) owner_or_count = 1;
}

std::int32_t item_t::type() const { return record != nullptr ? record->type : 0; }

bool item_t::is_identified() const
{
  // The identified bit wins if both bits are set; the kind decides only when neither is.
  if (flags & item_flag_identified) return true;
  if (flags & item_flag_unidentified) return false;
  return always_identified_kind(*this);
}

bool item_t::same_stack_kind(const item_t& other) const
{
  if (id != other.id || (flags & ~0xFFu) != (other.flags & ~0xFFu)) return false;
  if (normalised_appraisal(*this) != normalised_appraisal(other) || individual() != other.individual()) return false;
  if (!individual()) return true;
  // Append slots compare by position, so {3, 5} and {5, 3} do not match.
  return level_or_rot.level == other.level_or_rot.level && appends[0] == other.appends[0] &&
         appends[1] == other.appends[1];
}

bool item_t::equals(const item_t& other) const
{
  if (!same_stack_kind(other)) return false;
  if (individual()) return owner_or_count == other.owner_or_count;
  return owner_or_count == other.owner_or_count && level_or_rot.rot == other.level_or_rot.rot;
}

bool item_t::less(const item_t& other) const
{
  if (id != other.id) return id < other.id;
  // Both sides are normalised as in equals, so two items that are equal there are never ordered
  // before one another here.
  const std::uint32_t a = normalised_flags(*this);
  const std::uint32_t b = normalised_flags(other);
  if (a != b) return a < b;
  if (individual() != other.individual()) return !individual();
  if (!individual()) {
    if (owner_or_count != other.owner_or_count) return owner_or_count < other.owner_or_count;
    return level_or_rot.rot < other.level_or_rot.rot;
  }
  return std::tie(level_or_rot.level, appends[0], appends[1], owner_or_count) <
         std::tie(other.level_or_rot.level, other.appends[0], other.appends[1], other.owner_or_count);
}

bool item_t::has_append(std::int32_t code) const { return individual() && (appends[0] == code || appends[1] == code); }

std::int32_t item_t::append_count() const
{
  if (!individual()) return 0;
  return (appends[0] > 0 ? 1 : 0) + (appends[1] > 0 ? 1 : 0);
}

std::int32_t item_t::attribute_count() const
{
  // The curse is not counted, so the result runs from 0 to 3.
  return append_count() + ((flags & item_flag_extra_attribute) != 0 ? 1 : 0);
}

std::int32_t item_t::use_value() const
{
  if (record != nullptr && record->is_type_6_10_11() && record->effect_code != 0) return record->effect_value;
  // The minimum serves as the "none" answer so that an effect value of 0 remains a real value.
  return std::numeric_limits<std::int32_t>::min();
}

void item_t::write(tdx_writer_t& w) const
{
  tdx_writer_t e = tdx_writer_child_array(w);
  tdx_writer_put_int(e, id);
  if (individual()) {
    // Presence bits are cleared first and then set only from the fields themselves. An unowned
    // item with flags 0x11, level 3 and no appends is stored as id, 0x15, 3.
    std::uint32_t stored = (flags & ~0xFFu) | (flags & 0xB9u);
    if (owner_or_count != 0) stored |= stored_has_owner;
    if (level_or_rot.level != 0) stored |= stored_has_level;
    if (appends[0] != 0 || appends[1] != 0) stored |= stored_has_appends;
    tdx_writer_put_uint(e, stored);
    if (stored & stored_has_owner) tdx_writer_put_int(e, owner_or_count);
    if (stored & stored_has_level) tdx_writer_put_int(e, level_or_rot.level);
    if (stored & stored_has_appends) {
      tdx_writer_put_int(e, appends[0]);
      tdx_writer_put_int(e, appends[1]);
    }
  } else {
    tdx_writer_put_uint(e, flags);
    tdx_writer_put_int(e, owner_or_count);
    // Rot comes last, so leaving out a zero does not shift another element.
    if (level_or_rot.rot != 0.0f) tdx_writer_put_double(e, level_or_rot.rot);
  }
  tdx_writer_end(e);
}

void item_t::read(const tdx_value_t::array_t& elements)
{
  *this = item_t{};
  id = integer_or_zero(tdx_element(elements, 0));
  flags = static_cast<std::uint32_t>(integer_or_zero(tdx_element(elements, 1)));
  record = id != 0 ? find_unitinf(id) : nullptr;
  std::size_t next = 2;
  // Optional fields have no fixed position: next advances only past those whose bit is set, so
  // this order must match write().
  if (individual()) {
    if (flags & stored_has_owner) owner_or_count = integer_or_zero(tdx_element(elements, next++));
    if (flags & stored_has_level) level_or_rot.level = integer_or_zero(tdx_element(elements, next++));
    if (flags & stored_has_appends) {
      appends[0] = integer_or_zero(tdx_element(elements, next++));
      appends[1] = integer_or_zero(tdx_element(elements, next++));
    }
    // Presence bits must not stay in memory, where write() derives them afresh from the fields.
    flags &= ~(stored_has_owner | stored_has_level | stored_has_appends);
  } else {
    owner_or_count = tdx_get_int_or(tdx_element(elements, next++), 0);
    level_or_rot.rot = static_cast<float>(tdx_get_double_or(tdx_element(elements, next), 0.0));
  }
}

}  // namespace tobiro::data
