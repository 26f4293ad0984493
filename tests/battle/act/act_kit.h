// Presentation orders on the stage kit: a frame counter, units kept busy
// in either driver while a token lives, and orders whose bodies note the
// frame on which their chain starts.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/act/context.h"
#include "battle/act/motion_record.h"
#include "battle/act/part_args.h"
#include "battle/act/suborder_playback.h"
#include "battle/act/toppable.h"
#include "battle/act/tracks.h"
#include "battle/kit/stage_kit.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/command_nodes.h"
#include "game_data/tdx_fixture.h"
#include "runtime/driver.h"
#include "tlib/tdx_value.h"

namespace act_kit {

namespace act = tobiro::battle::act;

// Units 3 to 9 stand on the stage.
class ActFixture : public battle_kit::StageFixture {
 protected:
  ActFixture()
  {
    for (std::int32_t unit = 3; unit <= 9; ++unit) add_actor(unit, 0.0f, 0.0f, 0.0f);
  }

  void frames(int count)
  {
    for (int i = 0; i < count; ++i) {
      ++frame_index;
      frame();
    }
  }

  // A command of the unit that lasts while the returned token lives.
  std::shared_ptr<int> busy(std::int32_t unit, bool first_driver = true)
  {
    auto token = std::make_shared<int>(0);
    auto driver = first_driver ? stage.first_driver() : stage.driver();
    driver->push(stage.unit_wait(unit, std::weak_ptr<const void>(token)));
    return token;
  }

  // A callback that notes the frame on which it runs under the name.
  std::shared_ptr<tobiro::driver::node_t> note(const std::string& name)
  {
    return stage.callback_function([this, name] { started[name] = frame_index; });
  }

  int frame_index = 0;
  std::map<std::string, int> started;
};

// A sub-order's playing ground on a stage fixture: one start node, the
// action's timing and the two tracks that begin after the node.
template <class stage_fixture>
class SubOrderFixture : public stage_fixture {
 protected:
  SubOrderFixture() : tracks(act::make_tracks(this->stage, start)) {}

  // The delays of the track's shared waits the sub-order asked for.
  std::vector<double> delays_of(act::suborder_t& suborder, bool main_track = false)
  {
    act::track_t& track = main_track ? tracks.main_waits : tracks.cue_waits;
    tracks.main_waits.waits.clear();
    tracks.cue_waits.waits.clear();
    play_suborder(suborder, this->stage, tracks, timing);
    std::vector<double> delays;
    for (const auto& [delay, wait] : track.waits) delays.push_back(delay);
    return delays;
  }

  void play() { this->stage.driver()->push(std::shared_ptr<tobiro::driver::node_t>(start)); }

  std::shared_ptr<tobiro::driver::dummy_t> start = std::make_shared<tobiro::driver::dummy_t>();
  act::timing_record_t timing;
  act::action_waits_t tracks;
};

// An order whose body notes when it starts; it holds its units up for
// `hold` seconds when that is above 0, else it returns its start node.
class probe_t : public act::toppable_t {
 public:
  probe_t(std::map<std::string, int>& started_, const int& frame_, std::string name_, std::int32_t unit_ = 0)
      : toppable_t(unit_), started(&started_), frame(&frame_), name(std::move(name_))
  {
  }
  bool guard() override { return shown; }
  act::tail_t body(tobiro::Interface::interface_t& iface, act::tail_t prev_) override
  {
    prev = prev_;
    auto noted = prev_->push(iface.callback_function([this] { (*started)[name] = *frame; }));
    if (hold <= 0.0) return prev_;
    return noted->push(iface.make_wait_time(hold));
  }

  std::map<std::string, int>* started;
  const int* frame;
  std::string name;
  bool shown = true;
  double hold = 0.0;
  act::tail_t prev;
};

// Counts what is pushed after it; a start node for one part's commands.
class counting_node_t : public tobiro::driver::dummy_t {
 public:
  using node_t::push;
  std::shared_ptr<tobiro::driver::node_t> push(std::shared_ptr<tobiro::driver::node_t>&& node) override
  {
    ++pushed;
    return node_t::push(std::move(node));
  }
  int pushed = 0;
};

// A part made from the arguments and flags of one btMotion entry.
template <class part_type>
part_type make_part(std::vector<fixture::tv> args, std::uint32_t flags = 0)
{
  const auto bytes = fixture::document(fixture::tv_array(std::move(args)));
  tdx_cursor cursor = bytes.data();
  const tdx_value_t root = tdx_parse(cursor, bytes.data() + bytes.size(), false);
  act::part_args_t cursor_args(*root.array(), flags);
  return part_type(cursor_args);
}

// A target of the action on the unit's own cell.
inline act::subject_t& add_target(act::action_t& action, std::int32_t unit, std::int32_t grade)
{
  auto subject = std::make_unique<act::subject_t>();
  subject->unit_id = unit;
  subject->state = grade;
  subject->area = subject->area_end = {unit, 0, unit + 1, 1};
  action.subjects.push_back(std::move(subject));
  return *action.subjects.back();
}

// Applies a part at time t on start nodes that start at once in the
// second driver; gives how many commands it pushed after them.
inline int apply_part(tobiro::Interface::interface_t& stage, const act::part_t& part, act::action_t& action,
                      act::timing_record_t& timing, const act::motion_t& record, double t = 0.0, bool follow_up = false)
{
  auto main = std::make_shared<counting_node_t>();
  auto sub = std::make_shared<counting_node_t>();
  act::context_t ctx(&stage);
  part.apply({main, sub}, ctx, action, t, timing, record, follow_up);
  stage.driver()->push(std::shared_ptr<tobiro::driver::node_t>(main));
  stage.driver()->push(std::shared_ptr<tobiro::driver::node_t>(sub));
  return main->pushed + sub->pushed;
}

}  // namespace act_kit
