// The figure commands: each captures its values when made and acts on the
// unit's actor only when a driver starts it.
#include "battle/stage/figure_commands.h"

#include <algorithm>
#include <limits>

#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/smoke_burst.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "runtime/core.h"

namespace tobiro::Interface {
namespace {

// The smallest positive normal double: invisible, yet above 0.
constexpr double kInvisible = std::numeric_limits<double>::min();
// Per second: a factor of 1 runs down in half a second.
constexpr double kDeathFadeRate = 2.0;
constexpr std::uint32_t kDirections = 8;

// Fades the actor out and erases it; the factor outlives the command in
// the core, so the figure stays hidden until the actor is gone.
class dead_t : public sustained_actor_command_t, public advancer::node_t {
 public:
  dead_t(implement_t* impl_, std::int32_t unit_, bool at_once_)
      : sustained_actor_command_t(impl_, unit_, false), at_once(at_once_)
  {
  }

  // Steps that are not live are skipped, so the fade stands still during them. Without a factor
  // there is nothing to run down, and the first live step erases the unit and finishes.
  void advance(const inputter::state_t& state) override
  {
    if (!state.live || finished()) return;
    if (factor) {
      *factor -= kDeathFadeRate * state.dt;
      if (*factor > 0.0) return;
    }
    impl->erase_actor(unit);
    // The move leaves `factor` null here and makes the core its holder before finish() lets the
    // command go.
    if (factor) impl->core->kept.push_back(std::move(factor));
    finish();
  }

  // Null until on_actor_start has run, and again once advance has handed it to the core.
  std::shared_ptr<double> factor;
  bool at_once;

