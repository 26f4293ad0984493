/*
 * Keeps one parsed parameter document, indexed by section id, and answers number and weighted-list
 * reads from it. bt_param_section builds the holder on first use, and the other readers work on
 * the section reference it returns. An absent section, member or usable element leads to the
 * caller's default or an empty list. Both resets destroy the current holder, so references to its
 * sections must not be kept across them.
 */
#include "game_data/bt_param.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>

#include "game_data/record_queries.h"
#include "foundation/decimal_text.h"
#include "foundation/file_layer.h"
#include "tlib/data_path.h"
#include "tlib/tdx_value.h"

namespace tobiro::data {

namespace {

// Owns everything a section reference depends on: sections points at objects inside root, and root
// is parsed from bytes. Members are destroyed in reverse order, so keep bytes declared first.
struct holder_t {
  std::vector<std::uint8_t> bytes;
  tdx_value_t root;
  std::map<std::int32_t, const tdx_object_t*> sections;
};

std::unique_ptr<holder_t>& holder()
{
  static std::unique_ptr<holder_t> h;
  return h;
}

// Lets a failed lookup return a reference. It lies outside the holder, so a reset does not touch
// it.
const tdx_object_t& empty_section()
{
  static const tdx_object_t empty;
  return empty;
}

// The cast to unsigned char matters because std::isspace is undefined for negative char values.
std::string_view skip_space(std::string_view s)
{
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  return s;
}

// Decimal real as the C library's text-to-double reads it, independent of
// the process locale; 0 when the text holds no number.
double key_to_double(std::string_view s)
{
  s = skip_space(s);
  // std::from_chars accepts neither leading white space nor a plus sign, so both are removed
  // first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0.0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Text after the number is ignored, so "2.5x" gives 2.5. An out-of-range number gives 0, which
  // weighted_members drops.
  return r.ec == std::errc() ? v : 0.0;
}

bool is_numeric(const tdx_value_t& v)
{
  if (!v.is_slice() || v.tag() >= v.buffer_end()) return false;
  const unsigned type = tdx_tag_type(*v.tag());
  return type == tdx_type_int || type == tdx_type_uint || type == tdx_type_real;
}

// Call only after is_numeric has accepted the value, since the validity of the read is not looked
// at here.
double number_of(const tdx_value_t& v) { return v.as_double().value; }

std::unique_ptr<holder_t> build_holder(std::vector<std::uint8_t> bytes)
{
  auto h = std::make_unique<holder_t>();
  // The bytes must reach their final owner before parsing, because the cursor is taken from
  // h->bytes.
  h->bytes = std::move(bytes);
  tdx_cursor cursor = h->bytes.data();
  h->root = tdx_parse(cursor, h->bytes.data() + h->bytes.size(), false);
  if (const tdx_object_t* root = h->root.object()) {
    for (const tdx_member_t& m : *root) {
      const tdx_object_t* section = m.value.object();
      if (!section) continue;
      const std::int32_t id = decimal_text_to<std::int32_t>(m.key);
      // Id 0 is never indexed, so asking for section 0 gives the empty section.
      if (id != 0) h->sections.try_emplace(id, section);  // the first member of an id stays
    }
  }
  return h;
}

// The whole "btParam" file, or nothing when it cannot be read.
std::vector<std::uint8_t> read_document()
{
  std::size_t size = 0;
  const loaded_block block = read_data_file(tlib_data_path(u"btParam").c_str(), &size);
  if (!block) return {};
  return std::vector<std::uint8_t>(block.data(), block.data() + size);
}

}  // namespace

const bt_param_section_t& bt_param_section(std::int32_t id)
{
  // A built holder stays even when it has no sections, so a missing file is not read again on each
  // lookup.
  if (!holder()) holder() = build_holder(read_document());
  const auto& sections = holder()->sections;
  const auto it = sections.find(id);
  return it != sections.end() ? *it->second : empty_section();
}

double bt_param_number(const bt_param_section_t& section, std::string_view key, double def)
{
  const tdx_value_t* v = section.find(key);
  if (!v) return def;
  if (is_numeric(*v)) return number_of(*v);
  if (const auto* elements = v->array()) {
    for (const tdx_value_t& e : *elements)
      if (is_numeric(e)) return number_of(e);
  }
  return def;
}

double bt_param_number_at(const bt_param_section_t& section, std::string_view key,
                          const std::function<std::uint32_t()>& index_source, double def)
{
  const tdx_value_t* v = section.find(key);
  if (!v) return def;
  if (is_numeric(*v)) return number_of(*v);
  const auto* elements = v->array();
  if (!elements) return def;
  // The source is called at most once, and only for an array; a scalar or absent member returns
  // before any side effect it has.
  const std::size_t i = index_source();
  if (i < elements->size()) {
    // Elements that are not numbers are passed over going forward: [1, true, 3] at index 1 gives
    // 3.
    for (std::size_t k = i; k < elements->size(); ++k)
      if (is_numeric((*elements)[k])) return number_of((*elements)[k]);
    return def;
  }
  // Past the end only the last element counts, with no search backward: [4, true] at index 7 gives
  // def.
  if (!elements->empty() && is_numeric(elements->back())) return number_of(elements->back());
  return def;
}

namespace {

// The members of a list object named by a positive finite weight; an array
// member gives each of its ids the weight, shared among them with split.
weighted_ids_t weighted_members(const tdx_object_t& list, bool split)
{
  weighted_ids_t out;
  for (const tdx_member_t& m : list) {
    double weight = key_to_double(m.key);
    // An infinite weight would swamp every pick made from the list.
    if (!(weight > 0.0) || !std::isfinite(weight)) continue;
    if (const auto* ids = m.value.array()) {
      if (ids->empty()) continue;
      // The member "6": [1, 2, 3] gives each id weight 2 with split, total 6; without it each id
      // weighs 6, total 18.
      if (split) weight /= static_cast<double>(ids->size());
      for (const tdx_value_t& e : *ids) {
        const std::int32_t id = tdx_get_int(e, 0);
        // An id of 0 or an unreadable one is left out of both entries and total, which keeps total
        // the sum of the listed weights.
        if (id == 0) continue;
        out.entries.push_back({weight, id});
        out.total += weight;
      }
    } else {
      const std::int32_t id = tdx_get_int(m.value, 0);
      if (id == 0) continue;
      out.entries.push_back({weight, id});
      out.total += weight;
    }
  }
  return out;
}

}  // namespace

weighted_ids_t bt_param_list_at(const bt_param_section_t& section, std::string_view key, std::uint32_t index,
                                bool split)
{
  const tdx_value_t* list = section.find(key);
  const auto* elements = list ? list->array() : nullptr;
  if (!elements || elements->empty()) return {};
  const tdx_object_t* chosen = nullptr;
  if (index < elements->size()) {
    // Takes the first object from the index onward, so a number at index 0 followed by an object
    // selects that object.
    for (std::size_t k = index; k < elements->size() && !chosen; ++k) chosen = (*elements)[k].object();
  } else {
    chosen = elements->back().object();
  }
  return chosen ? weighted_members(*chosen, split) : weighted_ids_t{};
}

std::size_t bt_param_list_count(const bt_param_section_t& section, std::string_view key)
{
  const tdx_value_t* list = section.find(key);
  const auto* elements = list ? list->array() : nullptr;
  return elements ? elements->size() : 0;
}

weighted_ids_t deliverable_list(const bt_param_section_t& section, std::uint32_t index, bool split)
{
  return bt_param_list_at(section, "deliverable", index, split);
}

// Member names that do not read as a positive number are skipped, so named parameters in the same
// section do not disturb the list.
weighted_ids_t bt_param_weighted_list(const bt_param_section_t& section) { return weighted_members(section, false); }

weighted_ids_t bt_param_list_without(std::int32_t key, std::int32_t id)
{
  // Clearing the bit makes keys 0x800005 and 5 read the same section.
  weighted_ids_t list = bt_param_weighted_list(bt_param_section(key & ~0x800000));
  if (id == 0) return list;
  weighted_ids_t out;
  for (const weighted_id_t& e : list.entries) {
    if (e.id == id) continue;
    out.entries.push_back(e);
    // The total is summed afresh from the entries kept, so it still matches the list after the
    // removal.
    out.total += e.weight;
  }
  return out;
}

weighted_units_t deliverable_units(const bt_param_section_t& section, std::uint32_t index)
{
  weighted_units_t out;
  for (const weighted_id_t& e : deliverable_list(section, index, false).entries) {
    const info::unitinf_t* u = find_unitinf(e.id);
    // An id without a record takes its weight with it: of weights 3 and 1 with only the second
    // found, total is 1.
    if (!u) continue;
    out.entries.push_back({e.weight, u});
    out.total += e.weight;
  }
  return out;
}

// The new holder is complete before the assignment frees the old one.
void bt_param_reset(std::vector<std::uint8_t> document) { holder() = build_holder(std::move(document)); }

void bt_param_reset() { holder().reset(); }

}  // namespace tobiro::data
