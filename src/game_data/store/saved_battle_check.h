// Whether the battle carried by a loaded save can resume. The battle
// installs its check at start-up; until then every saved battle is taken as
// it stands and judged only when it resumes.
#pragma once

#include <cstdint>

#include "foundation/service_slot.h"

namespace tobiro::data {

class saved_battle_check_t {
 public:
  virtual ~saved_battle_check_t() = default;
  // False, with a log line saying why, for bytes no battle resumes from.
  virtual bool resumable(const std::uint8_t*, const std::uint8_t*) = 0;
};

// Without the battle's check every saved battle counts as resumable.
class null_saved_battle_check_t : public saved_battle_check_t {
 public:
  bool resumable(const std::uint8_t*, const std::uint8_t*) override { return true; }
};

service_slot<saved_battle_check_t>& saved_battle_check();

}  // namespace tobiro::data
