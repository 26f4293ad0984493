/*
 * Maps the turn's marks to flags of the AI memory, as references, so that assigning to a mark
 * changes the memory itself.
 */
#include "battle/turn/ai/ai_turn_marks.h"

#include "battle/unit/battle_memory.h"

namespace tobiro::battle::turn {

bool& acted_mark(logic::ai_t& ai) { return ai.busy; }
bool& moved_mark(logic::ai_t& ai) { return ai.ai_flag1; }
bool& moved_held_mark(logic::ai_t& ai) { return ai.ai_flag2; }
bool& held_back_mark(logic::ai_t& ai) { return ai.ai_flag3; }
bool& hugging_mark(logic::ai_t& ai) { return ai.ai_flag6; }

void reset_for_extra_cycle(logic::ai_t& ai)
{
  // Saved before reset() and written back afterwards, so the mark survives whatever reset() does
  // to it.
  const bool moved_held = moved_held_mark(ai);
  ai.reset();
  acted_mark(ai) = false;
  moved_mark(ai) = false;
  held_back_mark(ai) = false;
  hugging_mark(ai) = false;
  moved_held_mark(ai) = moved_held;
}

}  // namespace tobiro::battle::turn
