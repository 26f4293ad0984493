// The battle log line that announces a use.
#pragma once

#include <optional>
#include <string>

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

class skill_use_t;

struct announcement_t {
  std::optional<std::u16string> line;
  // A silent skill: it says nothing now and may say that nothing happened.
  bool silent = false;
};

// The use's own battle text when it names one, else the line the record's
// flags choose; a skill without a name is not announced.
announcement_t announce_use(const skill_use_t& use, const info::skillinf_t& record, const unit::unit_t& user);

}  // namespace tobiro::battle::logic
