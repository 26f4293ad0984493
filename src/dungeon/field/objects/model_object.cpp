/*
 * Wraps one loaded field map as a placed, tinted and animated object. A requested animation is
 * only recorded by name; the update compares it with the current name, makes the switch, writes
 * the matrix and tint into the model and then advances it.
 */
#include "dungeon/field/objects/model_object.h"

#include <cmath>

#include "backends/d3d_object.h"
#include "backends/field_model.h"
#include "dungeon/field/field_map.h"

namespace ferrow {

namespace {

// The top four flag bits are cleared as a group before the play-once bit is set; looping is all
// four at zero.
constexpr uint32_t kPlayOnceMask = 0xF0000000u;
constexpr uint32_t kPlayOnce = 0x10000000u;

void ignore_event(D3DObject*, const char*, void*, void*) {}

int tint_mesh(D3DObject*, D3DObjectFrame*, D3DMesh* mesh, void* argb)
{
  set_mesh_vertex_color(mesh, *static_cast<const uint32_t*>(argb));
  return 1;
}

}  // namespace

D3DXMATRIX ModelWorldMatrix(const CObject& object)
{
  const float size = object.info.size;
  D3DXMATRIX scaling, to_pivot, roll, pitch, yaw, from_pivot, move;
  D3DXMatrixScaling(&scaling, size * object.scale.x, size * object.scale.y, size * object.scale.z);
  D3DXMatrixTranslation(&to_pivot, -object.pivot.x, -object.pivot.y, -object.pivot.z);
  D3DXMatrixRotationZ(&roll, object.angles.z);
  D3DXMatrixRotationX(&pitch, object.angles.x);
  D3DXMatrixRotationY(&yaw, object.angles.y + float(M_PI));
  D3DXMatrixTranslation(&from_pivot, object.pivot.x, object.pivot.y, object.pivot.z);
  const D3DXVECTOR3 at = object.position + object.offset + D3DXVECTOR3(0.0f, object.info.lift, 0.0f);
  D3DXMatrixTranslation(&move, at.x, at.y, at.z);
  // Row-vector order: the leftmost matrix acts first. Scaling comes before the pivot shift, so the
  // pivot is measured in already scaled units. Size 2 with scale.y 1.5 stretches the height by 3.
  return scaling * to_pivot * roll * pitch * yaw * from_pivot * move;
}

bool CModelObj::Load(const char16_t* path)
{
  Release();
  MapLoad load;
  load.path = path;
  // A private copy is asked for because Update writes vertex colours and animation state into the
  // loaded model.
  load.private_copy = true;
  model = LoadSceneMap(load);
  if (!model) return false;
  // The object updates its model itself, on its own step.
  model->model->flags &= ~uint32_t(CModel::FLAG_UPDATED);
  return true;
}

void CModelObj::PlayAnimation(const char* name, bool loop, double start)
{
  requestedAnimation = name ? name : "";
  if (model && model->model->object) {
    D3DObject* object = model->model->object;
    object->flags = (object->flags & ~kPlayOnceMask) | (loop ? 0u : kPlayOnce);
  }
  // With start 0.5 the update sees dt = -0.5: the newly switched animation advances by 0.5, while
  // the normal step is clamped to 0. If the name is already current there is no switch and no
  // jump, unless ClearAnimation came first. A null name requests nothing.
  Update(-start);
}

double CModelObj::GetAnimationLength(const char* name)
{
  if (!model || !model->model->object) return 0.0;
  D3DObject* object = model->model->object;
  const int32_t set = name ? object->FindAnimationSet(name) : -1;
  // The -1 that stands for the current set must not come from a failed search, so an unknown name
  // returns here.
  if (name && set < 0) return 0.0;
  return std::max(0.0, object->GetAnimationPeriod(set));
}

bool CModelObj::HasAnimation(const char* name)
{
  return model && model->model->object && name && model->model->object->FindAnimationSet(name) >= 0;
}

void CModelObj::Update(double dt)
{
  if (!(flags & kUpdates) || !model || !model->model) return;
  CModel& m = *model->model;
  const double a = std::fabs(dt);
  const double step = GetTimeScale() * std::max(dt, 0.0);
  RunOwnTrack(step);

  D3DObject* object = m.object;
  if (object && object->controller && !requestedAnimation.empty() && currentAnimation != requestedAnimation) {
    // A name the model lacks is logged and leaves the old animation playing;
    // it is not tried again until another name is requested.
    m.SetAnimationByName(requestedAnimation.c_str(), currentAnimation.empty() ? 0.0 : kModelCrossFade);
    if (a > 0) m.Update(a, nullptr);
    currentAnimation = requestedAnimation;
  }
  if (object) {
    object->event_callback = ignore_event;
    object->event_argument = this;
  }
  m.SetMatrix(ModelWorldMatrix(*this));
  if (object) {
    uint32_t argb = PackColor(color);
    object->ForEachMeshContainer(object->root, tint_mesh, &argb);
  }
  m.Update(step, nullptr);
}

}  // namespace ferrow
