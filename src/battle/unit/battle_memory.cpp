#include "battle/unit/battle_memory.h"

#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {

std::shared_ptr<ai_t> make_ai_memory(const generator_t& unit_stream, std::uint32_t type_word)
{
  auto ai = std::make_shared<ai_t>();
  ai->rng0 = unit_stream;
  ai->rng1 = unit_stream;
  ai->rng1.discard(1);
  ai->rng2 = unit_stream;
  ai->rng2.discard(2);
  ai->rng3 = unit_stream;
  ai->rng3.discard(3);
  if (type_word & 0x02) {
    const data::dung2_t& uses = data::dung2_object();
    // Saved counters may sit at the bottom of the range; wrap, never overflow.
    ai->uses_a = std::int32_t(std::uint32_t(uses.fresh_use_counter) - 1u);
    ai->uses_b = std::int32_t(std::uint32_t(uses.fresh_use_counter2) - 1u);
  }
  return ai;
}

}  // namespace tobiro::battle::logic
