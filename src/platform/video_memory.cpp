/*
 * Reports total and free memory in bytes for a kind of video memory. Adapter kinds ask the GL
 * driver first and fall back to main memory when it gives no answer; non-local memory goes
 * straight to main memory.
 */
#include "platform/video_memory.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/sysinfo.h>

namespace {

constexpr GLenum kDedicatedTotalKb = 0x9048;  // GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX
constexpr GLenum kDedicatedFreeKb = 0x9049;   // GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX

bool adapter_memory(std::uint64_t* total, std::uint64_t* available)
{
  // The GL queries need a context current on the calling thread.
  if (!SDL_GL_GetCurrentContext() || !epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) return false;
  GLint total_kb = 0, free_kb = 0;
  glGetIntegerv(kDedicatedTotalKb, &total_kb);
  glGetIntegerv(kDedicatedFreeKb, &free_kb);
  // The values start at 0, so a query that writes nothing counts as no answer.
  if (total_kb <= 0) return false;
  *total = std::uint64_t(total_kb) << 10;
  *available = std::uint64_t(free_kb > 0 ? free_kb : 0) << 10;
  return true;
}

bool main_memory(std::uint64_t* total, std::uint64_t* available)
{
  // The kernel counts in blocks of mem_unit bytes, hence the multiplication.
  struct sysinfo s {};
  if (sysinfo(&s) != 0) return false;
  *total = std::uint64_t(s.totalram) * s.mem_unit;
  *available = std::uint64_t(s.freeram) * s.mem_unit;
  return true;
}

}  // namespace

HRESULT GetAvailableVidMem(DWORD caps, std::uint64_t* total, std::uint64_t* available)
{
  if (!total || !available) return E_INVALIDARG;
  switch (caps) {
    case DDSCAPS_VIDEOMEMORY:
    case DDSCAPS_LOCALVIDMEM:
    case DDSCAPS_TEXTURE:
      if (adapter_memory(total, available)) return S_OK;
      break;
    case DDSCAPS_NONLOCALVIDMEM:
      break;
    // The value is compared as a whole, so a combination of flags is refused too.
    default:
      return E_INVALIDARG;
  }
  return main_memory(total, available) ? S_OK : E_FAIL;
}
