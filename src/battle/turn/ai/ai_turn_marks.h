// The marks a computer-controlled unit's AI memory keeps for the turn
// procedure: it acted, it moved (and the move is held over an extra
// cycle), it is held back from its turn, it is hugging a unit.
#pragma once

namespace tobiro::battle::logic {
class ai_t;
}

namespace tobiro::battle::turn {

bool& acted_mark(logic::ai_t& ai);
bool& moved_mark(logic::ai_t& ai);
bool& moved_held_mark(logic::ai_t& ai);
bool& held_back_mark(logic::ai_t& ai);
bool& hugging_mark(logic::ai_t& ai);

// A new cycle of the unit's turn: its battle memory starts over and every
// mark but the held move is cleared.
void reset_for_extra_cycle(logic::ai_t& ai);

}  // namespace tobiro::battle::turn
