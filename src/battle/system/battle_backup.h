// The battle's backup: the running battle written into the save's
// document and rebuilt from it, walking the backup's field table.
#pragma once

class tdx_value_t;
class tdx_writer_t;

namespace tobiro::battle {

class system_t;

class battle_backup_t {
 public:
  explicit battle_backup_t(system_t& hub) : hub(hub) {}

  bool write(tdx_writer_t& root);
  void restore(const tdx_value_t& root);

  system_t& hub;
};

}  // namespace tobiro::battle
