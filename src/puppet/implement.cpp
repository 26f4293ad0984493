/*
 * Carries a puppet from its frame step to the screen. advance splits the frame's time into
 * sub-steps, and in a sub-step the player moves before the holder and the attachments. prepare
 * then folds the factor lists into colour, brightness and opacity, projects the figure for its
 * draw priority, pulls it toward the eye according to its height, and gives the result to the
 * holder that render draws. The two phases meet in the member fields: height must be worked out
 * before prepare, while alpha, world_position and the scaled sizes are left by prepare for the
 * attachments and render_param.
 */
#include "puppet/implement.h"

#include <algorithm>
#include <cmath>

#include "puppet/accessory.h"
#include "puppet/holder.h"
#include "puppet/locater.h"
#include "puppet/locus.h"
#include "puppet/material_anime.h"
#include "puppet/player.h"
#include "puppet/shadow.h"
#include "runtime/three_d.h"
#include "shell/ambient_pace.h"

namespace tobiro::puppet {

namespace {

// Four sub-steps in the longest frame step (1/15 s): no holder or trail
// rate, however a document sets it, splits a frame further.
constexpr std::uint32_t kMaxStepRate = 60;

// Rounds to nearest, so 0.5 becomes 127.5 + 0.5 = 128. The negated test also sends NaN to 0, since
// converting NaN to an integer is undefined.
std::uint8_t channel_byte(float c)
{
  if (c >= 1.0f) return 255;
  if (!(c > 0.0f)) return 0;
  return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

// Gives a clone a list object of its own, so that evaluate_factors can drop an emptied list in one
// implement without touching the other.
template <class T>
std::unique_ptr<factor_list_t<T>> copy_list(const std::unique_ptr<factor_list_t<T>>& list)
{
  return list ? std::make_unique<factor_list_t<T>>(*list) : nullptr;
}

}  // namespace

D3DCOLOR to_d3dcolor(const color_factor_t& c)
{
  return (std::uint32_t{channel_byte(c.a)} << 24) | (std::uint32_t{channel_byte(c.r)} << 16) |
         (std::uint32_t{channel_byte(c.g)} << 8) | channel_byte(c.b);
}

bool pull_toward_camera(D3DXVECTOR3& p, float d, float& ratio, const D3DXVECTOR3& eye)
{
  if (d == 0.0f) return false;
  const D3DXVECTOR3 v = p - eye;
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Written as a negation so that a NaN length is refused along with zero, which could not be
  // divided by.
  if (!(length > 0.0f)) return false;
  // With length 20 and d 3 the target is 17; with length 7 it is 5 instead of 4; with length 4 it
  // stays 4, giving a ratio of 1.
  const float target = std::max(std::min(length, 5.0f), length - d);
  if (!(target > 0.0f)) return false;
  const float r = target / length;
  ratio *= r;
  p = eye + v * r;
  return true;
}

implement_t::implement_t(core::has_3d_t* layer_, std::int32_t kind_, const std::u16string& name, float scale_,
                         puppet_t* owner_)
    : layer(layer_), core(layer_ != nullptr ? layer_->owner : nullptr), kind(kind_), owner(owner_), scale(scale_)
{
  order = puppet_order;
  priority = 1.0f;
  definitions = shared_t::get();
  // definition points into the table, so the shared handle in definitions has to be held for as
  // long as the pointer is used.
  definition = &definitions->find_or_insert(kind, name);
}

// Copies look, placement and the weak passive list, and shares the two default passive tokens so
// those passives outlive the source. The player, the current passive and the callbacks start
// empty; shadow and accessories are made afterwards by clone_attachments.
implement_t::implement_t(const implement_t& source, std::unique_ptr<holder_t> copied)
    : layer(source.layer),
      core(source.core),
      kind(source.kind),
      definitions(source.definitions),
      definition(source.definition),
      holder(std::move(copied)),
      passives(source.passives),
      color(source.color),
      brightness(source.brightness),
      opacity(source.opacity),
      color_factors(copy_list(source.color_factors)),
      brightness_factors(copy_list(source.brightness_factors)),
      opacity_factors(copy_list(source.opacity_factors)),
      alpha(source.alpha),
      invert_version(0),
      offset(source.offset),
      position(source.position),
      world_position(source.world_position),
      scale(source.scale),
      horizontal_scale(source.horizontal_scale),
      vertical_scale(source.vertical_scale),
      scaled_horizontal(source.scaled_horizontal),
      scaled_vertical(source.scaled_vertical),
      tilt(source.tilt),
      tilt_pivot(source.tilt_pivot),
      height(source.height),
      height_bases(copy_list(source.height_bases)),
      height_offsets(copy_list(source.height_offsets)),
      body_height(source.body_height),
      default_body_height(source.default_body_height),
      anime_body_height(source.anime_body_height),
      top_offset(source.top_offset),
      smooth(source.smooth),
      stand_token(source.stand_token),
      basic_token(source.basic_token)
{
  order = 0;
  priority = 1.0f;
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs the full types.
implement_t::~implement_t() = default;

void implement_t::advance(const inputter::state_t& state)
{
  if (!state.live) {
    // While not live, the holder and attachments get an update of zero length, but player,
    // passives and height stand still.
    visual_update(&state, 0.0);
    return;
  }
  recompute_height();
  // An idle motion keeps the screen's idle pace; an action plays every frame.
  const bool idle = !player || !player->is_explicit;
  const double t = idle ? state.dt * ambient_factor() : state.dt;
  // The ambient factor can bring a frame down to zero, and that frame is skipped whole. A frame
  // whose dt was already zero goes on to one sub-step of zero length.
  if (t == 0.0 && state.dt != 0.0) return;
  const std::uint32_t n = sub_step_count(t);
  for (std::uint32_t i = 0; i < n; ++i) sub_step(&state, n == 1 ? t : t / n);
}

std::uint32_t implement_t::sub_step_count(double t)
{
  // A negative rate is raised to 0 before the cast, as it would otherwise wrap to a huge unsigned
  // value and end up at the cap.
  std::uint32_t rate = holder ? static_cast<std::uint32_t>(std::max(holder->step_rate(), 0)) : 0u;
  rate = std::max(rate, trail_rate());
  rate = std::min(rate, kMaxStepRate);
  if (rate == 0) return 1;
  const double period = 1.0 / static_cast<double>(rate);
  if (!(t > period)) return 1;
  return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::ceil(t / period)));
}

void implement_t::sub_step(const inputter::state_t* state, double s)
{
  // The player goes first, so a part it starts is already on the holder when visual_update
  // advances it by the same sub-step.
  if (player)
    player->step(
        owner, *this, [this](const anime_part_t* part) { return on_part(part); }, s);
  // Once sorted, the front entry has the highest priority, so its expiry calls for a new choice.
  // While passives_dirty is set the front is just the newest entry, and the next choose_passive
  // sorts it in.
  if (!passives_dirty && (!player || !player->is_explicit) && !passives.empty() && passives.front().expired())
    choose_passive(false);
  visual_update(state, s);
}

void implement_t::visual_update(const inputter::state_t* state, double s)
{
  const double step = std::max(s, 0.0);
  if (holder) {
    holder->advance(step);
    auto* attached = holder->attached_advancers.get();
    // Attached nodes need a state record to advance, so refresh, which passes null, leaves them
    // out.
    if (state != nullptr && attached != nullptr && !attached->empty()) {
      inputter::state_t copy = *state;
      // The nodes must see the sub-step's time; with the frame's own dt they would run once too
      // far for each extra sub-step.
      copy.dt = step;
      // Goes by index and reads the size afresh, so the loop still holds if a node's advance
      // appends to the list.
      for (std::size_t i = 0; i < attached->size(); ++i)
        if (auto node = (*attached)[i].lock()) node->advance(copy);
      std::erase_if(*attached, [](const std::weak_ptr<advancer::node_t>& n) { return n.expired(); });
    }
  }
  step_attachments(step);
}

// Without a list a field keeps the value it has. When a list runs empty, the neutral value is
// written once and the list dropped, so a value set directly afterwards stands.
void implement_t::evaluate_factors()
{
  if (color_factors) {
    bool any = false;
    color_factor_t c{1, 1, 1, 1};
    color_factors->for_each_live([&](const color_factor_t& v) {
      if (!any) {
        c = v;
        any = true;
        return;
      }
      // The darkest value wins per colour channel while alpha multiplies: red 0.8 and 0.5 give
      // 0.5, alpha 0.5 and 0.5 give 0.25.
      c.r = std::min(c.r, v.r);
      c.g = std::min(c.g, v.g);
      c.b = std::min(c.b, v.b);
      c.a *= v.a;
    });
    if (any) {
      color = to_d3dcolor(c);
    } else {
      color_factors.reset();
      color = 0xFFFFFFFFu;
    }
  }
  if (brightness_factors) {
    float product = 1.0f;
    brightness_factors->for_each_live([&](float v) { product *= v; });
    if (brightness_factors->entries.empty()) brightness_factors.reset();
    brightness = product;
  }
  if (opacity_factors) {
    double product = 1.0;
    opacity_factors->for_each_live([&](double v) { product *= v; });
    if (opacity_factors->entries.empty()) opacity_factors.reset();
    opacity = static_cast<float>(product);
  }
}

void implement_t::prepare(const render::view_state_t& view)
{
  evaluate_factors();
  bool placed = false;
  // Runs on each way out, so the attachments learn of an alpha of 0 too; when not placed, the
  // shadow keeps its last position.
  const auto finish = [&] { prepare_attachments(placed); };
  // visible remembers whether the previous prepare saw opacity above zero, so only a second frame
  // without opacity stops here.
  if (!visible && !(opacity > 0.0f)) {
    alpha = 0;
    finish();
    return;
  }
  visible = opacity > 0.0f;
  const std::uint32_t previous = alpha;
  std::uint32_t a = color >> 24;
  if (opacity < 1.0f) a = static_cast<std::uint32_t>(static_cast<float>(a) * std::max(opacity, 0.0f) + 0.5f);
  alpha = a;
  // The first frame at alpha 0 carries on, so the holder is given the transparent colour once; the
  // following ones stop here.
  if (a == 0 && previous == 0) {
    finish();
    return;
  }
  D3DCOLOR final_colour;
  if (brightness >= 1.0f) {
    final_colour = (color & 0x00FFFFFFu) | (a << 24);
  } else if (!(brightness > 0.0f)) {
    // Zero, negative or NaN brightness gives black at the same alpha.
    final_colour = a << 24;
  } else {
    auto scaled = [&](int shift) {
      const auto c = static_cast<float>((color >> shift) & 0xFFu);
      return (static_cast<std::uint32_t>(c * brightness + 0.5f) & 0xFFu) << shift;
    };
    final_colour = (a << 24) | scaled(16) | scaled(8) | scaled(0);
  }
  scaled_horizontal = scale * horizontal_scale;
  scaled_vertical = scale * vertical_scale;
  world_position = D3DXVECTOR3(position.x + offset.x * scaled_horizontal, position.y + offset.y * scaled_vertical,
                               position.z + offset.z * scaled_horizontal);

  D3DXVECTOR3 projected;
  // The combined view and projection goes in as the world matrix; the null projection and view
  // count as identity.
  D3DXVec3Project(&projected, &world_position, &view.viewport, nullptr, nullptr, &view.view_projection);
  // The depth comes from the position before the pull below, so height alone does not change the
  // draw order. The generation moves only when the depth does.
  if (projected.z != priority) {
    priority = projected.z;
    ++render::order_generation;
  }

  // The existence of the record is what has_render_param reports, so a top offset of 0 has to
  // remove it.
  if (top_offset == 0.0f) {
    render_param_record.reset();
  } else {
    if (!render_param_record) render_param_record = std::make_unique<render_param_base_t>();
    render_param_record->base = offset.y * scaled_vertical;
    render_param_record->horizontal = scaled_horizontal;
    render_param_record->vertical = scaled_vertical;
    render_param_record->position = world_position;
  }

  D3DXVECTOR3 p = world_position;
  D3DXVECTOR2 hv{scaled_horizontal, scaled_vertical};
  // The pull is the scaled height less the scaled offset: vertical scale 2, height 3 and offset.y
  // 0.5 give 6 - 1 = 5 units.
  const float f = hv.y * height - offset.y * hv.y;
  if (f > 0.0f) {
    float ratio = 1.0f;
    if (pull_toward_camera(p, f, ratio, view.eye)) {
      // Shrinking the size by the same ratio as the distance keeps the figure equally large on a
      // perspective screen, though it now stands nearer.
      hv.x *= ratio;
      hv.y *= ratio;
    }
  }
  if (holder) holder->place(view, p, hv, tilt, tilt_pivot / scale, smooth, final_colour);
  placed = true;
  finish();
}

void implement_t::render(const render::render_pass_t& pass)
{
  if (holder) holder->render(pass, alpha, *this);
}

bool implement_t::has_render_param() const { return render_param_record != nullptr; }

// Repeats prepare's pull from the unpulled position for a point top_offset higher. With the scale
// 2, height 3 and base 1 of a figure and a top offset of 1, f is (1 + 3) * 2 - 1 = 7. Without a
// record, out is left untouched.
void implement_t::render_param(render_param_record_t& out)
{
  if (!render_param_record) return;
  out.position = render_param_record->position;
  out.horizontal = render_param_record->horizontal;
  out.vertical = render_param_record->vertical;
  const float f = (top_offset + height) * out.vertical - render_param_record->base;
  if (f > 0.0f) {
    float ratio = 1.0f;
    if (pull_toward_camera(out.position, f, ratio, render::view_state.eye)) {
      out.horizontal *= ratio;
      out.vertical *= ratio;
    }
  }
}

bool implement_t::check_invert()
{
  // The last added flag that is still alive decides. Expired ones are popped only when they reach
  // the back.
  while (!invert_flags.empty()) {
    if (auto flag = invert_flags.back().lock()) return *flag;
    invert_flags.pop_back();
  }
  return false;
}

bool implement_t::render_callback_skips(const render_callback_param_t& param)
{
  return render_callback && render_callback(param);
}

void implement_t::refresh(double dt)
{
  visual_update(nullptr, dt);
  prepare(render::view_state);
}

void implement_t::recompute_height()
{
  float base = body_height;
  if (height_bases) {
    // Starts far below zero, while accepted bases are raised to at least 0, so the test after the
    // loop tells whether one was seen.
    float m = -3.4028235e38f;
    height_bases->for_each_live([&](float v) {
      if (!std::isnan(v)) m = std::max(m, std::max(v, 0.0f));
    });
    if (height_bases->entries.empty()) height_bases.reset();
    if (m >= -1.1754944e-38f) base = m;
  }
  float sum = 0.0f;
  if (height_offsets) {
    height_offsets->for_each_live([&](float v) {
      if (!std::isnan(v)) sum += v;
    });
    if (height_offsets->entries.empty()) height_offsets.reset();
  }
  // Bases 1.5 and 2 replace a body height of 1 with 2; offsets 0.5 and -3 then add -2.5, and the
  // result of -0.5 is held at 0.
  height = std::max(0.0f, sum + base);
}

void implement_t::refresh_body_height()
{
  // NaN means that the animation sets no body height of its own.
  const float next = std::isnan(anime_body_height) ? default_body_height : anime_body_height;
  if (next == body_height) return;
  body_height = next;
  recompute_height();
}

void implement_t::set_body_height(float default_height, float top)
{
  // A NaN default keeps the earlier one, whereas a NaN top counts as 0 and so ends the render
  // parameter record.
  if (!std::isnan(default_height)) default_body_height = default_height;
  top_offset = std::isnan(top) ? 0.0f : top;
  refresh_body_height();
}

}  // namespace tobiro::puppet
