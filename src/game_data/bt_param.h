// The battle parameter document "btParam": tunable parameters of skills and
// rules, one section (a tdx object) per decimal parameter id. Sections stay
// valid until the document is reset.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "game_data/records/unit_records.h"
#include "game_data/weighted_list.h"

class tdx_object_t;
class tdx_value_t;

namespace tobiro::data {

using bt_param_section_t = tdx_object_t;

struct weighted_unit_t {
  double weight;
  const info::unitinf_t* unit;
};

struct weighted_units_t {
  std::vector<weighted_unit_t> entries;
  double total = 0.0;
};

// The section of an id, or the empty section. The first call after start or
// after a reset reads the document.
const bt_param_section_t& bt_param_section(std::int32_t id);

// A number member: a numeric scalar, or the first numeric element of an array.
double bt_param_number(const bt_param_section_t& section, std::string_view key, double def);
// As above, but an array is read from the element the index source names (the
// last element when the index is past the end).
double bt_param_number_at(const bt_param_section_t& section, std::string_view key,
                          const std::function<std::uint32_t()>& index_source, double def);

// A list object's members named by a weight form a weighted list: the ids
// of a member (one, or an array) each take its weight.
//
// The section's own weighted list.
weighted_ids_t bt_param_weighted_list(const bt_param_section_t& section);
// The list of the key (bit 0x800000 cleared) without the entries of the
// id; id 0 removes nothing.
weighted_ids_t bt_param_list_without(std::int32_t key, std::int32_t id);
// Element `index` of the array member `key`, read from the first list
// object at or after the index (the last element past the end). With split
// set, the weight of an array member is shared among its ids.
weighted_ids_t bt_param_list_at(const bt_param_section_t& section, std::string_view key, std::uint32_t index,
                                bool split);
// The number of elements of the array member `key`.
std::size_t bt_param_list_count(const bt_param_section_t& section, std::string_view key);

// The weighted ids of element `index` of the "deliverable" member. With
// split set, the weight of an array member is shared among its ids.
weighted_ids_t deliverable_list(const bt_param_section_t& section, std::uint32_t index, bool split);
// The same without split, keeping only ids with a unit record.
weighted_units_t deliverable_units(const bt_param_section_t& section, std::uint32_t index);

// Installs a document parsed from the given bytes in place of the loaded one.
void bt_param_reset(std::vector<std::uint8_t> document);
// Drops the document; the next lookup reads the file again.
void bt_param_reset();

}  // namespace tobiro::data
