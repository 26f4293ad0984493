#pragma once
// The objects a 3D field scene is made of: the shared base of sprites,
// models, the field object and the camera, with their placement values, time
// scale and flags, and the one scene object list through which they are
// found and drawn. Objects are always owned through shared pointers; the list
// holds one of them. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3dx9_math.h"

namespace ferrow {

// Red, green, blue, alpha; the camera keeps its smoothing rates here.
struct float4 {
  float r, g, b, a;
};

// What an object is: its kind and the measures that size and lift it.
struct ObjectInfo {
  enum : int32_t { plain = 0, sprite = 2, model = 3, field = 5, camera = 6 };

  int32_t leading[2] = {0, 0};
  int32_t kind = plain;
  char16_t name[64] = {};
  char tag[32] = {};
  // A sprite's view directions: 1, 2, 4, 8 with mirrored images, the negative
  // counts without; anything else shows one image.
  int32_t directions = 0;
  float size = 1.0f;
  float radius = 0.0f;
  float floor = 0.0f;
  float lift = 0.0f;
  float height = 0.0f;

  static ObjectInfo ForKind(int32_t kind);
};

class CObject : public std::enable_shared_from_this<CObject> {
 public:
  enum : uint8_t { kUpdates = 1, kDraws = 2, kExpired = 4 };

  CObject() = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
  virtual ~CObject() = default;

  virtual void Release() {}
  virtual bool Load(const char16_t* path);
  // (size × radius, size × height + lift, 0).
  virtual D3DXVECTOR3 GetExtent();
  // The component forms go through the vector forms, so that a kind that
  // overrides the vector form changes both.
  virtual void SetPosition(float x, float y, float z);
  virtual void SetPosition(const D3DXVECTOR3& v) { position = v; }
  virtual void SetOffset(float x, float y, float z);
  virtual void SetOffset(const D3DXVECTOR3& v) { offset = v; }
  virtual void SetScale(float x, float y, float z);
  virtual void SetScale(const D3DXVECTOR3& v) { scale = v; }
  // Pitch about x, yaw about y, roll about z.
  virtual void SetAngles(float x, float y, float z);
  virtual void SetPivot(const D3DXVECTOR3& v) { pivot = v; }
  virtual void SetRotation(float yaw, float pitch, float roll);
  virtual void SetAngles(const D3DXVECTOR3& v) { angles = v; }
  virtual void SetColor(float r, float g, float b, float a) { color = {r, g, b, a}; }
  virtual void SetColor(const float4& c) { color = c; }
  virtual D3DXVECTOR3 GetPosition() { return position; }
  virtual D3DXVECTOR3 GetOffset() { return offset; }
  virtual D3DXVECTOR3 GetScale() { return scale; }
  virtual D3DXVECTOR3 GetPivot() { return pivot; }
  virtual D3DXVECTOR3 GetAngles() { return angles; }
  virtual float4 GetColor() { return color; }
  virtual void SetYaw(float yaw);
  // Index k faces k × π/4; the index is reduced into 0..7 first.
  virtual void SetDirection(int index);
  virtual float GetYaw();
  virtual int GetDirection();
  virtual void ClearAnimation() {}
  virtual void PlayAnimation(const char* /*name*/, bool /*loop*/, double /*start*/) {}
  virtual double GetAnimationLength(const char* /*name*/) { return 0.0; }
  virtual bool HasAnimation(const char* /*name*/) { return false; }
  virtual void SetTimeScale(double scale) { timeScale = scale; }
  virtual double GetTimeScale() { return timeScale; }
  // Runs the object's tween track with the scaled step while it updates and
  // the step is positive.
  virtual void Update(double dt);
  virtual void Draw(int /*pass*/, int /*layer*/) {}
  // No shadow texture is ever made, so there is no shadow to draw.
  virtual void DrawShadow() {}
  virtual void SaveCamera() {}
  virtual void RestoreCamera() {}

  ObjectInfo info;
  int32_t id = 0;
  // Element 0 is a camera's focus id; tween keys may set any element.
  std::vector<int32_t> values;
  uint8_t flags = kUpdates | kDraws;
  D3DXVECTOR3 position;
  D3DXVECTOR3 offset;
  D3DXVECTOR3 scale{1.0f, 1.0f, 1.0f};
  D3DXVECTOR3 pivot;
  D3DXVECTOR3 angles;
  float4 color{1.0f, 1.0f, 1.0f, 1.0f};
  double timeScale = 1.0;

 protected:
  // The track step every kind's update begins with: t = time scale × dt,
  // run when positive and the object is listed.
  void RunOwnTrack(double t);
};

// The scene object list, in the order objects were listed.
std::vector<std::shared_ptr<CObject>>& scene_objects();
// The first listed object with that id, else empty.
std::shared_ptr<CObject> FindObjectById(int id);
// The list entry holding exactly that object, else empty.
std::shared_ptr<CObject> FindObject(const CObject* object);

// x brought into [0, period): negative values are first raised by whole
// periods, then the remainder is taken in double precision.
float WrapAngle(float x, float period);
// The 8-way direction whose 45-degree sector, centred on index × 45
// degrees, holds the yaw; a lower border belongs to its sector.
int DirectionFromYaw(float yaw);
// A colour as 32-bit ARGB: each channel 255 from 1 up, 0 from 0 down, else
// rounded from channel × 255.
uint32_t PackColor(const float4& color);

constexpr float kTwoPi = 6.2831855f;
constexpr float kDegreesPerRadian = 57.2957764f;

}  // namespace ferrow
