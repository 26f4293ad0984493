// The question before a valet changes, and the growth report after it:
// the youkon reset and the distribution ask it the same way.
#pragma once

#include <cstdint>
#include <functional>

namespace tobiro::camp {

class menu_node_t;

// Asks the question (an interface text with the valet's name for its "%s");
// on yes runs `change` and reports the valet's growth. Without `close` the
// node is rebuilt after the report (or after a no); with it the node goes
// at once after a yes and stays as it was after a no. False when no
// question could be shown.
bool confirm_valet_change(menu_node_t& node, std::int32_t valet, std::int32_t question, std::function<void()> change,
                          bool close);

}  // namespace tobiro::camp
