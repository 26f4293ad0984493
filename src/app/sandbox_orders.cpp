// The sandbox's order lists: action and death orders read from the
// "sbAttack" and "sbBlow" documents (JSON lists under data/data, compiled
// into the archive), played in turn through the presentation orders every
// few seconds, after the other chains' first round. An entry that is not an
// object, or names neither a user nor a dying unit, is skipped with a log
// line.
#include <memory>
#include <vector>

#include "app/stage_sandbox.h"
#include "battle/act/death_orders.h"
#include "battle/act/run_orders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/participants.h"
#include "battle/stage/commands.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "runtime/driver.h"
#include "tlib/data_path.h"
#include "tlib/tdx_value.h"

namespace tobiro::sandbox {

namespace {

constexpr double kAttackPause = 4.0;

double number_in(const tdx_object_t& object, std::string_view key, double fallback)
{
  const tdx_value_t* value = object.find(key);
  const auto read = value ? value->as_double() : tdx_result_t<double>{};
  return read.valid ? read.value : fallback;
}

std::int32_t int_in(const tdx_object_t& object, std::string_view key, std::int32_t fallback)
{
  const tdx_value_t* value = object.find(key);
  return value ? tdx_get_int(*value, fallback) : fallback;
}

h_rect_t<int> area_of(const sandbox_t& sandbox, std::int32_t unit)
{
  for (const unit_t& u : sandbox.units)
    if (u.id == unit) return {u.cell_x, u.cell_y, u.cell_x + 1, u.cell_y + 1};
  return {};
}

// The cell an entry's "to" names, as a one-cell area; `fallback` without one.
h_rect_t<int> area_to(const tdx_object_t& entry, const h_rect_t<int>& fallback)
{
  const tdx_value_t* to = entry.find("to");
  const auto* cell = to ? to->array() : nullptr;
  if (!cell || cell->size() != 2) return fallback;
  const std::int32_t x = tdx_get_int((*cell)[0], fallback.left), y = tdx_get_int((*cell)[1], fallback.top);
  return {x, y, x + 1, y + 1};
}

// The unit a knocked-back target flies into, pushed to its "to" cell.
std::shared_ptr<battle::act::pileup_t> pileup_of(const sandbox_t& sandbox, const tdx_object_t& entry)
{
  auto pile = std::make_shared<battle::act::pileup_t>();
  pile->id = int_in(entry, "unit", 0);
  pile->turn_dir = int_in(entry, "turn", -1);
  pile->area = pile->from_area = area_of(sandbox, pile->id);
  pile->area_end = pile->to_area = area_to(entry, pile->area);
  return pile;
}

std::unique_ptr<battle::act::subject_t> target_of(const sandbox_t& sandbox, const tdx_object_t& entry)
{
  auto subject = std::make_unique<battle::act::subject_t>();
  subject->unit_id = int_in(entry, "unit", 0);
  subject->record_id = int_in(entry, "record", 0);
  subject->state = int_in(entry, "grade", 0);
  subject->direction = int_in(entry, "turn", -1);
  const tdx_value_t* active = entry.find("active");
  subject->active = subject->active_now = active && tdx_get_bool(*active, false);
  subject->area = area_of(sandbox, subject->unit_id);
  subject->area_end = area_to(entry, subject->area);
  if (const tdx_value_t* pile = entry.find("pileup"); pile && pile->object())
    subject->pileup = pileup_of(sandbox, *pile->object());
  const double hp = number_in(entry, "hp", 0.0);
  if (hp != 0.0) subject->hp_change = battle::act::hp_change_t{100.0, 100.0 + hp, 100.0, hp, false};
  return subject;
}

std::shared_ptr<battle::act::action_t> action_of(const sandbox_t& sandbox, const tdx_object_t& entry)
{
  auto action = std::make_shared<battle::act::action_t>();
  action->user_id = int_in(entry, "user", 0);
  action->user_subject.record_id = int_in(entry, "record", 0);
  action->motion_id = int_in(entry, "motion", 0);
  action->user_dir = int_in(entry, "direction", -1);
  action->result = int_in(entry, "result", 0);
  action->user_area = area_of(sandbox, action->user_id);
  if (const tdx_value_t* targets = entry.find("targets"); targets && targets->array())
    for (const tdx_value_t& target : *targets->array())
      if (const tdx_object_t* fields = target.object()) action->subjects.push_back(target_of(sandbox, *fields));
  if (const tdx_value_t* timing = entry.find("timing"); timing && timing->object()) {
    const tdx_object_t& t = *timing->object();
    action->timing.point_a = number_in(t, "a", 0.0);
    action->timing.point_b = number_in(t, "b", 0.0);
    action->timing.point_c = number_in(t, "c", 0.0);
    action->timing.point_d = number_in(t, "d", 0.0);
    action->timing.last = number_in(t, "last", 0.0);
  }
  return action;
}

// A unit's full death, which tells the scripts "kill" for reason 0.
std::shared_ptr<battle::act::order_t> death_of(const sandbox_t& sandbox, const tdx_object_t& entry)
{
  const std::int32_t unit = int_in(entry, "dies", 0);
  const tdx_value_t* result = entry.find("result");
  return std::make_shared<battle::act::dead_to_hide_t>(unit, int_in(entry, "kind", 0), area_of(sandbox, unit), false,
                                                       result && tdx_get_bool(*result, false), false,
                                                       int_in(entry, "reason", 0));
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
  std::vector<std::shared_ptr<battle::act::order_t>> orders;
  tdx_cursor cursor = document.data();
  const tdx_value_t root = tdx_parse(cursor, document.data() + document.size(), false);
  const auto* list = root.array();
  if (!list) {
    if (!document.empty()) debug_log("stage sandbox: an order document is not a list of orders");
    return orders;
  }
  for (const tdx_value_t& entry : *list) {
    const tdx_object_t* fields = entry.object();
    if (fields && int_in(*fields, "dies", 0) != 0) {
      orders.push_back(death_of(sandbox, *fields));
      continue;
    }
    if (!fields || int_in(*fields, "user", 0) == 0) {
      debug_log("stage sandbox: an order entry without a user is skipped");
      continue;
    }
    orders.push_back(action_of(sandbox, *fields));
  }
  return orders;
}

namespace {

void play_order_lists(sandbox_t& sandbox, bool blow)
{
  sandbox.stage.driver()
      ->push(sandbox.stage.make_wait_time(kAttackPause))
      ->push(sandbox.stage.callback_function([&sandbox, blow] {
        put_back_units(sandbox);
        battle::act::run_orders(&sandbox.stage,
                                attack_orders(sandbox, read_order_document(blow ? u"sbBlow" : u"sbAttack")));
        play_order_lists(sandbox, !blow);
      }));
}

}  // namespace

void play_attack_chain(sandbox_t& sandbox) { play_order_lists(sandbox, false); }

}  // namespace tobiro::sandbox
