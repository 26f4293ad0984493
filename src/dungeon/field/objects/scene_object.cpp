/*
 * Supplies the base behaviour of scene objects, the process-wide list that owns and finds them,
 * and the angle and colour arithmetic they share. Component setters and yaw helpers funnel into
 * the virtual vector setters, so an override there takes effect for them too.
 */
#include "dungeon/field/objects/scene_object.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "foundation/log.h"

namespace ferrow {

ObjectInfo ObjectInfo::ForKind(int32_t kind)
{
  ObjectInfo info;
  info.kind = kind;
  return info;
}

bool CObject::Load(const char16_t* /*path*/)
{
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  debug_log("%s Loading.", status == 0 && name ? name : typeid(*this).name());
  // The demangled name is allocated with malloc and belongs to the caller; freeing null after a
  // failure is harmless.
  std::free(name);
  return true;
}

D3DXVECTOR3 CObject::GetExtent() { return {info.size * info.radius, info.size * info.height + info.lift, 0.0f}; }

void CObject::SetPosition(float x, float y, float z) { SetPosition(D3DXVECTOR3(x, y, z)); }
void CObject::SetOffset(float x, float y, float z) { SetOffset(D3DXVECTOR3(x, y, z)); }
void CObject::SetScale(float x, float y, float z) { SetScale(D3DXVECTOR3(x, y, z)); }
void CObject::SetAngles(float x, float y, float z) { SetAngles(D3DXVECTOR3(x, y, z)); }
void CObject::SetRotation(float yaw, float pitch, float roll) { SetAngles(D3DXVECTOR3(pitch, yaw, roll)); }

void CObject::SetYaw(float yaw)
{
  const D3DXVECTOR3 old = GetAngles();
  SetRotation(yaw, old.x, old.z);
}

void CObject::SetDirection(int index)
{
  // The second modulo brings negative indices into range: -1 becomes 7, and 9 becomes 1.
  const int k = ((index % 8) + 8) % 8;
  SetYaw(float(k * M_PI / 4.0));
}

float CObject::GetYaw() { return GetAngles().y; }

int CObject::GetDirection() { return DirectionFromYaw(GetYaw()); }

std::vector<std::shared_ptr<CObject>>& scene_objects()
{
  static std::vector<std::shared_ptr<CObject>> list;
  return list;
}

std::shared_ptr<CObject> FindObjectById(int id)
{
  for (const std::shared_ptr<CObject>& object : scene_objects())
    if (object && object->id == id) return object;
  return {};
}

std::shared_ptr<CObject> FindObject(const CObject* object)
{
  for (const std::shared_ptr<CObject>& listed : scene_objects())
    if (listed.get() == object) return listed;
  return {};
}

float WrapAngle(float x, float period)
{
  // With period 360, -30 gains one period and gives 330; -400 gains two and gives 320. Exactly
  // -360 becomes 360, which the remainder turns into 0.
  if (x < 0) x += float((1.0 - std::trunc(double(x) / double(period))) * double(period));
  return float(std::fmod(double(x), double(period)));
}

int DirectionFromYaw(float yaw)
{
  double d = double(yaw * kDegreesPerRadian);
  if (d < 0) d += (1.0 - std::trunc(d / 360.0)) * 360.0;
  d = std::fmod(d, 360.0);
  // Adding half a sector centres each one: 22.5 degrees gives 1, and 337.5 gives 8, which the
  // modulo folds back to 0.
  return int(std::trunc((d + 22.5) / 45.0)) % 8;
}

uint32_t PackColor(const float4& color)
{
  // NaN falls to 0 with the negative values.
  const auto byte = [](float c) -> uint32_t { return c >= 1.0f ? 255u : c > 0.0f ? uint32_t(c * 255.0f + 0.5f) : 0u; };
  // Red 1, green 0.5, blue 0 and alpha 1 pack to 0xFFFF8000.
  return byte(color.a) << 24 | byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b);
}

}  // namespace ferrow
