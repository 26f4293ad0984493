#include "script/live2d/lapp_allocator.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "backends/d3d_app.h"
#include "script/live2d/lapp_model.h"
#include "script/live2d/live2d_manager.h"

namespace {

std::unique_ptr<LAppAllocator>& Singleton()
{
  static std::unique_ptr<LAppAllocator> allocator;
  return allocator;
}

std::unique_ptr<Live2DClock>& Clock()
{
  static std::unique_ptr<Live2DClock> clock;
  return clock;
}

void UnregisterCallback(Live2DView& view)
{
  if (!view.callback_registered) return;
  D3DApplication::RemoveDeviceCallback(Live2DDeviceCallback, nullptr);
  view.callback_registered = false;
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

LAppAllocator* LAppAllocator::Get()
{
  if (!Singleton()) Singleton().reset(new LAppAllocator);
  return Singleton().get();
}

LAppAllocator* LAppAllocator::Instance() { return Singleton().get(); }

void LAppAllocator::Destroy()
{
  LAppAllocator* allocator = Instance();
  if (!allocator) return;
  allocator->view.ReleaseQuad();
  LAppLive2DManager::Destroy();
  UnregisterCallback(allocator->view);
  allocator->view.offscreen.DestroyOffscreenFrame();
  allocator->textures.ReleaseAll();
  Singleton().reset();
}

void* LAppAllocator::Allocate(size_t size) { return std::malloc(size); }
void LAppAllocator::Deallocate(void* block) { std::free(block); }

void* LAppAllocator::AllocateAligned(size_t size, uint32_t alignment)
{
  if (alignment == 0 || (alignment & (alignment - 1)) != 0 || size > SIZE_MAX - alignment - sizeof(void*))
    return nullptr;
  unsigned char* block = static_cast<unsigned char*>(std::malloc(size + alignment + sizeof(void*)));
  if (!block) return nullptr;
  const uintptr_t first = reinterpret_cast<uintptr_t>(block) + sizeof(void*);
  const uintptr_t aligned = (first + alignment - 1) & ~uintptr_t(alignment - 1);
  unsigned char* result = block + (aligned - reinterpret_cast<uintptr_t>(block));
  std::memcpy(result - sizeof(void*), &block, sizeof(void*));
  return result;
}

void LAppAllocator::DeallocateAligned(void* aligned)
{
  if (!aligned) return;
  void* block = nullptr;
  std::memcpy(&block, static_cast<unsigned char*>(aligned) - sizeof(void*), sizeof(void*));
  std::free(block);
}

Live2DClock* Live2DUpdateClock() { return Clock().get(); }

void StartLive2D()
{
  Clock() = std::make_unique<Live2DClock>();
  LAppAllocator* allocator = LAppAllocator::Get();
  allocator->view.Initialize();
  LAppLive2DManager::Get();
  allocator->view.CreateQuad();
}

void StopLive2D()
{
  LAppAllocator::Destroy();
  Clock().reset();
}

bool Live2DRunning() { return LAppAllocator::Instance() != nullptr; }

void RestartLive2D()
{
  LAppAllocator* allocator = LAppAllocator::Instance();
  if (!allocator) return;
  allocator->view.rebuild = true;
  UnregisterCallback(allocator->view);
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
