#pragma once
// The object that owns a field scene's maps and draws the whole scene: it
// loads a field map (after its environment text has filled the shared field
// settings), runs the frame's field and effect updates, and draws into a
// viewport with the settings' camera, projection, lights, ambient and fog,
// hooking every listed object and the effect layers into the renderer's
// passes. It can lay the previous frames, captured at 60 Hz, slightly
// enlarged and translucent over the new one.
#include <cstdint>
#include <memory>
#include <vector>

#include "dungeon/field/objects/object_loading.h"
#include "dungeon/field/objects/scene_object.h"
#include "platform/win_types.h"

class D3DTexture;

namespace ferrow {

class CFieldObj : public CObject {
 public:
  enum : uint8_t {
    kCaptured = 1,  // a frame was captured since the last draw
    // Draw steps to leave out: the previous state stays in force.
    kKeepView = 2,
    kKeepProjection = 4,
    kKeepLights = 8,
    kKeepAmbient = 16,
    kKeepSpecular = 32,
    kKeepFog = 64,
  };

  CFieldObj() { info = ObjectInfo::ForKind(ObjectInfo::field); }
  // Takes its pass hook out of the renderer when it is still installed.
  ~CFieldObj() override;

  void Release() override;
  // Replaces every map with this one and starts its first animation set.
  bool Load(const char16_t* path) override;
  void Update(double dt) override;
  // Whether the pass hook draws in this pass.
  virtual bool AcceptPass(int /*pass*/, uint32_t /*mask*/, CFieldMap* /*map*/) { return true; }
  // Null viewport: the whole back buffer; null target: the back buffer.
  virtual void DrawScene(const RECT* viewport, D3DTexture* target);

  // One more map placed by `world`, living until the next Load or Release.
  std::weak_ptr<CFieldMap> AddMap(const char16_t* path, const D3DXMATRIX* world);

  std::vector<FieldMapRef> maps;
  std::shared_ptr<D3DTexture> capture;
  uint8_t sceneFlags = 0;
  float afterimageZoom = 1.02f;
  float afterimageAlpha = 0.0f;
  float zoomCenterX = 0.5f;
  float zoomCenterY = 0.5f;
  float cameraShake = 0.0f;

 private:
  static int OnRenderPass(int32_t pass, uint32_t mask, CFieldMap* map, void* context);
  void DrawPass(int32_t pass);
  void CaptureAfterimage(double t);
  void DrawAfterimage();
};

// Resets the shared field settings and reads the environment text beside the
// model ("<model>_env.txt"); false (defaults kept) when it cannot be read.
bool LoadEnvironment(const char16_t* modelPath);
// "<folder>/<name>_env.txt" of a model path.
std::u16string EnvPathFor(const char16_t* modelPath);
// Seconds the afterimage capture has stepped; one capture per 1/60 s tick.
double& afterimage_clock();
// Where the afterimage of a w × h capture lands.
struct AfterimageRect {
  float left, top, right, bottom;
};
AfterimageRect AfterimageArea(float w, float h, float zoom, float centerX, float centerY);

}  // namespace ferrow
