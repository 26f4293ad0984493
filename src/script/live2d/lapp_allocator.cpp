/*
 * Owns the single allocator object, with the view and textures it carries, and a separate clock.
 * Get() creates the allocator on demand, while Instance() returns null before that and after
 * Destroy().
 */
#include "script/live2d/lapp_allocator.h"

#include <cstdlib>
#include <cstring>
#include <memory>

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
  // The view and textures are members, so their resources are released while the object still
  // exists.
  allocator->view.ReleaseQuad();
  allocator->view.offscreen.DestroyOffscreenFrame();
  allocator->textures.ReleaseAll();
  Singleton().reset();
}

void* LAppAllocator::Allocate(size_t size) { return std::malloc(size); }
void LAppAllocator::Deallocate(void* block) { std::free(block); }

void* LAppAllocator::AllocateAligned(size_t size, uint32_t alignment)
{
  // Rejects alignments that are not powers of two, which the mask below relies on, and sizes whose
  // padded total would overflow.
  if (alignment == 0 || (alignment & (alignment - 1)) != 0 || size > SIZE_MAX - alignment - sizeof(void*))
    return nullptr;
  unsigned char* block = static_cast<unsigned char*>(std::malloc(size + alignment + sizeof(void*)));
  if (!block) return nullptr;
  const uintptr_t first = reinterpret_cast<uintptr_t>(block) + sizeof(void*);
  // With 8-byte pointers and alignment 16, a block at 4096 gives first 4104 and aligned 4112.
  const uintptr_t aligned = (first + alignment - 1) & ~uintptr_t(alignment - 1);
  unsigned char* result = block + (aligned - reinterpret_cast<uintptr_t>(block));
  // The slot just before the result keeps malloc's pointer for DeallocateAligned(), so such blocks
  // must not go to Deallocate().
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

// Calling this again replaces the clock, so pointers obtained earlier become invalid.
void CreateLive2DClock() { Clock() = std::make_unique<Live2DClock>(); }
void DestroyLive2DClock() { Clock().reset(); }
