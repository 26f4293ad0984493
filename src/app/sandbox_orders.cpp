// The sandbox's order lists: action and death orders read from the
// "sbAttack", "sbBlow" and "sbShow" documents (JSON lists under data/data,
// compiled into the archive; the last is an action carrying a sub-order of
// every kind a list can state), played in turn through the presentation
// orders every few seconds, after the other chains' first round. Units
// stand where the sandbox placed them.
#include <iterator>
#include <memory>
#include <vector>

#include "app/stage_sandbox.h"
#include "battle/act/order_list_reader.h"
#include "battle/act/run_orders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/command_nodes.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "runtime/driver.h"
#include "tlib/data_path.h"

namespace tobiro::sandbox {

namespace {

constexpr double kAttackPause = 4.0;
constexpr const char16_t* kOrderLists[] = {u"sbAttack", u"sbBlow", u"sbShow"};

h_rect_t<int> area_of(const sandbox_t& sandbox, std::int32_t unit)
{
  for (const unit_t& u : sandbox.units)
    if (u.id == unit) return {u.cell_x, u.cell_y, u.cell_x + 1, u.cell_y + 1};
  return {};
}

}  // namespace

std::vector<std::uint8_t> read_order_document(const std::u16string& name)
{
  std::size_t size = 0;
  const loaded_block block = read_data_file(tlib_data_path(name.c_str()).c_str(), &size);
  if (!block) {
    debug_log("stage sandbox: an order document is missing; it is not played");
    return {};
  }
  return std::vector<std::uint8_t>(block.data(), block.data() + size);
}

std::vector<std::shared_ptr<battle::act::order_t>> attack_orders(const sandbox_t& sandbox,
                                                                 const std::vector<std::uint8_t>& document)
{
  return battle::act::read_order_list(document, [&](std::int32_t unit) { return area_of(sandbox, unit); });
}

namespace {

void play_order_lists(sandbox_t& sandbox, std::size_t list)
{
  sandbox.stage.driver()
      ->push(sandbox.stage.make_wait_time(kAttackPause))
      ->push(sandbox.stage.callback_function([&sandbox, list] {
        put_back_units(sandbox);
        battle::act::run_orders(&sandbox.stage, attack_orders(sandbox, read_order_document(kOrderLists[list])));
        play_order_lists(sandbox, (list + 1) % std::size(kOrderLists));
      }));
}

}  // namespace

void play_attack_chain(sandbox_t& sandbox) { play_order_lists(sandbox, 0); }

}  // namespace tobiro::sandbox
