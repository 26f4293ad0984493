/*
 * Spawns webs and ring sigils as fire-and-forget billboards, each with its sounds scheduled at the
 * same moment. A sigil is a table of textures, colours and curves that lay_rings turns into three
 * stacked levels of flat quads. The easing functions take time as a fraction of the lifetime, so
 * the sound delays in seconds follow from a curve's break points times that lifetime.
 */
#include "effects/catalogue/traps/trap_web_sigils.h"

#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

// How one sigil's rings move, shrink and fade.
struct sigil {
  const char16_t* textures[2];  // the quads of each level; null: one quad
  uint32_t colours[2];
  double lifetime;
  TweenFn position;  // null: none
  EaseFn position_ease;
  float target_size;  // x the scale
  EaseFn size_ease;
  float fall;  // fade 0.2 / fall
};

void lay_rings(const sigil& g, const D3DXVECTOR3& p, float s)
{
  // Six passes cover three levels of up to two quads: n = 5 is level 2, second texture, raised by
  // 0.5 s. A null texture skips its quad on every level.
  for (int n = 0; n < 6; ++n) {
    const int i = n / 2, k = n % 2;
    if (g.textures[k] == nullptr) continue;
    BillboardParam param;
    make_billboard_param(param, p + D3DXVECTOR3(0.0f, 0.25f * s * float(i), 0.0f), s, s, g.colours[k], uv_rect_t{},
                         0.0f);
    CBillboard* q = emit_billboard(new CPrimitive(g.lifetime, param, 5, kUp, false), g.textures[k]);
    if (q == nullptr) continue;
    if (g.position != nullptr) {
      q->position.callback = g.position;
      q->position.ease = g.position_ease;
      // Arm length, start angle and sweep for tween_spiral. The levels start a third of a turn
      // apart and each sweeps one full turn.
      q->position.p1[0] = 2.0f * s;
      q->position.p1[1] = float(i) * 2.0943952f;
      q->position.p1[2] = 6.2831855f;
    }
    set_size_to(*q, g.size_ease, g.target_size * s, g.target_size * s);
    set_fade(*q, 0.2f, g.fall);
  }
}

}  // namespace

// Falls in a straight line between the holds: t = 0.4 gives 0.5.
float ease_hold_then_fall(double t)
{
  if (t < 0.2) return 1.0f;
  if (t < 0.6) return float(1.0 - (t - 0.2) / 0.4);
  return 0.0f;
}

float ease_late_rise(double t) { return t < 0.65 ? 0.0f : float((t - 0.65) / 0.35); }

float ease_delayed_rise(double t) { return t < 0.3 ? 0.0f : float((t - 0.3) / 0.7); }

// The hump peaks at t = 0.4 and is back to 0 at 0.6, where the quarter sine takes over without a
// jump; t = 0.7 gives about 0.71.
float ease_hump_then_rise(double t)
{
  if (t < 0.2) return 0.0f;
  if (t < 0.6) return float(std::sin(kPi * (t - 0.2) / 0.4));
  if (t < 0.8) return float(std::sin((kPi / 2.0) * (t - 0.6) / 0.2));
  return 1.0f;
}

bool tween_spiral(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1, const void*)
{
  // The eased value drives both radius and angle. Falling from 1 to 0 it winds inwards: at 0.5 the
  // quad is half the arm length out and half a sweep past its start angle. Height stays at the
  // start value, which keeps the levels apart.
  const float e = ease(time / duration);
  const auto* arm = static_cast<const float*>(p1);
  const float g = arm[1] + e * arm[2];
  const auto* from = static_cast<const float*>(start);
  auto* out = static_cast<float*>(dst);
  out[0] = from[0] + e * arm[0] * std::sin(g);
  out[1] = from[1];
  out[2] = from[2] + e * arm[0] * std::cos(g);
  return true;
}

void spawn_spiderweb(const D3DXVECTOR3& position, float s)
{
  for (int i = 0; i < 5; ++i) {
    const float z = (0.8f + 0.4f * effect_r()) * 1.5f * s;
    const float roll = kTwoPi * effect_r() - kPi;
    if (CBillboard* web = flash_billboard(u"s_spiderweb", 0.7, 5, position, 0.0f, 0.0f, roll, 0x64FFFFFFu)) {
      set_size_to(*web, ease::sqrt, z, z);
      set_fade(*web, 0.0f, 0.8f);
      web->depth_test = 0;
      // Webs open 0.07 s apart, the last at 0.28 s; the sounds of webs 0, 2 and 4 use the same
      // delay.
      set_delay(*web, 0.07 * i);
    }
    if (i % 2 == 0) play_se(u"ef044", 100, 0.07 * i);
  }
  play_se(u"ef048", 100, 0.0);
}

void spawn_circle_spiral(const D3DXVECTOR3& position, float s)
{
  // The rings hold two scales out until 0.4 s, reach the centre at 1.2 s and start shrinking at
  // 0.65 * 2.0 = 1.3 s, when the last two sounds play.
  const sigil g{{u"circle_17", nullptr},
                {0xFF643296u, 0xFF643296u},
                2.0,
                tween_spiral,
                ease_hold_then_fall,
                0.0f,
                ease_late_rise,
                1.0f};
  lay_rings(g, position, s);
  play_se(u"ef075", 100, 0.0);
  play_se(u"ef075b", 100, 0.15);
  play_se(u"ef075b", 100, 0.3);
  play_se(u"ef098", 100, 1.3);
  play_se(u"ef103", 100, 1.3);
}

void spawn_circle_shrink(const D3DXVECTOR3& position, float s)
{
  const sigil g{{u"circle_17", u"circle_11"},
                {0xFFC86432u, 0xFFC83232u},
                double(1.4f),
                nullptr,
                nullptr,
                0.0f,
                ease_delayed_rise,
                1.0f};
  lay_rings(g, position, s);
  play_se(u"ef098", 100, 0.0);
  play_se(u"ef103", 100, double(0.42f));
}

void spawn_circle_pulse(const D3DXVECTOR3& position, float s)
{
  // The rings dip to half size and recover by 0.84 s, then shrink to half again by 1.12 s. The
  // later sounds mark the start of each dip, 0.2 and 0.6 of 1.4 s.
  const sigil g{{u"circle_17", u"circle_11"},
                {0xFFC86496u, 0xFF50283Cu},
                double(1.4f),
                nullptr,
                nullptr,
                0.5f,
                ease_hump_then_rise,
                0.9f};
  lay_rings(g, position, s);
  play_se(u"ef098", 100, 0.0);
  play_se(u"se027", 100, double(0.28f));
  play_se(u"se027", 100, double(0.84f));
}

}  // namespace efEffect
