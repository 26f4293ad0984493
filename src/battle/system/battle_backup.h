// The battle's backup: the running battle written into the save's
// document and rebuilt from it, walking the backup's field table.
#pragma once

#include <cstdint>

class tdx_value_t;
class tdx_writer_t;

namespace tobiro::battle {

class system_t;

class battle_backup_t {
 public:
  explicit battle_backup_t(system_t& hub) : hub(hub) {}

  bool write(tdx_writer_t& root);
  void restore(const tdx_value_t& root);
  // Two values of the "general" entry that only the backup carries.
  std::int32_t general_c() const { return general_c_; }
  void set_general_c(std::int32_t value) { general_c_ = value; }
  bool general_flag_b() const { return general_flag_b_; }
  void set_general_flag_b(bool flag) { general_flag_b_ = flag; }

 private:
  system_t& hub;
  std::int32_t general_c_ = 0;
  bool general_flag_b_ = false;
};

}  // namespace tobiro::battle
