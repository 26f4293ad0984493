// The floor objects' message lines as chained log commands.
#include "battle/controller/floor_object_log.h"

#include "battle/controller/main.h"

namespace tobiro::battle {

lower_message_log_t::lower_message_log_t(system_t& system_) : system(&system_), iface(stage_interface_of(system_)) {}

void lower_message_log_t::add_object(const lower_t&) {}

std::shared_ptr<driver::node_t> lower_message_log_t::push_lines(std::shared_ptr<driver::node_t> link, bool)
{
  return link;
}

std::shared_ptr<driver::node_t> lower_message_log_t::push_lines_or_start(std::shared_ptr<driver::node_t> link, bool)
{
  return link;
}

void lower_message_log_t::close(const std::shared_ptr<driver::node_t>&) {}

}  // namespace tobiro::battle
