// The integer, real and string tables of the store: general-purpose values
// indexed by a small number. Every setter keeps a table only as long as its
// last non-zero (non-empty) entry, and marks the table changed only when an
// entry really changes.
#pragma once

#include <cstdint>
#include <vector>

#include "game_data/store/value_entries.h"
#include "game_data/store/xorshift.h"
#include "foundation/string_t.h"

namespace tobiro::data {

// Writes at this id or beyond are refused with a log line; reads there give
// the empty value.
inline constexpr std::uint32_t value_table_index_limit = 0x100000;

std::int32_t get_integer_value(std::uint32_t index);
void set_integer_value(std::uint32_t index, std::int32_t value);

double get_real_value(std::uint32_t index);
void set_real_value(std::uint32_t index, double value);

// The slot of an index, or one shared empty slot past the end.
const u8string_t& string_slot(std::uint32_t index);
// Changes the string table (the caller marks it changed).
void set_string_value(std::vector<u8string_t>& table, std::uint32_t index, u8string_t text);
// The script-side setter: an empty text clears the entry.
void set_string_entry(std::uint32_t index, const std::string& utf8);

// The 64-bit seed kept in integer entries 10 (high) and 11 (low), read once
// after start-up or a game-data reset.
std::uint64_t& stored_seed64();
void clear_stored_seed();

struct per_id_stream_t {
  std::int32_t turn_stamp = 0;
  Xorshift::xorshift_t<64> state;
};

// The stream of an id, made on first use from integer entries 10 (high
// word) and 11 xor the seed mix (low word). Not saved; emptied by the
// game-data reset.
per_id_stream_t& per_id_stream(std::int32_t id, std::uint32_t seed_mix);
void clear_per_id_streams();

}  // namespace tobiro::data
