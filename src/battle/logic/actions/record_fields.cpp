/*
 * Reads record fields by raw offset, byte or index, so the actions need no layout arithmetic of
 * their own.
 */
#include "battle/logic/actions/record_fields.h"

#include <climits>
#include <cstring>

#include "foundation/log.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

std::uint32_t effect_flag_word(const info::skillinf_t& record)
{
  std::uint32_t word = 0;
  std::memcpy(&word, reinterpret_cast<const unsigned char*>(&record) + 84, sizeof word);
  return word;
}

std::uint8_t effect_byte83(const info::skillinf_t& record) { return record.reserved83; }

std::uint8_t first_param_byte(const info::skillinf_t& record, int n)
{
  // Byte 0 is the lowest: n = 2 shifts by 16, and the mask wraps n = 5 to byte 1.
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(record.first_param) >> (8 * (n & 3)));
}

duration_range_t condition_duration(const info::conditioninf_t& condition, std::int32_t level, std::int32_t kind_class)
{
  constexpr std::int32_t levels = 2;
  if (level < 0 || level >= levels || kind_class < 0 || kind_class > 2) {
    debug_log("btCondition 0x%08x: no duration for level %d, class %d", static_cast<unsigned>(condition.id), level,
              kind_class);
    return {};
  }
  const auto read = [](std::int16_t v) { return v == 32767 ? INT_MAX : std::int32_t{v}; };
  // Each level has three class pairs of minimum and maximum: level 1, class 2 gives 6 + 4 = 10, so
  // entries 10 and 11.
  const std::size_t at = static_cast<std::size_t>(6 * level + 2 * kind_class);
  return {read(condition.durations[at]), read(condition.durations[at + 1])};
}

std::int32_t param_int(const info::skillinf_t& record, int n)
{
  // n must be 0 to 4; 1 to 4 map to int_params[0] to int_params[3].
  return n == 0 ? record.first_param : record.int_params[n - 1];
}

}  // namespace tobiro::battle::logic
