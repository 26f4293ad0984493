// battle_timeline LIST.json
//
// Plays a presentation order list (the JSON source of an order-list
// document, such as data/data/sbAttack.tdx.json) on a window-less stage,
// stepping its drivers frame by frame at 30 frames a second, and prints its
// timeline: one line per order and unit, in time order, giving the second
// at which the order's chain reached that unit (for an action, its start,
// followed by its time points counted from there); orders that keep no
// chain of their units come last, marked "-"; then the sub-orders each
// action carries, as they describe themselves. Units stand in a row, unit n
// on cell (n, 0); the btMotion records come from the game's archive (game.pak
// beside the game, the folder above the tools'); without it the tool says
// so and an action plays no motion of its own. Exit status 1 when the list
// cannot be read.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/act/context.h"
#include "battle/act/order_playback.h"
#include "battle/act/order_list_reader.h"
#include "battle/act/toppable.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "effects/effect_spawner.h"
#include "foundation/archives.h"
#include "foundation/utf_text.h"
#include "platform/module.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/three_d.h"
#include "tdx_json.h"

namespace {

using namespace tobiro;
namespace act = battle::act;

constexpr double kFrame = 1.0 / 30.0;
// A list that still runs after this long is cut off.
constexpr int kMaxFrames = 30 * 600;

struct timeline_core_t : core::core_t {
  timeline_core_t(const std::shared_ptr<timeline_core_t>& self, core::has_3d_t* layer) : core_t(self, layer, nullptr) {}
};

struct reached_t {
  int frame = 0;
  std::size_t order = 0;
  std::int32_t unit = 0;
};

std::string what_of(const act::order_t& order)
{
  const auto* action = dynamic_cast<const act::action_t*>(&order);
  if (!action) {
    const auto* toppable = dynamic_cast<const act::toppable_t*>(&order);
    return toppable && toppable->unit != 0 ? "order of unit " + std::to_string(toppable->unit) : "order";
  }
  std::string text = "action of unit " + std::to_string(action->user_id);
  for (const auto& subject : action->subjects)
    if (subject) text += (text.back() == ',' ? " " : " on ") + std::to_string(subject->unit_id) + ",";
  if (text.back() == ',') text.pop_back();
  char points[160];
  const act::timing_record_t& t = action->timing;
  std::snprintf(points, sizeof points, "; motion +%.3f, hit +%.3f, effect reaches +%.3f, effect ends +%.3f, last +%.3f",
                t.t0, t.t1, t.t6, t.t2, t.t8);
  return text + points;
}

// The game's archive lies beside the game, in the folder above the tools'
// own (the program folder ends in a separator, hence two steps up).
void mount_game_archive()
{
  const std::filesystem::path tools(u16_to_utf8(program_folder()));
  const std::filesystem::path archive = tools.parent_path().parent_path() / "game.pak";
  if (!pak_mount(utf8_to_u16(archive.string()), nullptr))
    std::fprintf(stderr, "battle_timeline: no game archive at %s: actions play no motion of their own\n",
                 archive.string().c_str());
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: battle_timeline LIST.json\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "battle_timeline: cannot open %s\n", argv[1]);
    return 1;
  }
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const tdx_json_result_t document = tdx_from_json(json);
  if (!document.ok) {
    std::fprintf(stderr, "battle_timeline: %s: %s\n", argv[1], document.error.c_str());
    return 1;
  }
  // The stage's effects are not built (the spawner's catalogue stays the
  // null one): the timeline prints when the orders reach their units.
  mount_game_archive();
  const auto orders = act::read_order_list(document.bytes, [](std::int32_t unit) {
    return h_rect_t<int>{unit, 0, unit + 1, 1};
  });

  core::has_3d_t layer;
  auto core = pre_shared::make<timeline_core_t>(&layer);
  Interface::interface_t stage(*core, &layer, nullptr);
  int frame = 0;
  std::vector<reached_t> reached;
  std::vector<std::size_t> unjoined;
  {
    act::context_t context(&stage);
    for (std::size_t i = 0; i < orders.size(); ++i) {
      if (!orders[i]) continue;
      const std::map<std::int32_t, act::tail_t> before = context.tails;
      play_order(*orders[i], context);
      bool joined = false;
      for (const auto& [unit, tail] : context.tails) {
        const auto old = before.find(unit);
        if (!tail || (old != before.end() && old->second == tail)) continue;
        tail->push(stage.callback_function([&reached, &frame, i, unit = unit] {
          reached.push_back({frame, i, unit});
        }));
        joined = true;
      }
      if (!joined) unjoined.push_back(i);
    }
  }
  inputter::state_t step;
  step.dt = step.input_dt = kFrame;
  step.live = step.enabled = step.on_top = true;
  while (frame < kMaxFrames && !(stage.driver()->idle() && stage.first_driver()->idle())) {
    ++frame;
    core->advancers.advance_pass(step);
  }

  std::stable_sort(reached.begin(), reached.end(), [](const reached_t& a, const reached_t& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
  });
  std::printf("%zu orders, played in %.3f s\n", orders.size(), frame * kFrame);
  for (const reached_t& r : reached)
    std::printf("%8.3f s  order %zu  unit %d  %s\n", r.frame * kFrame, r.order + 1, r.unit,
                what_of(*orders[r.order]).c_str());
  for (const std::size_t i : unjoined)
    std::printf("       -    order %zu  keeps no chain of its units  %s\n", i + 1, what_of(*orders[i]).c_str());
  for (std::size_t i = 0; i < orders.size(); ++i) {
    const auto* action = dynamic_cast<const act::action_t*>(orders[i].get());
    if (!action || action->suborders.empty()) continue;
    std::printf("order %zu carries %zu sub-orders:\n", i + 1, action->suborders.size());
    for (const auto& suborder : action->suborders)
      if (suborder) std::printf("    %s\n", suborder->describe().c_str());
  }
  return 0;
}
