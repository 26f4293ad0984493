// What the battle writes about itself for developers reading the log: one
// state line per console command and, on request, the complete dump of
// every unit and floor object and the floor grid. Nothing reads them back.
#pragma once

#include <cstdint>
#include <string>

#include "battle/controller/console/dump_text.h"

namespace tobiro::battle {

class system_t;
class unit_t;
class lower_t;

// The state line's text, without its line end: the current floor record
// after the tag, its style, the generator's maze values, the difficulty
// text and the turn counters.
std::u16string battle_state_line(system_t& system, const char* tag);
// The state line, written to the log.
void dump_battle_state(system_t& system, const char* tag);

// A stat bonus as the dump shows it: truncated toward zero after a
// positive value was moved one representable double up and a negative one
// one down, so that 2.9999999999999996 counts as 3.
long long dump_bonus(double bonus);

// Where a unit stands in the dump: the player first, then the valets by
// their order, then the others, devil-flagged ones last; ties by unit record
// id, then by unit id.
struct dump_unit_key_t {
  std::int32_t number = 0;
  bool flag = false;
};
dump_unit_key_t dump_unit_key(const unit_t& unit);
bool dump_unit_less(const unit_t& a, const unit_t& b);

// The lines of the complete dump: one per unit and one per floor object.
void dump_unit_line(dump_writer_t& out, const unit_t& unit);
void dump_lower_line(dump_writer_t& out, const lower_t& object);
// The complete dump to the log, in bounded writes.
void dump_complete(system_t& system);

}  // namespace tobiro::battle
