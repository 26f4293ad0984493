// How a unit's battle memory goes into the battle backup and comes back:
// the rules own the arrays, so the units reach them through this slot.
// Until the rules are installed a memory is neither written nor restored
// (it is made afresh on first use).
#pragma once

#include <memory>

#include "foundation/service_slot.h"

class tdx_value_t;
class tdx_writer_t;

namespace tobiro::battle::logic {
class ai_t;
class pc_t;
}  // namespace tobiro::battle::logic

namespace tobiro::battle::unit {

class memory_backup_t {
 public:
  virtual ~memory_backup_t() = default;
  // Fills the open array with the memory's values.
  virtual void write_pc(tdx_writer_t& array, const logic::pc_t& pc) = 0;
  virtual void write_ai(tdx_writer_t& array, const logic::ai_t& ai) = 0;
  // The memory a saved value holds; null leaves it to be made on first use.
  virtual std::shared_ptr<logic::pc_t> read_pc(const tdx_value_t& saved) = 0;
  virtual std::shared_ptr<logic::ai_t> read_ai(const tdx_value_t& saved) = 0;
};

// Memories are neither written nor read: each is made afresh on first use.
class null_memory_backup_t : public memory_backup_t {
 public:
  void write_pc(tdx_writer_t&, const logic::pc_t&) override {}
  void write_ai(tdx_writer_t&, const logic::ai_t&) override {}
  std::shared_ptr<logic::pc_t> read_pc(const tdx_value_t&) override { return nullptr; }
  std::shared_ptr<logic::ai_t> read_ai(const tdx_value_t&) override { return nullptr; }
};
service_slot<memory_backup_t>& memory_backup();

}  // namespace tobiro::battle::unit
