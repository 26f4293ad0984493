/*
 * Rebuilds reserved entries from saved elements and writes their values back. serialise leaves the
 * kind out, so the caller has to keep it and pass it to reserve_entry_make.
 */
#include "game_data/store/reserve_entry.h"

#include "game_data/store/store_tdx.h"

namespace tobiro::data {

void reserve_t<0>::remap(const std::map<std::int32_t, std::int32_t>& ids)
{
  const auto it = ids.find(values[0]);
  if (it != ids.end()) values[0] = it->second;
}

void reserve_t<0>::serialise(tdx_writer_t& w) const
{
  for (int i = 0; i < value_count_; ++i) tdx_writer_put_int(w, values[i]);
}

std::unique_ptr<reserve_t<0>> reserve_entry_make(std::int32_t kind, tdx_value_t::array_t::const_iterator& cursor,
                                                 tdx_value_t::array_t::const_iterator end)
{
  std::unique_ptr<reserve_t<0>> record;
  int count = 0;
  switch (kind) {
    case 1:
      record = std::make_unique<reserve_t<1>>();
      // Must equal the value count set by the constructor of the kind, or reading and writing fall
      // out of step.
      count = 3;
      break;
    case 2:
      record = std::make_unique<reserve_t<2>>();
      count = 4;
      break;
    case 3:
      record = std::make_unique<reserve_t<3>>();
      count = 5;
      break;
    default:
      return nullptr;
  }
  // When the elements run out, the constructor's values stay: kind 3 with three elements keeps -1
  // in its last two.
  for (int i = 0; i < count && cursor != end; ++i, ++cursor)
    record->values[i] = tdx_get_int_or(&*cursor, record->values[i]);
  return record;
}

}  // namespace tobiro::data
