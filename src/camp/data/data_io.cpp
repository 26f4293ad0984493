/*
 * Equips through the shared data call, asking the derived gateway about battle and passive.
 */
#include "camp/data/data_io.h"

namespace tobiro::data {

data::item_result io_t::equip_body(const equip_ref_t& ref)
{
  return data::equip(ref, in_battle(), [this, owner = ref.owner] { return unit_has_passive_107(owner); });
}

}  // namespace tobiro::data
