// Readers of the effect and condition record fields the actions share.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct conditioninf_t;
struct skillinf_t;
}  // namespace tobiro::info

namespace tobiro::battle::logic {

// The 32-bit flag word at +84 of an effect record.
std::uint32_t effect_flag_word(const info::skillinf_t& record);
inline constexpr std::uint32_t effect_flag_program = 0x20;
inline constexpr std::uint32_t effect_flag_hit_test = 0x1000;
inline constexpr std::uint32_t effect_flag_runs_first = 0x2000;
// Byte +83 of an effect record.
std::uint8_t effect_byte83(const info::skillinf_t& record);
// Byte n (0-3) of the first parameter: the flag bytes of attack records.
std::uint8_t first_param_byte(const info::skillinf_t& record, int n);
// The record's integer parameter 0-4: the first parameter, then the four
// that read INT_MIN when unset.
std::int32_t param_int(const info::skillinf_t& record, int n);
// The effect record of the use's own record is an item's own record.
inline constexpr std::int32_t effect_kind_item = 1;
inline constexpr std::int32_t effect_kind_attack = 2;

// A condition's (minimum, maximum) duration for the level and kind class;
// 32767 reads as unlimited. Levels outside the table give (0, 0).
struct duration_range_t {
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
};
duration_range_t condition_duration(const info::conditioninf_t& condition, std::int32_t level, std::int32_t kind_class);

}  // namespace tobiro::battle::logic
