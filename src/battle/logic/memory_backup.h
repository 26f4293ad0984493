// The battle memories of the player and of computer-controlled units in
// the battle backup: each one array of values in a fixed order, the first
// being the format version 1. A restore never fails: a field whose value is
// missing or of the wrong kind keeps its initial value, and an array of
// another version restores nothing. A restored AI memory stirs its
// generators by the precise clock so that a resumed battle does not replay
// the same AI draws.
#pragma once

#include <memory>

#include "battle/unit/memory_backup_seam.h"

namespace tobiro::battle::logic {

void write_pc_memory(tdx_writer_t& array, const pc_t& pc);
void write_ai_memory(tdx_writer_t& array, const ai_t& ai);
// Null unless the value is an array with at least one element.
std::shared_ptr<pc_t> read_pc_memory(const tdx_value_t& saved);
std::shared_ptr<ai_t> read_ai_memory(const tdx_value_t& saved);

// The clock a restore stirs the AI generators by, in seconds. The game
// reads the precise clock; the null clock stands at 0, so that a restore
// without a clock stirs nothing and a replayed save goes on alike.
class memory_clock_t {
 public:
  virtual ~memory_clock_t() = default;
  virtual double seconds() = 0;
};

class null_memory_clock_t : public memory_clock_t {
 public:
  double seconds() override { return 0.0; }
};
service_slot<memory_clock_t>& memory_clock();
memory_clock_t& precise_memory_clock();

// The slot's service that the battle installs.
unit::memory_backup_t& rules_memory_backup();

}  // namespace tobiro::battle::logic
