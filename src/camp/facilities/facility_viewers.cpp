// Which money or youkon viewer each facility stands in the caption strip.
#include "camp/facilities/facilities.h"
#include "camp/viewers/money_viewers.h"

namespace tobiro::camp {

// Makes a new viewer on each call: youkon viewers for the base camp and the barn, money viewers
// for the rest. Static and dynamic kinds are chosen per facility, and the dynamic money viewers
// are also given the facility's currency.
std::shared_ptr<money_viewer_t> camp_t::make_money_viewer(system_t& system)
{
  return pre_shared::make<static_youkon_viewer_t>(system);
}

// The currency was set from the goods mode in the constructor.
std::shared_ptr<money_viewer_t> shop_t::make_money_viewer(system_t& system)
{
  return pre_shared::make<dynamic_money_viewer_t>(system, currency, true);
}

std::shared_ptr<money_viewer_t> refinery_t::make_money_viewer(system_t& system)
{
  return pre_shared::make<dynamic_money_viewer_t>(system, currency, true);
}

std::shared_ptr<money_viewer_t> storage_t::make_money_viewer(system_t& system)
{
  return pre_shared::make<static_money_viewer_t>(system);
}

std::shared_ptr<money_viewer_t> delivery_t::make_money_viewer(system_t& system)
{
  return pre_shared::make<static_money_viewer_t>(system);
}

std::shared_ptr<money_viewer_t> barn_t::make_money_viewer(system_t& system)
{
  return pre_shared::make<dynamic_youkon_viewer_t>(system);
}

}  // namespace tobiro::camp
