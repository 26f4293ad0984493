#pragma once
// What the characters share, in one object made at start-up: the memory
// handed to the model core, the view, the texture manager, the device
// callback and the update clock.
#include <cstddef>
#include <cstdint>

#include "script/live2d/lapp_texture_manager.h"
#include "script/live2d/live2d_view.h"

class LAppAllocator {
 public:
  static LAppAllocator* Get();       // made on first use
  static LAppAllocator* Instance();  // null until made
  static void Destroy();

  void* Allocate(size_t size);
  void Deallocate(void* block);
  // The first address from block + one pointer that is a multiple of the
  // alignment (a power of two); the block's address sits in the pointer
  // before it.
  void* AllocateAligned(size_t size, uint32_t alignment);
  void DeallocateAligned(void* aligned);

  Live2DView view;
  LAppTextureManager textures;

 private:
  LAppAllocator() = default;
};

// The update clock: scaled time accumulated towards the next model update.
struct Live2DClock {
  double accumulated = 0;
  double speed = 1;
};
// Null while the characters' layer is not running.
Live2DClock* Live2DUpdateClock();

// Makes the update clock (start-up) or drops it (exit).
void CreateLive2DClock();
void DestroyLive2DClock();
