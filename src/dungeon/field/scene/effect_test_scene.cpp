/*
 * Sets up a field with one actor and a camera and takes input for them while it is the top
 * process. Create loads the pieces and runs Update for one second of scene time without input.
 * From then on Update takes input, updates the objects, lets the camera follow and drops expired
 * objects, in that order. The scene list, the tracks and the camera settings are shared across the
 * process.
 */
#include "dungeon/field/scene/effect_test_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/field_setting.h"
#include "backends/input/di_application.h"
#include "dungeon/field/objects/field_object.h"
#include "dungeon/field/objects/object_factory.h"
#include "dungeon/field/objects/tween_tracks.h"
#include "dungeon/field/shared_field_settings.h"
#include "dungeon/field/walk/walk_area.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "platform/input/virtual_keys.h"
#include "platform/window_messages.h"
#include "script/script_services.h"
#include "shell/cursor_shape.h"
#include "shell/process.h"

namespace ferrow {

namespace {

constexpr int kSpritePathKind = 5;
constexpr int kMeshPathKind = 20;
constexpr double kPreRollStep = 1.0 / 30.0;
constexpr int kPreRollSteps = 30;
constexpr double kLongestStep = 1.0 / 12.0;
constexpr double kFastForward = 4.0;
// The camera looks at this height above the actor's feet.
constexpr float kLookAtHeight = 8.0f / 3.0f;
constexpr int kPadFastButton = 2;

std::u16string MeshPath(const std::u16string& name)
{
  return make_resource_path(resource_path_kinds, kMeshPathKind, name.c_str());
}

bool FastForwardHeld()
{
  if (!g_input) return false;
  const DIApplication& in = *g_input;
  return (in.keys[vk::LCONTROL] & 0x80) || (in.keys[vk::RCONTROL] & 0x80) ||
         (in.pad.js.rgbButtons[kPadFastButton] & 0x80);
}

}  // namespace

CEffTest::~CEffTest()
{
  // These lists are emptied whole, not just of the entries this scene made.
  scene_objects().clear();
  tween_tracks().clear();
  scenario_effects()->clear();
  if (collision) Collision_Release(collision);
}

bool CEffTest::Create(const char16_t* fieldName, const char16_t* actorName)
{
  const std::u16string fieldText = fieldName ? fieldName : u"";
  auto fieldObject = std::make_shared<CFieldObj>();
  const std::u16string fieldPath = MeshPath(fieldText);
  LoadEnvironment(fieldPath.c_str());
  // Only a loaded field enters the scene list. `field` does not keep it alive, so after a failed
  // load the object is gone once Create returns, and AddObject then gives false.
  if (fieldObject->Load(fieldPath.c_str())) scene_objects().push_back(fieldObject);
  fieldObject->id = kFieldId;

  Collision* loaded = nullptr;
  // `collision` is set only on success; without it no walker is placed and the actor starts at the
  // origin.
  if (SUCCEEDED(Collision_Load(&loaded, MeshPath(fieldText + u"wayB").c_str()))) collision = loaded;
  if (collision) {
    walker = Collision_InitWalker(0.1f, 4.0f, D3DXVECTOR3(0, 0, 0));
    Collision_Place(collision, &walker, D3DXVECTOR3(0, 0, 0));
  }
  field = fieldObject;

  const std::u16string actorText = actorName ? actorName : u"";
  const std::u16string spritePath = make_resource_path(resource_path_kinds, kSpritePathKind, actorText.c_str());
  const bool isSprite = file_exists(spritePath.c_str());
  const std::shared_ptr<CObject> actorObject =
      CreateObject(isSprite ? ObjectInfo::sprite : ObjectInfo::model, actorText.c_str());
  actor = actorObject;
  if (actorObject) {
    actorObject->id = kActorId;
    // With 4 directions ImageForDirection picks image 1 or 3, mirrored on one side, so "STAND_%d"
    // resolves to STAND_1 or STAND_3.
    actorObject->info.directions = isSprite ? 4 : 0;
    actorObject->info.radius = isSprite ? 2.0f : 1.0f;
    actorObject->info.height = 8.0f;
    actorObject->SetPosition(collision ? walker.position : D3DXVECTOR3(0, 0, 0));
    actorObject->SetScale(1.0f, 1.0f, 1.0f);
    actorObject->SetDirection(4);
    PlayStanding(*actorObject);
  }

  const std::shared_ptr<CCameraObj> cameraObject = CreateCamera();
  camera = cameraObject;
  if (cameraObject) {
    cameraObject->id = kCameraId;
    cameraObject->SetFocusId(kActorId);
  }

  // While `live` is false, Update reads no input and leaves animLock alone. Thirty steps of 1/30
  // make one second, so animations are already under way when Create returns.
  live = false;
  for (int i = 0; i < kPreRollSteps; ++i) Update(kPreRollStep);
  live = true;

  if (actorObject && fieldObject) return true;
  debug_log("error: is not 3d-data. %p %p", static_cast<void*>(actorObject.get()),
            static_cast<void*>(fieldObject.get()));
  return false;
}

bool CEffTest::AddObject(const char16_t* name, float x, float y, float z, float scaleX, float scaleY, float scaleZ,
                         float pitch, float yaw, float roll)
{
  const std::shared_ptr<CObject> fieldObject = field.lock();
  if (!fieldObject) return false;
  // Roll about z, then pitch about x, then yaw about y, as a yaw-pitch-roll
  // rotation turns a model.
  D3DXMATRIX scaling, rollTurn, pitchTurn, yawTurn, translation;
  D3DXMatrixScaling(&scaling, scaleX, scaleY, scaleZ);
  D3DXMatrixRotationZ(&rollTurn, roll);
  D3DXMatrixRotationX(&pitchTurn, pitch);
  D3DXMatrixRotationY(&yawTurn, yaw);
  D3DXMatrixTranslation(&translation, x, y, z);
  // D3DX matrices apply from left to right, so scaling comes first and translation last; with
  // translation earlier, the position would be turned or scaled too.
  const D3DXMATRIX world = scaling * rollTurn * pitchTurn * yawTurn * translation;
  const std::u16string path = MeshPath(name ? name : u"");
  return !static_cast<CFieldObj&>(*fieldObject).AddMap(path.c_str(), &world).expired();
}

bool CEffTest::OnTop() const
{
  const CProcess* top = CProcess::Top();
  return top && top->Name() == name;
}

void CEffTest::PlayStanding(CObject& actorObject)
{
  actorObject.PlayAnimation(actorObject.info.kind == ObjectInfo::sprite ? "STAND_%d" : "STAND", true, 0.0);
}

void CEffTest::Update(double dt)
{
  // Kept from before the step, because input or an object's update can bring another process to
  // the top; the test below then catches the step in which that happens.
  const bool wasOnTop = OnTop();
  const std::shared_ptr<CObject> actorObject = actor.lock();
  // The limit applies after the fast-forward factor: a dt of 1/60 becomes 1/15, but 1/30 is held
  // at 1/12 instead of growing to 4/30.
  const double step = std::min(live && FastForwardHeld() ? dt * kFastForward : dt, kLongestStep);
  if (wasOnTop && live) InputStep(step, actorObject);

  // Walks a copy, so an update may add or remove objects without breaking the loop, and each
  // object stays alive until the loop ends. An object added meanwhile gets its first update from
  // this loop in the next step.
  for (const std::shared_ptr<CObject>& object : std::vector<std::shared_ptr<CObject>>(scene_objects())) {
    if (object->info.kind == ObjectInfo::camera) continue;
    object->Update(object == actorObject ? step * speed : step);
  }
  FollowActor(actorObject);
  if (live && animLock > 0.0) animLock = std::max(0.0, animLock - step);
  if (wasOnTop && !OnTop()) {
    pressPoint = {-1, -1};
    waitRelease = true;
  }
  // Comes last, so an object that a track key marks as expired in this step also leaves the list
  // in this step.
  std::erase_if(scene_objects(), [](const std::shared_ptr<CObject>& o) { return (o->flags & CObject::kExpired) != 0; });
}

void CEffTest::FollowActor(const std::shared_ptr<CObject>& actorObject)
{
  const std::shared_ptr<CCameraObj> cameraObject = camera.lock();
  std::shared_ptr<CObject> focus = actorObject;
  if (cameraObject) {
    const int focusId = cameraObject->GetFocusId();
    focus = focusId != 0 ? FindObjectById(focusId) : nullptr;
  }
  // With the focus on another object, or on none while the actor exists, the shared look-at point
  // stays as it is. With neither focus nor actor, the camera's own target is used.
  if (focus != actorObject) return;
  SFieldCamera& scene = shared_field_settings().camera;
  D3DXVECTOR3 at;
  if (actorObject) {
    at = actorObject->GetPosition();
    at.y += kLookAtHeight;
  } else if (cameraObject) {
    at = cameraObject->GetTarget();
  } else {
    return;
  }
  scene.at_x = at.x;
  scene.at_y = at.y;
  scene.at_z = at.z;
  if (cameraObject) cameraObject->LoadSceneCamera();
}

void CEffTest::Draw()
{
  D3D_SetRenderTarget(nullptr);
  // Clears to opaque black and the farthest depth, so the picture stays black when the field is
  // gone.
  if (g_d3d_app && g_d3d_app->device)
    g_d3d_app->device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  if (const std::shared_ptr<CObject> fieldObject = field.lock())
    static_cast<CFieldObj&>(*fieldObject).DrawScene(nullptr, nullptr);
}

int32_t CEffTest::OnMessage(void*, uint32_t message, uintptr_t, intptr_t)
{
  // Replaces only shape 0, so another shape already set stays.
  if (message == WM_MOUSEMOVE && OnTop() && CurrentCursorShape() == 0) SetCursorShape(1);
  return 1;
}

}  // namespace ferrow