 protected:
  void on_actor_start(actor_t& actor) override
  {
    factor = actor.add_alpha(1.0);
    // The first live step with any time in it takes this below 0, so the erase still happens in
    // advance and not inside the start.
    if (at_once && factor) *factor = kInvisible;
  }
};

}  // namespace

// Both are kept as plain pointers. The commands made here use `impl` later, so it must outlive
// them as well as this object.
figure_commands_t::figure_commands_t(implement_t& impl_, command_chains_t& chains_) : impl(&impl_), chains(&chains_) {}

std::shared_ptr<driver::node_t> figure_commands_t::add_actor(std::shared_ptr<actor_init_t> init)
{
  // The capture copies the `impl` pointer and not `this`, so the command does not need this object
  // when it starts.
  return on_stage(impl, [impl = impl, init = std::move(init)] { impl->add_actor(init); });
}

std::shared_ptr<driver::node_t> figure_commands_t::erase_actor(std::int32_t unit)
{
  return on_stage(impl, [impl = impl, unit] {
    // For unit 0 the command still runs in its chain but erases nothing.
    if (unit != 0) impl->erase_actor(unit);
  });
}

std::shared_ptr<driver::node_t> figure_commands_t::dead(std::int32_t unit, bool at_once)
{
  return std::make_shared<dead_t>(impl, unit, at_once);
}

std::shared_ptr<driver::node_t> figure_commands_t::fade(std::int32_t unit, std::weak_ptr<const void> owner,
                                                        fade_time_t time, fade_time_t time_after, std::int32_t key,
                                                        double target)
{
  return make_fade_callback(*chains, unit, std::move(owner), std::move(time), std::move(time_after), key, target);
}

std::shared_ptr<driver::node_t> figure_commands_t::show(std::int32_t unit, std::weak_ptr<const void> owner,
                                                        fade_time_t time, fade_time_t time_after, std::int32_t key)
{
  return make_show_callback(*chains, unit, std::move(owner), std::move(time), std::move(time_after), key);
}

std::shared_ptr<driver::node_t> figure_commands_t::fade_while(std::int32_t unit, std::weak_ptr<const void> owner,
                                                              fade_time_t time, fade_time_t time_after,
                                                              std::uint8_t key)
{
  // The same callback as in fade, with the target fixed at 0 and a key of at most 255.
  return make_fade_callback(*chains, unit, std::move(owner), std::move(time), std::move(time_after), key, 0.0);
}

std::shared_ptr<driver::node_t> figure_commands_t::ignite(std::int32_t unit, bool on, bool at_once)
{
  // Calls the actor's own show directly, while the show command above is built from the command
  // chains.
  return on_actor(impl, unit, [on, at_once](actor_t& actor) { actor.show(on, at_once); });
}

std::shared_ptr<driver::node_t> figure_commands_t::time_alpha(std::int32_t unit, double target, double total,
                                                              double fade_in, double fade_out)
{
  return on_actor(impl, unit, [=](actor_t& actor) { actor.time_alpha(target, total, fade_in, fade_out); });
}

std::shared_ptr<driver::node_t> figure_commands_t::vanish_smoke(std::int32_t unit, std::int32_t size)
{
  // The position is read when the command starts, so the smoke appears where the actor is then.
  return on_actor(impl, unit, [size](actor_t& actor) { smoke_burst(actor.position, size); });
}

std::shared_ptr<driver::node_t> figure_commands_t::place(std::int32_t unit, horizontal_t<int> cell)
{
  return make_place_callback(*chains, unit, cell);
}

std::shared_ptr<driver::node_t> figure_commands_t::place_at_height(std::int32_t unit, horizontal_t<int> cell,
                                                                   float height)
{
  return make_place_height_callback(*chains, unit, cell, height);
}

std::shared_ptr<driver::node_t> figure_commands_t::place_at_point(std::int32_t unit, float_pair point, float height)
{
  return make_lift_callback(*chains, unit, point, height);
}

std::shared_ptr<driver::node_t> figure_commands_t::set_height(std::int32_t unit, float height)
{
  return make_offset_callback(*chains, unit, height);
}

std::shared_ptr<driver::node_t> figure_commands_t::turn(std::int32_t unit, std::uint32_t direction, bool lean,
                                                        bool at_once)
{
  // The limit is applied while the value is unsigned: 4000000000 becomes 8, where a plain
  // conversion would make it negative. The qualified name reaches the free function, as `turn`
  // alone would find this method.
  return Interface::turn(*chains, unit, lean, at_once, std::int32_t(std::min(direction, kDirections)));
}

std::shared_ptr<driver::node_t> figure_commands_t::turn_to(std::int32_t unit, bool lean, bool at_once, float heading)
{
  return make_heading_callback(*chains, unit, lean, at_once, heading);
}

std::shared_ptr<driver::node_t> figure_commands_t::scale(std::int32_t unit, float value, double time)
{
  return make_scale_callback(*chains, unit, value, time);
}

std::shared_ptr<driver::node_t> figure_commands_t::put_puppet_at(std::int32_t unit, bool behind, float_pair point)
{
  return on_actor(impl, unit, [behind, point](actor_t& actor) { actor.put_puppet_at(behind, point); });
}

std::shared_ptr<driver::node_t> figure_commands_t::put_puppets_at(std::vector<std::int32_t> units,
                                                                  std::int32_t start_count, float_pair point)
{
  // std::unique drops only equal neighbours, so the sort must come first. A unit given twice could
  // otherwise take both places.
  std::sort(units.begin(), units.end());
  units.erase(std::unique(units.begin(), units.end()), units.end());
  return std::make_shared<actor_block_callback_t>(
      impl, std::move(units), [start_count, point](const std::vector<std::shared_ptr<actor_t>>& actors) {
        // Starts afresh at each call. With a start_count of 0, the first actor present is put with
        // `behind` true and the second with false; with 1, the first gets false; from 2 on, none
        // is placed. The 64 bits keep the increment from overflowing.
        std::int64_t count = start_count;
        for (const std::shared_ptr<actor_t>& actor : actors) {
          // A missing actor takes no place, so the next one present moves up.
          if (!actor) continue;
          ++count;
          if (count == 1) actor->put_puppet_at(true, point);
          if (count == 2) actor->put_puppet_at(false, point);
        }
      });
}

}  // namespace tobiro::Interface
