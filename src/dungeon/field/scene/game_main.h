#pragma once
// The main object of a field scene: its process forwards the frame's update,
// draw and window messages to it. The mouse orbit of the scene camera keeps
// its drag here.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/field/objects/view_controls.h"

namespace ferrow {

class CGameMain {
 public:
  explicit CGameMain(std::string name_) : name(std::move(name_)) {}
  virtual ~CGameMain() = default;
  CGameMain(const CGameMain&) = delete;
  CGameMain& operator=(const CGameMain&) = delete;

  virtual void Begin() {}
  virtual void Update(double dt) = 0;
  virtual void Draw() = 0;
  // 1 leaves the message to others.
  virtual int32_t OnMessage(void* /*window*/, uint32_t /*message*/, uintptr_t /*wparam*/, intptr_t /*lparam*/)
  {
    return 1;
  }
  virtual void Prepare() {}
  virtual void OnActivate() {}
  virtual void OnProcessHook() {}

  std::string name;
  OrbitState orbit;
};

}  // namespace ferrow
