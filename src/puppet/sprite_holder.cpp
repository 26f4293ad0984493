/*
 * Plays one sprite for a puppet and shows it in the drawn direction that suits the facing and the
 * view. The play calls resolve a name to a direction set and start it, advance moves the clock,
 * place copies the puppet's position, colour and tilt into the sprite, and render draws the parts
 * that belong to the current pass. Since render reads what place stored, place has to run first.
 * Counted plays end through callbacks that carry this holder's address, so calls that start, stop
 * or copy a sprite take care of that callback.
 */
#include "puppet/sprite_holder.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "backends/d3d_app.h"
#include "backends/graphics_defaults.h"
#include "backends/render_state.h"
#include "backends/state_scope.h"
#include "puppet/holder_host.h"
#include "puppet/sprite_fog_draw.h"
#include "script/sprite/sprite.h"
#include "script/sprite/sprite_file.h"

namespace tobiro::puppet {

namespace {

constexpr double kSmallestNormal = std::numeric_limits<double>::min();
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kQuarterPi = std::numbers::pi_v<float> / 4.0f;
constexpr uint32_t kPlayLoop = 0x418;
constexpr uint32_t kPlayOnce = 0x408;
constexpr uint32_t kPuppetDraw = ISprite::FLAG_OWNER;

// fmod keeps the sign of its argument, so a negative angle gets a full turn added: -1 becomes
// about 5.28.
float wrap_two_pi(float a)
{
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// A total_time of 1500 gives 1.5; a missing animation counts as length 0.
double length_of(const SpriteAnimation* animation) { return animation ? animation->total_time * 0.001 : 0.0; }

// The sprite carries the puppet-draw flag while a holder draws it.
class puppet_draw_scope_t {
 public:
  // The destructor clears the flag whatever it was before, so these scopes must not be nested on
  // one sprite: the inner one would end the outer one's effect.
  explicit puppet_draw_scope_t(ISprite& sprite) : sprite_(sprite) { sprite_.flags |= kPuppetDraw; }
  ~puppet_draw_scope_t() { sprite_.flags &= ~kPuppetDraw; }
  puppet_draw_scope_t(const puppet_draw_scope_t&) = delete;
  puppet_draw_scope_t& operator=(const puppet_draw_scope_t&) = delete;

 private:
  ISprite& sprite_;
};

}  // namespace

sprite_t::sprite_t(ISprite* loaded, int32_t format, holder_host_t* host_)
    : name_format(format), sprite(loaded), host(host_)
{
  // The puppet advances its sprite; the sprite system leaves it alone.
  if (sprite) sprite->owner_driven = 1;
}

sprite_t::~sprite_t() { delete sprite; }

// The list gets its own copy of the sprite, so whatever that copy holds outlives this holder.
void sprite_t::keep_resources(std::vector<std::shared_ptr<void>>& list)
{
  if (!sprite) return;
  auto copy = std::make_shared<ISprite>();
  sprite->CopyTo(*copy);
  copy->owner_driven = 1;
  list.push_back(std::move(copy));
}

std::unique_ptr<holder_t> sprite_t::clone() const
{
  ISprite* copy = nullptr;
  if (sprite) {
    copy = new ISprite();
    sprite->CopyTo(*copy);
    // The copied callback argument would still be the address of the source holder.
    copy->end_callback = nullptr;
  }
  auto made = std::make_unique<sprite_t>(copy, name_format, host);
  made->direction_mode = direction_mode;
  made->direction = direction;
  made->direction_mirror = direction_mirror;
  made->last_view_yaw = last_view_yaw;
  made->last_facing = last_facing;
  made->anime_name = anime_name;
  made->facing = facing;
  made->view_yaw = view_yaw;
  made->flip = flip;
  made->direction_flip = direction_flip;
  made->shown_flip = shown_flip;
  made->repeats_left = repeats_left;
  made->fog_fade = fog_fade;
  made->late_draw = late_draw;
  return made;
}

// "WALK" with digit 3 gives "WALK_3", or "WALK_03" in format 1. Only the last character is
// replaced, so the digit must be from 0 to 9.
std::string sprite_t::probe(const std::string& name, int32_t digit) const
{
  std::string probe_name = name.substr(0, 255) + (name_format == 1 ? "_00" : "_0");
  probe_name.back() = char('0' + digit);
  return probe_name;
}

void sprite_t::choose_direction()
{
  const float f = facing, v = view_yaw;
  switch (direction_mode) {
    case 0:
    case 1: {
      direction = 0;
      // One drawing serves all angles and only the mirroring changes, with a 30 degree dead band:
      // mirroring begins between 15 and 165 degrees and holds until the angle lies between 195 and
      // 345. At 170 degrees either state is kept, so a sprite near the limit doesn't flicker.
      const float theta = wrap_two_pi(f + v);
      if (!direction_mirror)
        direction_mirror = theta >= 0.2617994f && theta < 2.8797934f;
      else
        direction_mirror = theta < 3.4033921f || theta >= 6.0213861f;
      break;
    }
    case 3: {
      const float theta = wrap_two_pi(f + v + kQuarterPi);
      // Quarter-turn sectors, centred by the added eighth of a turn. A sum of 90 degrees becomes
      // 135, sector 1, d = 6, which is direction 2 mirrored. The modulo also takes in a sector of
      // 4, should rounding put theta at a full turn.
      int32_t d = 2 * ((2 + int32_t(std::floor(theta / (2 * kQuarterPi)))) % 4);
      direction_mirror = d > 4;
      if (direction_mirror) d = 8 - d;
      direction = d;
      break;
    }
    default: {
      const float theta = wrap_two_pi(f + v + kQuarterPi / 2);
      // Eighth-turn sectors: a sum of 90 degrees becomes 112.5, sector 2, s = 6, which mode 4
      // shows as direction 2 mirrored.
      const int32_t s = (4 + int32_t(std::floor(theta / kQuarterPi))) % 8;
      if (direction_mode == 4) {
        direction_mirror = s > 4;
        direction = direction_mirror ? 8 - s : s;
        break;
      }
      // Mode 2 has only directions 1 and 3 to show. At s = 0 and s = 4, midway between the
      // mirrored and unmirrored sides, the current mirroring is kept so that small turns don't
      // flip the sprite.
      static constexpr int32_t kDirection[8] = {1, 1, 1, 3, 3, 3, 1, 1};
      static constexpr int32_t kMirror[8] = {-1, 0, 0, 0, -1, 1, 1, 1};  // -1: kept
      direction = kDirection[s];
      if (kMirror[s] >= 0) direction_mirror = kMirror[s] == 1;
      break;
    }
  }
  direction_flip = direction_mirror;
  update_shown_flip();
}

// Finds which directions exist for the name and picks the mode from that. The name, mode and
// direction are changed even when no animation is found and the caller's play fails.
const SpriteAnimation* sprite_t::resolve(const std::string& name)
{
  int32_t mode = 0;
  if (sprite) {
    bool has[5];
    for (int32_t digit = 0; digit < 5; ++digit) has[digit] = sprite->FindAnimation(probe(name, digit).c_str(), -1) >= 0;
    // The order decides between overlapping sets: with 0, 1 and 3 present, mode 2 wins and
    // direction 0 goes unused. With none of the sets, mode 0 uses the name without a suffix.
    if (has[0] && has[1] && has[2] && has[3] && has[4])
      mode = 4;
    else if (has[1] && has[3])
      mode = 2;
    else if (has[0] && has[2] && has[4])
      mode = 3;
    else if (has[0])
      mode = 1;
  }
  if (mode != direction_mode) {
    direction_mode = mode;
    direction = -1;
  }
  anime_name = name;
  choose_direction();
  if (!sprite) return nullptr;
  return sprite->GetAnimation(mode == 0 ? name : probe(name, direction));
}

double sprite_t::anime_length(const std::string& name)
{
  if (!sprite) return 0.0;
  // The first direction found gives the length for the whole set; direction 0 is asked last.
  for (int32_t digit : {1, 2, 3, 4, 0})
    if (const SpriteAnimation* animation = sprite->GetAnimation(probe(name, digit))) return length_of(animation);
  return 0.0;
}

double sprite_t::plain_anime_length(const std::string& name)
{
  return sprite ? length_of(sprite->GetAnimation(name)) : 0.0;
}

bool sprite_t::play(const std::string& name, double, bool)
{
  // Every play starts at the beginning: a puppet's frame follows its clock alone.
  const SpriteAnimation* animation = resolve(name);
  // An unknown name leaves the running animation going, whereas play_at stops it.
  if (!animation) return false;
  playing = true;
  // Drops the callback of an earlier counted play, which would otherwise stop this one.
  sprite->end_callback = nullptr;
  if (!sprite->Play(animation, kPlayLoop, 0.0)) {
    stop();
    return false;
  }
  return true;
}

bool sprite_t::play_at(const std::string& name, double, double start)
{
  const SpriteAnimation* animation = resolve(name);
  if (!animation) {
    stop();
    return false;
  }
  const double length = length_of(animation);
  double offset = 0;
  // A start of 5.5 in a 2 second animation gives 1.5. The largest double asks for the end itself,
  // and an empty or infinite length starts at 0.
  if (length > 0 && std::isfinite(length)) offset = start >= kLargest ? length : std::fmod(start, length);
  playing = true;
  sprite->end_callback = nullptr;
  if (!sprite->Play(animation, kPlayLoop, offset)) {
    stop();
    return false;
  }
  return true;
}

int32_t sprite_t::on_repeat(ISprite*, double, uintptr_t self)
{
  auto* holder = reinterpret_cast<sprite_t*>(self);
  // With a count of 3, the first two ends return 1 and the third stops the holder.
  if (--holder->repeats_left > 0) return 1;
  holder->stop();
  return 0;
}

int32_t sprite_t::on_stop(ISprite*, double, uintptr_t self)
{
  reinterpret_cast<sprite_t*>(self)->stop();
  return 0;
}

bool sprite_t::play_times(const std::string& name, double, double start, int32_t count)
{
  const SpriteAnimation* animation = resolve(name);
  if (!animation) return false;
  const double length = length_of(animation);
  normalise_counted_start(length, start, count);
  playing = true;
  // The callbacks cast this back to the holder. It is set before the play and the advance below,
  // either of which may reach the end.
  sprite->end_argument = reinterpret_cast<uintptr_t>(this);
  int32_t ok;
  if (count > 0 && start < length) {
    repeats_left = count;
    sprite->end_callback = &sprite_t::on_repeat;
    ok = sprite->Play(animation, kPlayLoop, start);
  } else {
    // Nothing is left to play, so the animation starts just past its end, at the next double above
    // its length, and on_stop ends it.
    sprite->end_callback = &sprite_t::on_stop;
    ok = sprite->Play(animation, kPlayOnce, std::nextafter(length, kLargest));
  }
  if (!ok) {
    stop();
    return false;
  }
  // Runs the sprite once now rather than at the next frame. The step is positive but too small to
  // shift an ordinary time: 2.0 plus it is still 2.0.
  sprite->Advance(kSmallestNormal);
  return true;
}

void sprite_t::stop()
{
  // Removing the callback first keeps a stopped play from reporting another end.
  if (sprite) {
    sprite->end_callback = nullptr;
    sprite->flags &= ~uint32_t(ISprite::FLAG_LOOP);
  }
  playing = false;
}

void sprite_t::advance(double dt)
{
  // A stopped sprite is still advanced, but by zero, so its clock stands still.
  if (sprite) sprite->Advance(playing ? dt : 0.0);
}

void sprite_t::place(const render::view_state_t&, const D3DXVECTOR3& position, const D3DXVECTOR2& scale, float tilt,
                     float pivot, float smooth, uint32_t colour)
{
  if (!sprite) return;
  const int32_t previous = direction;
  if (facing != last_facing || view_yaw != last_view_yaw) {
    choose_direction();
    last_facing = facing;
    last_view_yaw = view_yaw;
  }
  // Done on every call, since the flip can change while facing and view stay the same.
  update_shown_flip();
  if (direction != previous && direction_mode != 0 && !anime_name.empty()) {
    if (const SpriteAnimation* turned = sprite->GetAnimation(probe(anime_name, direction))) {
      // The new direction goes on at the same phase.
      const double length = length_of(turned);
      // A clock at 5.5 turning to a 2 second animation goes on at 1.5.
      const double offset = length > 0 ? std::fmod(sprite->total_time, length) : 0.0;
      const SpriteEndCallback handler = sprite->end_callback;
      // The callback is taken off during the switch so that a turn can't count as a repeat or stop
      // the play; afterwards the counted play goes on with its old handler.
      sprite->end_callback = nullptr;
      sprite->Play(turned, sprite->flags, offset);
      sprite->Advance(0);
      sprite->end_callback = handler;
    }
  }
  // NaN is the value that turns subpixel placement off; any number turns it on.
  if (std::isnan(smooth))
    sprite->flags &= ~uint32_t(ISprite::FLAG_SUBPIXEL);
  else
    sprite->flags |= ISprite::FLAG_SUBPIXEL;
  sprite->color = colour;
  sprite->x = position.x;
  sprite->y = position.y;
  sprite->depth = position.z;
  sprite->scale_x = scale.x;
  sprite->scale_y = scale.y;
  if (shown_flip)
    sprite->flags |= ISprite::FLAG_MIRROR_X;
  else
    sprite->flags &= ~uint32_t(ISprite::FLAG_MIRROR_X);
  // The sign follows the mirror flag, so both must come from the same shown_flip: a tilt of 0.2 is
  // stored as -0.2 when flipped.
  sprite->rotation = shown_flip ? -tilt : tilt;
  sprite->pivot = pivot;
}

void sprite_t::render(const render::render_pass_t& pass, uint32_t alpha, render_param_t& param)
{
  if (!sprite || alpha == 0) return;
  const std::optional<float> fade = fog_fade_factor(fog_fade, pass, D3DXVECTOR3(sprite->x, sprite->y, sprite->depth));
  const auto depth_aware_draw = [&] {
    puppet_draw_scope_t drawing(*sprite);
    draw_depth_aware(*sprite, alpha, fade, pass);
  };
  switch (pass.pass) {
    case 1:
      // A late-drawn sprite leaves its body to pass 5.
      if (late_draw) return;
      if (host && host->check_invert()) {
        graphic::auto_invert_texture01_t inverted;
        depth_aware_draw();
      } else {
        depth_aware_draw();
      }
      return;
    case 3: {
      puppet_draw_scope_t drawing(*sprite);
      state_scope_t fog;
      fog.render(D3DRS_FOGENABLE, FALSE);
      const faded_alpha_scope_t faded(*sprite, fade);
      sprite->Draw3D(3);
      return;
    }
    // The late body comes first, in a block of its own, so that its blend guard and draw flag have
    // ended before part 2 is drawn over it.
    case 5: {
      state_scope_t fog;
      fog.render(D3DRS_FOGENABLE, FALSE);
      if (late_draw) {
        graphic::blend_guard_t blend;
        graphic::default_blend_ex_shared()->apply();
        depth_aware_draw();
      }
      puppet_draw_scope_t drawing(*sprite);
      const faded_alpha_scope_t faded(*sprite, fade);
      if (param.has_render_param()) {
        render_param_record_t raised;
        param.render_param(raised);
        // The raised position and scale hold for this one draw; the placed values must be back for
        // the passes that follow. The fade still comes from the placed position.
        const float saved[5] = {sprite->x, sprite->y, sprite->depth, sprite->scale_x, sprite->scale_y};
        sprite->x = raised.position.x, sprite->y = raised.position.y, sprite->depth = raised.position.z;
        sprite->scale_x = raised.horizontal, sprite->scale_y = raised.vertical;
        sprite->Draw3D(2);
        sprite->x = saved[0], sprite->y = saved[1], sprite->depth = saved[2];
        sprite->scale_x = saved[3], sprite->scale_y = saved[4];
      } else {
        sprite->Draw3D(2);
      }
      return;
    }
    // Part 4 is drawn without the fade factor, at the sprite's own alpha.
    case 6: {
      puppet_draw_scope_t drawing(*sprite);
      state_scope_t fog;
      fog.render(D3DRS_FOGENABLE, FALSE);
      sprite->Draw3D(4);
      return;
    }
    default:
      return;
  }
}

}  // namespace tobiro::puppet
