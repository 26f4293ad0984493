#include "lightning_demos.h"

#include <cmath>
#include <memory>

#include "effects/beam_trail.h"
#include "effects/effect_textures.h"
#include "effects/lightning.h"
#include "effects/thunder_ball.h"

using tobiro::effects::BillboardParam;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffectBeam;
using tobiro::effects::CLightningVolt;
using tobiro::effects::load_effect_texture;
using tobiro::effects::make_billboard_param;
using tobiro::effects::new_thunder_ball;
using tobiro::effects::uv_rect_t;

namespace {

void start_bolt()
{
  new CLightningVolt({-3, 0, 0}, {0, 1, 0}, {3, 0, 0}, 0.08f, 2.0, 0.0f, 0);
  new_thunder_ball({0, 2.5f, 0}, 3.0f, 0.5f, 1, 1.0);
}

CEffectBeam* beam = nullptr;
constexpr float kBeamRadius = 2.5f;
constexpr double kTurnsPerSecond = 0.5;

// The chased point at `time`, going round the circle about the origin
// facing the camera.
D3DXVECTOR3 beam_point(double time)
{
  const double a = 2.0 * 3.14159265358979 * kTurnsPerSecond * time;
  return {kBeamRadius * float(std::cos(a)), kBeamRadius * float(std::sin(a)), 0.0f};
}

void start_beam()
{
  beam = new CEffectBeam(0xFF60C0FFu, 0, 0.3f, 0.8, 1.0f);
  // One column of the lightning picture: a core that wavers along the trail.
  load_effect_texture(beam->texture, u"thunder_00");
  beam->u_max = 0.25f;
  beam->depth_test = 0;
  BillboardParam param;
  make_billboard_param(param, beam_point(0.0), 0.4f, 0.4f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  auto head = std::make_unique<CBillboard>(1e9, param, 5);
  load_effect_texture(head->texture, u"ball_02");
  beam->heads.push_back(std::move(head));
  // The first point only anchors the trail; the second gives it its first
  // stretch.
  beam->AddPoint(beam_point(0.0));
}

void feed_beam(double time) { beam->AddPoint(beam_point(time)); }

void no_frame(double) {}

const effect_demo demos[] = {
    {"--bolt", start_bolt, no_frame},
    {"--beam", start_beam, feed_beam},
};

}  // namespace

const effect_demo* find_lightning_demo(std::string_view option)
{
  for (const effect_demo& demo : demos)
    if (demo.option == option) return &demo;
  return nullptr;
}
