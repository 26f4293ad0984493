/*
 * Parses the btMotion document into motion records and answers lookups by id and variant. The data
 * file is read on the first lookup into a static holder that keeps the table until it is released.
 * Within a record the entries are read in order: an anchor entry sets the current time point and
 * offset, and the entries after it are filed there as parts or taken as the record's end. Lookups
 * return pointers into the table, so releasing it leaves them dangling.
 */
#include "battle/act/motion_table.h"

#include <algorithm>
#include <cmath>

#include "battle/act/part_args.h"
#include "battle/act/timed_parts.h"
#include "foundation/data_name.h"
#include "foundation/decimal_text.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "tlib/data_path.h"
#include "tlib/tdx_value.h"

namespace tobiro::battle::act {

namespace {

// A kind word packs three fields: anchor bits, flags, and the part kind in the low byte. 0x10012,
// for one, has no anchor bits, the flag kIfGraded and part kind 0x12.
constexpr std::uint32_t kAnchorBits = 0x1F00;
constexpr std::uint32_t kStartAnchor = 0x100;
constexpr std::uint32_t kEndKind = 0x80;
constexpr std::uint32_t kFlagBits = 0x0FFF0000;

// A null holder means the file has not been read yet, which differs from a table that was read and
// came out empty.
std::unique_ptr<motion_table_t>& table_holder()
{
  static std::unique_ptr<motion_table_t> table;
  return table;
}

bool is_number(const tdx_value_t& value)
{
  if (!value.is_slice()) return false;
  const unsigned type = tdx_tag_type(*value.tag());
  return type == tdx_type_int || type == tdx_type_uint || type == tdx_type_real;
}

bool is_null(const tdx_value_t& value) { return value.is_slice() && tdx_tag_type(*value.tag()) == tdx_type_null; }

std::uint32_t kind_word(const tdx_value_t& value)
{
  if (!value.is_slice()) return 0;
  const auto read = tdx_read_uint32(value.tag(), value.buffer_end(), value.string_table());
  return read.valid ? read.value : 0;
}

// Makes its own argument cursor on each call, so an entry filed under several maps gives a
// separate part for each, read from the first argument again. A kind that makes no part leaves the
// record unchanged. The three record flags gather over its parts and are never cleared here.
void file_part(motion_t& record, part_map_t& map, std::uint32_t anchor, double offset, std::uint32_t kind,
               std::span<const tdx_value_t> args, std::uint32_t flags)
{
  part_args_t cursor(args, flags);
  std::shared_ptr<const part_t> part = make_timed_part(kind, cursor);
  if (!part) return;
  record.declares = record.declares || part->wants_declare();
  record.has_damage = record.has_damage || part->is_damage();
  record.has_flash = record.has_flash || part->is_flash();
  map[anchor][offset].push_back(std::move(part));
}

// Needs a non-empty entry. The anchor and offset belong to the caller and carry over from entry to
// entry until the next anchor entry replaces them.
void read_entry(motion_t& record, const tdx_value_t::array_t& entry, std::uint32_t& anchor, double& offset)
{
  const std::uint32_t kind = kind_word(entry[0]);
  if (kind & kAnchorBits) {
    anchor = kind & kAnchorBits;
    // Offsets key ordered maps and become wait times: one that is not a
    // finite number is read as no offset.
    const auto read = entry.size() > 1 ? entry[1].as_double() : tdx_result_t<double>{};
    offset = read.valid && std::isfinite(read.value) ? read.value : 0.0;
    return;
  }
  const std::uint32_t flags = kind & kFlagBits;
  // The end takes the current anchor and offset, not arguments of its own; a later end entry
  // overwrites an earlier one.
  if ((kind & 0xFF) == kEndKind) {
    record.end_anchor = anchor;
    record.end_offset = offset;
    record.end_flags = flags;
    return;
  }
  const std::span<const tdx_value_t> args(entry.data() + 1, entry.size() - 1);
  const std::uint32_t part_kind = kind & 0xFF;
  // An entry goes into each map that these three flags name, so kIfGraded with kIfListed files it
  // twice. With one of them set, the move flags have no effect on where it goes.
  const bool chosen = flags & (kIfGraded | kIfListed | kIfUnlisted);
  if (flags & kIfGraded) file_part(record, record.parts_if_graded, anchor, offset, part_kind, args, flags);
  if (flags & kIfListed) file_part(record, record.parts_if_listed, anchor, offset, part_kind, args, flags);
  if (flags & kIfUnlisted) file_part(record, record.parts_if_unlisted, anchor, offset, part_kind, args, flags);
  if (chosen) return;
  // kIfMoved wins when both move flags are set.
  part_map_t& map = (flags & kIfMoved)   ? record.parts_if_moved
                    : (flags & kIfStill) ? record.parts_if_still
                                         : record.parts;
  file_part(record, map, anchor, offset, part_kind, args, flags);
}

// Needs at least one element. An optional number comes first, then the name, then the entries.
void read_record(motion_t& record, const tdx_value_t::array_t& elements)
{
  std::size_t at = 0;
  if (is_number(elements[0])) {
    const auto read = elements[0].as_double();
    // Converting a double outside the integer's range is undefined, so the value is made finite,
    // truncated and clamped first: 3.9 gives 3 and 1e12 gives 2147483647.
    const double value = read.valid && std::isfinite(read.value) ? std::trunc(read.value) : 0.0;
    record.number = static_cast<std::int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
    at = 1;
  }
  // Whatever non-null element stands here is used up as the name, text or not. A null is left in
  // place and passed over by the loop below, as it is not an array.
  if (at < elements.size() && !is_null(elements[at])) {
    const auto name = elements[at].as_text();
    if (name.valid) {
      record.motion = u16_to_utf8(upper_data_name(utf8_to_u16(name.text)));
    } else {
      record.motion.clear();
    }
    ++at;
  }
  // Entries ahead of the first anchor entry play at the action's start. The position is reset for
  // each record.
  std::uint32_t anchor = kStartAnchor;
  double offset = 0.0;
  for (; at < elements.size(); ++at) {
    const auto* entry = elements[at].array();
    if (entry && !entry->empty()) read_entry(record, *entry, anchor, offset);
  }
}

std::vector<std::uint8_t> read_file()
{
  std::size_t size = 0;
  const loaded_block block = read_data_file(tlib_data_path(u"btMotion").c_str(), &size);
  if (!block) return {};
  return std::vector<std::uint8_t>(block.data(), block.data() + size);
}

}  // namespace

void read_motion_document(motion_table_t& table, const std::uint8_t* data, std::size_t size)
{
  tdx_cursor cursor = data;
  const tdx_value_t root = tdx_parse(cursor, data + size, false);
  const tdx_object_t* motions = root.object();
  if (!motions) {
    debug_log("btMotion: the document is not a keyed group; no motion records");
    return;
  }
  for (const tdx_member_t& motion : *motions) {
    const tdx_object_t* variants = motion.value.object();
    if (!variants) continue;
    const auto id = decimal_text_to<std::int32_t>(motion.key);
    for (const tdx_member_t& variant : *variants) {
      const auto* elements = variant.value.array();
      if (!elements || elements->empty()) continue;
      read_record(table[motion_key(id, decimal_text_to<std::int32_t>(variant.key))], *elements);
    }
  }
}

const motion_table_t& motion_table()
{
  auto& holder = table_holder();
  if (holder) return *holder;
  // The holder is filled before the file is read, so a failed read is logged once and not tried
  // again on each lookup.
  holder = std::make_unique<motion_table_t>();
  const std::vector<std::uint8_t> bytes = read_file();
  if (bytes.empty())
    debug_log("btMotion: the document cannot be read; no motion records");
  else
    read_motion_document(*holder, bytes.data(), bytes.size());
  return *holder;
}

void release_motion_table() { table_holder().reset(); }

// For id 7 and variant 3 this tries (7, 3), then (7, 0), and gives null when neither exists.
// Variant 0 goes straight to the shared record.
const motion_t* find_motion_in(const motion_table_t& table, std::int32_t id, std::int32_t variant)
{
  if (variant != 0) {
    const auto own = table.find(motion_key(id, variant));
    if (own != table.end()) return &own->second;
  }
  const auto shared = table.find(motion_key(id, 0));
  return shared != table.end() ? &shared->second : nullptr;
}

const motion_t* find_motion(std::int32_t id, std::int32_t variant)
{
  return find_motion_in(motion_table(), id, variant);
}

}  // namespace tobiro::battle::act
