#include "script/live2d/live2d_layer.h"

#include "backends/d3d_app.h"
#include "script/live2d/lapp_allocator.h"
#include "script/live2d/lapp_model.h"
#include "script/live2d/live2d_manager.h"

namespace {

bool& CallbackRegistered()
{
  static bool registered = false;
  return registered;
}

// Everything that lives on the device, for a reset or a restart.
void ReleaseDeviceObjects(LAppAllocator& allocator)
{
  allocator.view.ReleaseQuad();
  allocator.view.offscreen.DestroyOffscreenFrame();
  if (LAppLive2DManager* manager = LAppLive2DManager::Instance())
    for (LAppModel* model : manager->Models()) model->ReleaseDeviceObjects();
}

}  // namespace

void StartLive2D()
{
  CreateLive2DClock();
  LAppAllocator* allocator = LAppAllocator::Get();
  allocator->view.Initialize();
  LAppLive2DManager::Get();
  allocator->view.CreateQuad();
  if (!CallbackRegistered()) D3DApplication::AddDeviceCallback(Live2DDeviceCallback, nullptr);
  CallbackRegistered() = true;
}

void StopLive2D()
{
  if (LAppAllocator::Instance()) LAppAllocator::Instance()->view.ReleaseQuad();
  LAppLive2DManager::Destroy();
  if (CallbackRegistered()) D3DApplication::RemoveDeviceCallback(Live2DDeviceCallback, nullptr);
  CallbackRegistered() = false;
  LAppAllocator::Destroy();
  DestroyLive2DClock();
}

bool Live2DRunning() { return LAppAllocator::Instance() != nullptr; }

// The device callback stays registered: a reset before the quad is made
// again only makes it sooner.
void RestartLive2D()
{
  // A script may have slowed or sped the characters; the next scenario
  // starts at the normal pace with no time gathered towards an update.
  if (Live2DClock* clock = Live2DUpdateClock()) *clock = Live2DClock{};
  LAppAllocator* allocator = LAppAllocator::Instance();
  if (!allocator) return;
  allocator->view.rebuild = true;
  ReleaseDeviceObjects(*allocator);
  if (LAppLive2DManager* manager = LAppLive2DManager::Instance()) manager->ReleaseAllModels();
}

void Live2DDeviceCallback(int phase, int, void*)
{
  LAppAllocator* allocator = LAppAllocator::Instance();
  if (!allocator) return;
  if (phase == kBeforeReset) {
    ReleaseDeviceObjects(*allocator);
    allocator->textures.ReleaseAll();
    return;
  }
  // The back buffer may have changed size: the view, the quad and the mask
  // size are worked out again.
  allocator->view.Initialize();
  allocator->view.CreateQuad();
  if (LAppLive2DManager* manager = LAppLive2DManager::Instance())
    for (LAppModel* model : manager->Models()) model->CreateRenderer();
}
