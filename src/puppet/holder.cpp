/*
 * Creates the list of attached advancer nodes on first request, so holders without any carry only
 * a null pointer.
 */
#include "puppet/holder.h"

namespace tobiro::puppet {

holder_t::~holder_t() = default;

std::vector<std::weak_ptr<advancer::node_t>>& holder_t::attached()
{
  if (!attached_advancers) attached_advancers = std::make_unique<std::vector<std::weak_ptr<advancer::node_t>>>();
  return *attached_advancers;
}

}  // namespace tobiro::puppet
