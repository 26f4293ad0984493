/*
 * Drives one loaded model: it starts and cross-fades animation sets, turns and places the model,
 * and hooks into its drawing. The play functions look up a set, let cross_fade() read the old
 * animation and then call start(); on_end() counts repeats and stops. advance() moves time and
 * facing, place() builds the matrix from the turned facing, and render() only marks the model as
 * drawn. The alpha record, the switched-off lights and the inversion are static state shared by
 * all holders, so draw callbacks must not run concurrently.
 */
#include "puppet/model_holder.h"

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>

#include "backends/d3d_app.h"
#include "backends/d3d_object.h"
#include "backends/field_model.h"
#include "backends/graphics_defaults.h"
#include "backends/render_state.h"
#include "puppet/holder_host.h"

namespace tobiro::puppet {

namespace {

constexpr double kSmallestNormal = std::numeric_limits<double>::min();
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSnapAngle = 0.0017453292f;  // 0.1 degree
constexpr uint32_t kPlayModeMask = 0xF0000000u;
constexpr size_t kHistoryLength = 10;
constexpr uint32_t kDeviceLights = 64;

// The material alpha last written into each object, shared by every holder
// that draws it.
std::map<const D3DObject*, std::weak_ptr<int32_t>>& applied_alphas()
{
  // The entries are weak: the holders own the value, and the last one erases the entry in its
  // destructor.
  static std::map<const D3DObject*, std::weak_ptr<int32_t>> map;
  return map;
}

// The device lights an unlit model switched off, to switch on again after it.
std::vector<uint32_t>& lights_switched_off()
{
  static std::vector<uint32_t> lights;
  return lights;
}

float wrap_two_pi(float a)
{
  // fmod keeps the sign of its input, so a negative rest gets one turn added: -90 degrees becomes
  // 270.
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// The model's animating flag for the length of one update.
void update_model(CModel* model, double dt)
{
  model->flags |= CModel::FLAG_UPDATED;
  model->Update(dt, nullptr);
  model->flags &= ~uint32_t(CModel::FLAG_UPDATED);
}

}  // namespace

// Takes whole periods off the start and one count for each: period 2, start 5, count 3 gives start
// 1, count 1. A count that runs out leaves the start at or past what remains. A start of kLargest
// means the end, with no plays left; an unusable period gives start 0.
void normalise_counted_start(double period, double& start, int32_t& count)
{
  if (period > 0 && std::isfinite(period)) {
    if (start < kLargest) {
      while (start >= period && count > 0) start -= period, --count;
    } else {
      start = period;
      count = 0;
    }
  } else {
    start = 0;
  }
  count = std::max(count, 0);
}

double wrapped_start(double period, double start)
{
  if (!(period > 0) || !std::isfinite(period)) return 0;
  if (start >= kLargest) return period;
  return std::fmod(start, period);
}

model_t::model_t(CModel* loaded, int32_t option, bool fast_turn, holder_host_t* host_)
    : model(loaded), load_option(option), turn_rate(fast_turn ? 10.0f : 5.0f), host(host_)
{
  if (!model) return;
  model->AddRef();
  // The model keeps a raw pointer to this holder. Another holder of the same model takes the hook
  // over, which is why the destructor clears it only when it is still its own.
  model->draw_callback = &model_t::draw_callback;
  model->draw_user = this;
}

model_t::~model_t()
{
  // Must run before the reset and the release: it needs the use count to see that this is the last
  // holder, and the object as the key.
  if (applied_alpha && applied_alpha.use_count() == 1 && model) applied_alphas().erase(model->object);
  applied_alpha.reset();
  if (!model) return;
  if (model->object && model->object->event_argument == this) {
    model->object->event_callback = nullptr;
    model->object->event_argument = nullptr;
  }
  if (model->draw_user == this) model->draw_callback = nullptr, model->draw_user = nullptr;
  model->flags &= ~uint32_t(CModel::FLAG_DRAWN | CModel::FLAG_UPDATED);
  model->Release();
}

void model_t::keep_resources(std::vector<std::shared_ptr<void>>& list)
{
  if (!model) return;
  model->AddRef();
  list.push_back(std::shared_ptr<CModel>(model, [](CModel* m) { m->Release(); }));
}

std::unique_ptr<locater_t> model_t::find_locater(std::weak_ptr<const void> keep_alive, const std::string& frame_name)
{
  if (!model || !model->object) return nullptr;
  D3DObjectFrame* frame = model->object->FindFrame(frame_name.c_str());
  if (!frame) return nullptr;
  return std::make_unique<model_locater_t>(std::move(keep_alive), frame);
}

model_t::found_set_t model_t::find_set(const std::string& name)
{
  D3DObject* object = model->object;
  const int32_t index = object->FindAnimationSet(name.c_str());
  return {index, index < 0 ? -1.0 : std::max(0.0, object->GetAnimationPeriod(index))};
}

double model_t::anime_length(const std::string& name)
{
  if (!model || !model->object) return 0.0;
  D3DObject* object = model->object;
  return object->GetAnimationPeriod(object->FindAnimationSet(name.c_str()));
}

void model_t::set_end_handler(bool repeat, bool stop_at_end)
{
  D3DObject* object = model->object;
  // Repeat wins when both are asked for.
  end_handler_ = repeat ? end_handler_t::repeat : stop_at_end ? end_handler_t::stop : end_handler_t::none;
  if (end_handler_ == end_handler_t::none) {
    if (object->event_argument == this) object->event_callback = nullptr, object->event_argument = nullptr;
    return;
  }
  object->event_callback = &model_t::on_end;
  object->event_argument = this;
}

void model_t::on_end(D3DObject*, const char*, void* data, void* self)
{
  if (data) return;
  auto* holder = static_cast<model_t*>(self);
  // With repeats_left 3 the first two ends let the loop go on and the third stops it. The count is
  // touched only in repeat mode.
  if (holder->end_handler_ == end_handler_t::repeat && --holder->repeats_left > 0) return;
  holder->stop();
}

double model_t::cross_fade(double new_period, double fade)
{
  D3DObject* object = model->object;
  double t = object->animation_time;
  if (object->current_set >= 0 && object->current_period > 0) t = std::fmod(t, object->current_period);
  if (!history.empty()) history.back().elapsed = t;
  double result = std::min(0.25, 0.9 * std::min(new_period, t));
  // The current animation has barely begun, so the blend starts from an earlier one instead. The
  // first history entry, oldest first, that played at least 0.25 and can be set is brought back to
  // where it was left. The blend then also keeps within 0.9 of what that entry had left.
  if (t < 0.1) {
    for (const history_entry_t& entry : history) {
      if (!(entry.elapsed >= 0.25)) continue;
      set_end_handler(false, false);
      object->flags = (object->flags & ~kPlayModeMask) | entry.play_mode;
      if (FAILED(object->SetAnimation(entry.set, 0.0))) continue;
      update_model(model, entry.elapsed);
      result = std::max(0.0, std::min(0.25, 0.9 * std::min(new_period, entry.period - entry.elapsed)));
      break;
    }
  }
  return std::isnan(fade) ? result : std::min(result, fade);
}

bool model_t::start(const found_set_t& set, uint32_t mode, bool repeat_handler, bool stop_handler, double fade,
                    double offset)
{
  D3DObject* object = model->object;
  // Set before the update below, so that an end event raised there can still stop the animation.
  playing = true;
  set_end_handler(repeat_handler, stop_handler);
  object->flags = (object->flags & ~kPlayModeMask) | mode;
  if (FAILED(object->SetAnimation(set.index, fade))) {
    stop();
    return false;
  }
  if (history.size() == kHistoryLength) history.pop_front();
  history.push_back({set.index, set.period, mode, 0.0});
  current_set = set.index;
  // The offset is raised to a tiny positive value, so the update is not a zero step even for a
  // start at 0.
  update_model(model, std::max(kSmallestNormal, offset));
  return true;
}

bool model_t::play(const std::string& name, double fade, bool)
{
  if (!model || !model->object) return false;
  const found_set_t set = find_set(name);
  // An unknown name leaves the running animation alone here, while play_at() stops it.
  if (set.index < 0) return false;
  return start(set, kLoop, false, false, cross_fade(set.period, fade), kSmallestNormal);
}

bool model_t::play_at(const std::string& name, double fade, double at)
{
  if (!model || !model->object) return false;
  const found_set_t set = find_set(name);
  if (set.index < 0) {
    stop();
    return false;
  }
  return start(set, kLoop, false, false, cross_fade(set.period, fade), wrapped_start(set.period, at));
}

bool model_t::play_times(const std::string& name, double fade, double at, int32_t count)
{
  if (!model || !model->object) return false;
  const found_set_t set = find_set(name);
  if (set.index < 0) return false;
  normalise_counted_start(set.period, at, count);
  const double blend = cross_fade(set.period, fade);
  if (count > 0 && at < set.period) {
    repeats_left = count;
    return start(set, kLoop, true, false, blend, at);
  }
  // No plays are left, so the set is shown at its end: the offset is the next double after the
  // period, and the mode holds there instead of looping.
  return start(set, kHoldAtEnd, false, true, blend, std::nextafter(set.period, kLargest));
}

void model_t::stop()
{
  if (model && model->object) {
    set_end_handler(false, false);
    // The pose is held rather than cleared; with playing false, advance() passes a time step of 0.
    model->object->flags = (model->object->flags & ~kPlayModeMask) | kHoldAtEnd;
    model->flags &= ~uint32_t(CModel::FLAG_UPDATED);
  }
  playing = false;
}

void model_t::advance(double dt)
{
  if (!model) return;
  update_model(model, playing ? dt : 0.0);
  if (std::isnan(turn_facing)) {
    turn_facing = shown_facing = facing;
    return;
  }
  if (turn_facing == facing) return;
  // Signed shortest way round, from -pi to pi: from 350 to 10 degrees it is +20, not -340.
  const float d = wrap_two_pi(wrap_two_pi(facing) - wrap_two_pi(turn_facing) + kPi) - kPi;
  turn_facing += float(dt) * d * turn_rate;
  // Each step covers only a share of the gap, such as a tenth at dt 0.02 and rate 5, so the facing
  // would creep without this snap.
  if (std::fabs(wrap_two_pi(facing - turn_facing + kPi) - kPi) < kSnapAngle) turn_facing = facing;
  shown_facing = turn_facing;
}

void model_t::place(const render::view_state_t&, const D3DXVECTOR3& position, const D3DXVECTOR2& scale, float tilt,
                    float pivot, float, uint32_t colour)
{
  alpha = int32_t(colour >> 24);
  if (!model) return;
  if (std::isnan(turn_facing)) turn_facing = shown_facing = facing;
  const float now[8] = {position.x, position.y, position.z, scale.x, scale.y, turn_facing, tilt, pivot};
  // The matrix is rebuilt only when an input differs. The test is written as a negated equality so
  // that NaN, which a pivot may be, counts as changed.
  bool changed = false;
  for (int i = 0; i < 8; ++i)
    if (!(now[i] == placed[i])) changed = true;
  if (!changed) return;
  std::copy(std::begin(now), std::end(now), placed);
  D3DXMATRIX m, step, product;
  D3DXMatrixScaling(&m, scale.x, scale.y, scale.x);
  const float yaw = turn_facing + kPi;
  if (tilt == 0.0f) {
    D3DXMatrixRotationYawPitchRoll(&step, yaw, 0, 0);
    D3DXMatrixMultiply(&product, &m, &step);
    m = product;
  } else {
    // The model is lifted by h, rotated and lowered again, so the point at height -h stays in
    // place: pivot 10 and scale 2 keep y = -20 fixed. Scaling has already been applied, hence the
    // factor.
    const float h = std::isnan(pivot) ? 0.0f : pivot * scale.y;
    D3DXMatrixTranslation(&step, 0, h, 0);
    D3DXMatrixMultiply(&product, &m, &step);
    D3DXMatrixRotationYawPitchRoll(&step, yaw, tilt, 0);
    D3DXMatrixMultiply(&m, &product, &step);
    D3DXMatrixTranslation(&step, 0, -h, 0);
    D3DXMatrixMultiply(&product, &m, &step);
    m = product;
  }
  D3DXMatrixTranslation(&step, position.x, position.y, position.z);
  D3DXMatrixMultiply(&product, &m, &step);
  model->SetMatrix(product);
  model->Update(0, nullptr);
}

void model_t::render(const render::render_pass_t&, uint32_t shown_alpha, render_param_t&)
{
  if (!model) return;
  if (shown_alpha > 0)
    model->flags |= CModel::FLAG_DRAWN;
  else
    model->flags &= ~uint32_t(CModel::FLAG_DRAWN);
}

void model_t::before_model_draw(CModel* drawn)
{
  if (!drawn || !drawn->object) return;
  // Holders drawing the same object share one record of its alpha. If one writes 128 after another
  // wrote 255, the other sees the difference at its next draw and writes again. The initial -1
  // matches no alpha from place(), so the first draw applies one.
  if (!applied_alpha) {
    std::weak_ptr<int32_t>& shared = applied_alphas()[drawn->object];
    applied_alpha = shared.lock();
    if (!applied_alpha) {
      applied_alpha = std::make_shared<int32_t>(-1);
      shared = applied_alpha;
    }
  }
  if (*applied_alpha == alpha) return;
  *applied_alpha = alpha;
  drawn->object->SetAlpha(alpha);
  drawn->Update(0, nullptr);
}

void model_t::keep_unlit(const std::shared_ptr<void>& keeper) { unlit_keepers.push_back(keeper); }

void model_t::model_draw_phase(bool before)
{
  IDirect3DDevice9Ex* device = d3d_device();
  // Lights switched off by an earlier call come back on first, in either phase and whichever
  // holder switched them off. Only lights found enabled are listed, so others are not turned on by
  // mistake.
  std::vector<uint32_t>& off = lights_switched_off();
  if (device)
    for (uint32_t index : off) device->LightEnable(index, TRUE);
  off.clear();
  if (!before || !device) return;
  while (!unlit_keepers.empty() && unlit_keepers.back().expired()) unlit_keepers.pop_back();
  if (unlit_keepers.empty()) return;
  for (uint32_t index = 0; index < kDeviceLights; ++index) {
    BOOL enabled = FALSE;
    // The scan ends at the first index the device does not know.
    if (device->GetLightEnable(index, &enabled) == D3DERR_INVALIDCALL) break;
    if (!enabled) continue;
    off.push_back(index);
    device->LightEnable(index, FALSE);
  }
}

int model_t::draw_callback(CModel* drawn, int phase, int32_t pass, int32_t level, uint32_t mask, void*, void* user)
{
  auto* holder = static_cast<model_t*>(user);
  const bool before = phase != 0;
  holder->model_draw_phase(before);
  holder->before_model_draw(drawn);
  // Static, so an inversion set before one draw is undone at the next callback of any holder,
  // before anything else inverts.
  static std::optional<graphic::texture_stage_override_t> inverting;
  if (inverting) {
    inverting->restore();
    inverting.reset();
  }
  if (holder->host) {
    if (puppet_t* handle = holder->host->public_handle()) {
      model_render_callback_param_t param;
      param.puppet = handle;
      param.before = before;
      param.pass = pass;
      param.subset = level;
      param.argument = int32_t(mask);
      // The host's callback runs in both phases, but its wish to skip counts only before the draw.
      if (holder->host->render_callback_skips(param) && before) return 1;
    }
    const bool inverting_pass = pass == 1 || pass == 2 || pass == 3 || (pass >= 8 && pass <= 11);
    if (before && inverting_pass && holder->host->check_invert()) {
      inverting.emplace();
      inverting->apply();
    }
  }
  return 0;
}

}  // namespace tobiro::puppet
