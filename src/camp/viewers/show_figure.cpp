/*
 * Hands out one shared token per system and race, found again through a static list of weak
 * pointers, and builds the figure behind it from the advancer once a countdown has run out.
 */
#include "camp/viewers/show_figure.h"

#include <algorithm>
#include <vector>

#include "backends/input/di_application.h"
#include "camp/camp_links.h"
#include "camp/camp_system.h"
#include "camp/io.h"
#include "runtime/advancer.h"
#include "runtime/pre_shared.h"

namespace tobiro::camp {
namespace {

constexpr float kFigureX = 1184.0f;
constexpr float kFigureY = 684.0f;

double figure_delay() { return (g_input ? g_input->repeat_interval : 0.04) + 0.1; }

class holder_t : public advancer::node_t {
 public:
  holder_t(const std::shared_ptr<holder_t>&, system_t& system_, std::int32_t race_)
      : system(&system_), race(race_), delay(figure_delay())
  {
  }

  void advance(const inputter::state_t& state) override
  {
    // A delay at or below zero means the figure was already asked for, so it is built once per
    // holder.
    if (!state.live || delay <= 0.0) return;
    delay -= state.dt;
    if (delay > 0.0) return;
    figure = unit_figure_maker()->make_unit_figure(*system, race, kFigureX, kFigureY,
                                                   float(system->io->unit_scale() * 0.4L), 1.0f);
  }

  std::shared_ptr<void> figure;
  system_t* system;
  std::int32_t race;
  double delay;
};

}  // namespace

std::shared_ptr<void> show_figure(system_t& system, std::int32_t race)
{
  static std::vector<std::weak_ptr<holder_t>> holders;
  // The loop below uses the result of lock() without a null test and relies on this sweep.
  std::erase_if(holders, [](const std::weak_ptr<holder_t>& h) { return h.expired(); });
  for (const std::weak_ptr<holder_t>& weak : holders) {
    const std::shared_ptr<holder_t> holder = weak.lock();
    if (holder->race != race || holder->system != &system) continue;
    // A finished countdown is left alone, so a figure already made stays as it is.
    if (holder->delay > 0.0) holder->delay = figure_delay();
    return holder;
  }
  std::shared_ptr<holder_t> holder = pre_shared::make<holder_t>(system, race);
  system.advancers.add(holder);
  holders.push_back(holder);
  return holder;
}

}  // namespace tobiro::camp
