// The message lines of the floor objects the player steps onto or
// uncovers, shown one after another as log commands and closed by a short
// pause.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tobiro::driver {
class node_t;
}

namespace tobiro::Interface {
class interface_t;
}

namespace tobiro::battle {

class system_t;
class lower_t;

class lower_message_log_t {
 public:
  explicit lower_message_log_t(system_t& system);
  // A log that presents on the given interface (null: nothing is pushed).
  lower_message_log_t(system_t* system, Interface::interface_t* iface);

  // Appends the object's message lines.
  void add_object(const lower_t& object);
  // Chains one log command per line after the link; the last link, or the
  // link itself without lines.
  std::shared_ptr<driver::node_t> push_lines(std::shared_ptr<driver::node_t> link, bool flag);
  // As push_lines; an empty link starts from the interface's chain.
  std::shared_ptr<driver::node_t> push_lines_or_start(std::shared_ptr<driver::node_t> link, bool flag);
  // After logged lines, a 0.5-second pause chained after the link; the
  // chain keeps it alive. Nothing without logged lines.
  void close(const std::shared_ptr<driver::node_t>& link);

  std::vector<std::pair<std::u16string, bool>> lines;
  system_t* system;
  Interface::interface_t* iface;
  bool logged = false;
  std::uint64_t serial = 0;
};

// Moves every command of `from` to the end of `to`, leaving `from` empty.
void append_and_clear(std::vector<std::shared_ptr<driver::node_t>>& to,
                      std::vector<std::shared_ptr<driver::node_t>>& from);

}  // namespace tobiro::battle
