/*
 * Moves a single field model upward while turning it, rebuilding its whole matrix from the elapsed
 * share of the duration at each update. The constructor loads the model and picks a random
 * starting angle, so that stones made together do not turn in step.
 */
#include "effects/catalogue/screen_model/catas_stone.h"

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "foundation/random.h"

using tobiro::effects::load_field_model;

namespace efEffect {
namespace {

constexpr int kFieldMeshKind = 20;

D3DXMATRIX pose(const D3DXVECTOR3& scale, float angle, const D3DXVECTOR3& at)
{
  D3DXQUATERNION turn;
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXQuaternionRotationAxis(&turn, &up, angle);
  D3DXMATRIX m;
  D3DXMatrixTransformation(&m, nullptr, nullptr, &scale, nullptr, &turn, &at);
  return m;
}

}  // namespace

CCatasStone::CCatasStone(double duration_, const char16_t* model_name, const D3DXVECTOR3& scale_,
                         const D3DXVECTOR3& start_, float climb_, float spin_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      duration(duration_),
      start(start_),
      position(start_),
      scale(scale_),
      climb(climb_),
      start_angle(kTwoPi * random_float_range(0.0f, 1.0f)),
      angle(start_angle),
      spin(spin_)
{
  load_field_model(holder, model_name, kFieldMeshKind, true);
  // Zero scale collapses the model to a point, which hides it until Update sets the real pose.
  if (holder.model != nullptr) holder.model->SetMatrix(pose(D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f, start));
}

bool CCatasStone::Update(double)
{
  if (holder.model == nullptr) return false;
  const double u = time / duration;
  // Written as a negation so that NaN, from a zero duration at time zero, also ends the effect.
  if (!(u < 1.0)) return false;
  // Halfway through, a climb of 8 has gained only 2, while half the spin is done.
  position = start + D3DXVECTOR3(0.0f, float(u * u) * climb, 0.0f);
  angle = start_angle + float(u) * spin;
  holder.model->SetMatrix(pose(scale, angle, position));
  return true;
}

}  // namespace efEffect
