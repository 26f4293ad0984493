/*
 * Pops up short-lived pictures over floor cells: an item's icon, which may follow a target, and an
 * exclamation mark. Both are started by one call and then run without the cockpit keeping a
 * pointer to them. The mark's whole animation is a function of its elapsed time, recomputed on
 * each live frame until its second is over.
 */
#include <algorithm>

#include "battle/hud/cockpit.h"
#include "battle/hud/pop_any.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_math.h"
#include "battle/stage/stage_sound.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "runtime/core.h"
#include "runtime/widget/image_box.h"

namespace tobiro::Interface {
namespace {

constexpr std::int32_t kFollowEffect = 83;
constexpr std::int32_t kIconBit = 0x200000;
constexpr std::int32_t kExclamationImage = 1019;
constexpr std::int32_t kExclamationPriority = 0x7FFF8005;
constexpr double kExclamationLife = 1.0;

// Style 1 and any unknown style fall to profile_b.
const POP_ANY::pop_profile_t& profile_of_style(std::int32_t style)
{
  switch (style) {
    case 0:
      return POP_ANY::profile_a;
    case 2:
      return POP_ANY::profile_c;
    case 3:
      return POP_ANY::profile_d;
    case 4:
      return POP_ANY::profile_e;
    default:
      return POP_ANY::profile_b;
  }
}

// An exclamation mark that springs up from a flat line over the cell, dips
// and settles, and fades in and out over a second.
class pop_exclamation_t : public suicider::node_t, public advancer::node_t {
 public:
  pop_exclamation_t(core::core_t& core, horizontal_t<int> cell_)
      : image(std::make_shared<widget::image_box_t>(kExclamationImage, D3DXVECTOR2{0.0f, 0.0f}, 1.0, 1.0f)), cell(cell_)
  {
    image->priority = kExclamationPriority;
    core.draw_nodes.add(image);
    // Gives the mark its place and its flat, fully transparent starting shape before it is first
    // drawn.
    update(0.0);
    stage_sound()->play(u"sc701", 1.0f);
  }

  void advance(const inputter::state_t& state) override
  {
    // Time stands still while the frame is not live, so a pause does not use up the mark's second.
    if (!state.live) return;
    elapsed += state.dt;
    if (elapsed < kExclamationLife) {
      update(elapsed);
      return;
    }
    image.reset();
    suicide();
  }

  void update(double t)
  {
    if (!image) return;
    // The cell is projected anew at each update, so the mark stays over it when the camera moves.
    const D3DXVECTOR2 at = project_to_virtual(cell_world_point(cell));
    image->set_position({at.x, at.y - 100.0f});
    // The opacity rises over the first tenth of a second, holds, and falls over the last tenth:
    // 0.5 at 0.05 s, 1 at 0.5 s, 0.5 again at 0.95 s.
    const double alpha = t < 0.1 ? t / 0.1 : t <= 0.9 ? 1.0 : 1.0 - (t - 0.9) / (1.0 - 0.9);
    image->set_alpha(std::clamp(alpha, 0.0, 1.0));
    constexpr float low = 0.05f, dip = 0.95f;
    float f;
    // The height factor goes from 0.05 to 1 at 0.15 s, down to 0.95 at 0.25 s and back to 1 at
    // 0.35 s, where the clamp holds it. Halfway up, at 0.075 s, it is 0.525.
    if (t < 0.15)
      f = std::clamp(float(low + dip * t / 0.15), low, 1.0f);
    else if (t < 0.25)
      f = std::clamp(float(1.0 - (1.0 - dip) * (t - 0.15) / 0.1), dip, 1.0f);
    else
      f = std::clamp(float(dip + (1.0 - dip) * (t - 0.25) / (0.35 - 0.25)), dip, 1.0f);
    // Only the height is animated; the width keeps the base scale.
    image->set_scale({scale, scale * f});
  }

  std::shared_ptr<widget::image_box_t> image;
  float scale = 0.25f;
  horizontal_t<int> cell;
  double elapsed = 0.0;
};

}  // namespace

void cockpit_t::pop_item(std::int32_t item_id, horizontal_t<int> cell, std::int32_t style, std::int32_t target)
{
  const info::unitinf_t* record = data::find_unitinf(item_id);
  if (!record) return;
  std::unique_ptr<POP_ANY::pop_follow_t> follow;
  // The rectangle spans the one cell, so cell (3, 4) gives {3, 4, 4, 5}. Without a target the
  // pop-up gets no follower.
  if (target != 0)
    follow = std::make_unique<POP_ANY::pop_follow_t>(
        POP_ANY::pop_follow_t{stage->facade, kFollowEffect, target, {cell.x, cell.y, cell.x + 1, cell.y + 1}, -0.3});
  // A race id of 5 becomes 0x200005, while 0 stays 0 instead of turning into the bare flag.
  const std::int32_t icon = record->race_id == 0 ? 0 : record->race_id | kIconBit;
  pre_shared::make<POP_ANY::pop_any_t>(*core, cell, profile_of_style(style), std::move(follow),
                                       std::make_shared<POP_ANY::image_shape_t>(*core, icon));
}

void cockpit_t::pop_exclamation(horizontal_t<int> cell)
{
  auto mark = std::make_shared<pop_exclamation_t>(*core, cell);
  // The local pointer ends with this call, so the core has to take the mark over, both to advance
  // it and to own it.
  core->advancers.add(mark);
  suicider::own(core->owned, mark);
}

}  // namespace tobiro::Interface
