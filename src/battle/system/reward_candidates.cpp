/*
 * Rolls the drop table once and sorts the winners into the eight reward slots. The level comes
 * from the levelled floor's record, or from the floor state without one. add_reward_items calls
 * this in rounds and switches slots off between them.
 */
#include "battle/system/rewards.h"

#include "battle/system/battle_system.h"
#include "game_data/drop_tables.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle {

void rewards_t::collect_reward_candidates(reward_slots_t& slots, bool exclude_marked,
                                          const std::array<std::int32_t, 3>& party)
{
  const info::floorinf_t* leveled = strata.leveled_floor_info();
  const std::int32_t level = leveled ? leveled->floor_level : strata.floor_state().level;
  const auto offer = [&](const info::droppedinf_t& entry) {
    // The kind is the id's top byte: 0x03000010 is kind 3.
    const std::uint32_t kind = std::uint32_t(entry.id) >> 24;
    if (kind != 2 && kind != 3 && kind != 4 && kind != 6) return;
    // The chance is rolled before the record is examined, so refused records use their roll too;
    // reordering would shift later draws on ritem.
    if (!Xorshift::chance(data::drop_weight_at(entry, level), streams.ritem)) return;
    const info::unitinf_t* record = data::find_unitinf(entry.id);
    if (!record || (exclude_marked && (record->item_flags & 2)) || std::int8_t(record->flags71) < 0) return;
    std::size_t slot = 0;
    switch (record->type) {
      case 7: {
        std::size_t member = 0;
        while (member < party.size() && party[member] != record->kind_bits) ++member;
        if (member == party.size()) return;
        slot = member;
        break;
      }
      case 8:
        slot = 3;
        break;
      case 9:
        slot = 4;
        break;
      case 10:
        if (record->race_id < 0x21000060 || record->race_id > 0x21000062) return;
        // Race 0x21000061 goes to slot 6.
        slot = 5 + std::size_t(record->race_id - 0x21000060);
        break;
      default:
        return;
    }
    // The set merges equal items, so a slot counts distinct ones.
    if (slots[slot].enabled) slots[slot].candidates.insert(data::item_t(record, 0));
  };
  data::for_each_drop_record(hub.difficulty() ? hub.difficulty()->level : 0, offer);
}

}  // namespace tobiro::battle
