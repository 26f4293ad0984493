/*
 * Reads typed members out of a parsed save object, writing to the caller's variable only once the
 * member is found and has the right form.
 */
#include "game_data/store/race_state_readers.h"

#include <algorithm>

namespace tobiro::data {

bool read_race_seeds(const tdx_value_t& object, std::array<std::uint8_t, 16>& seeds)
{
  const tdx_value_t* member = object.find("seeds");
  if (member == nullptr) return false;
  const auto [begin, end] = member->binary_range();
  // The length is checked before the copy, so a shorter or longer member neither overruns the
  // array nor leaves it partly filled.
  if (begin == nullptr || end - begin != static_cast<std::ptrdiff_t>(seeds.size())) return false;
  std::copy(begin, end, seeds.begin());
  return true;
}

bool read_int64_member(const tdx_value_t& object, std::string_view key, std::int64_t& value)
{
  const tdx_value_t* member = object.find(key);
  if (member == nullptr) return false;
  const tdx_result_t<std::int64_t> read = member->as_int64();
  if (!read.valid) return false;
  value = read.value;
  return true;
}

}  // namespace tobiro::data
