#pragma once
// The top-level process of a field scene. It waits below the scenario
// process until it is brought up; on top it draws the screen below it first
// and its scene over it.
#include <memory>

#include "dungeon/field/scene/game_main.h"
#include "shell/process.h"

namespace ferrow {

class CGameProc : public CProcess {
 public:
  // Named after the main object; pushed, then the scenario process "Script"
  // is put back on top. The holder is cleared when the process goes.
  CGameProc(std::shared_ptr<CGameMain> main, CGameProc** holder);
  ~CGameProc() override;

  int32_t Update(double step) override;
  void Draw() override;
  int32_t OnMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void Leave() override;

  bool MainAlive() const { return main != nullptr; }

  std::shared_ptr<CGameMain> main;
  CGameProc** holder;

 private:
  void DrawProcessesBelow();
  // Draws another process while this one is hidden, so that a scenario
  // screen that draws the first visible process below it does not draw us.
  void DrawHidden(CProcess* other);
};

// Moves the topmost process of that name to the top; false when there is none.
bool BringProcessToTop(const char* name);

}  // namespace ferrow
