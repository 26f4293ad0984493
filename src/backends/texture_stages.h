#pragma once
// Texture-stage set-ups shared by the 2D and 3D drawing code.
#include <cstdint>

#include "platform/d3d9.h"

// Stage `stage` multiplies its texture with `with` (D3DTA_DIFFUSE,
// D3DTA_CURRENT, ...), in colour and in alpha alike.
void SetModulateStage(IDirect3DDevice9Ex* device, uint32_t stage, uint32_t with);

// SetModulateStage for the guard's lifetime: the six states it sets are read
// first and written back when the guard goes, so that a draw which needs the
// stage modulated leaves it as the next draw expects it.
class modulate_stage_guard_t {
 public:
  modulate_stage_guard_t(IDirect3DDevice9Ex* device, uint32_t stage, uint32_t with);
  ~modulate_stage_guard_t();
  modulate_stage_guard_t(const modulate_stage_guard_t&) = delete;
  modulate_stage_guard_t& operator=(const modulate_stage_guard_t&) = delete;

 private:
  IDirect3DDevice9Ex* device_;
  uint32_t stage_;
  uint32_t saved_[6] = {};
  bool read_ok_[6] = {};
};
