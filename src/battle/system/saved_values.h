// Single values of the battle backup: readers that fall back to a default
// when a member is missing or does not decode, and the 16-bit writer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class tdx_value_t;
class tdx_writer_t;

namespace tobiro::battle {

// A value node as a 32-bit integer (numbers, bools, numeric strings).
std::int32_t saved_value_or(const tdx_value_t& node, std::int32_t fallback);
// The same read as an unsigned 32-bit integer (eight-byte values keep their
// low half, reals are cut toward zero and held within the range).
std::uint32_t saved_unsigned_or(const tdx_value_t& node, std::uint32_t fallback);
// Reads the element under the cursor and steps past it, whatever it held;
// at the end the fallback, with the cursor left where it was.
std::int32_t next_saved_value_or(const tdx_value_t*& cursor, const tdx_value_t* end, std::int32_t fallback);
// A flag written as a boolean; numbers count too.
bool saved_flag_or(const tdx_value_t& node, bool fallback);
std::int32_t saved_member_or(const tdx_value_t& group, std::string_view key, std::int32_t fallback);
std::uint16_t saved_member_u16_or(const tdx_value_t& group, std::string_view key, std::uint16_t fallback);
std::string saved_string_or(const tdx_value_t* node, std::string fallback);
float saved_float_or(const tdx_value_t* node, float fallback);
// A u64 member (a stream state); false leaves the value as it was.
bool saved_u64(const tdx_value_t* node, std::uint64_t& value);

// The key, then the value as a signed integer of the smallest width.
void write_member_u16(tdx_writer_t& writer, const char* key, std::uint16_t value);

// Runs the restore on every element of the array that is a keyed group;
// each other element is left out with a log line naming the list (`what`)
// and its place in it.
void restore_each_object(const tdx_value_t* array, const char16_t* what,
                         const std::function<void(const tdx_value_t&)>& restore);

}  // namespace tobiro::battle
