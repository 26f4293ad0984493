/*
 * Passes a process's updates, draws and messages to the scene's main object, calling Prepare
 * before each, and does nothing once that object is gone. When the scene is the top process, the
 * screen below is drawn first and the scene over it.
 */
#include "dungeon/field/scene/game_proc.h"

#include <utility>
#include <vector>

#include "platform/window_messages.h"

namespace ferrow {

bool BringProcessToTop(const char* name) { return CProcess::BringToTop(CProcess::Find(name)) != nullptr; }

CGameProc::CGameProc(std::shared_ptr<CGameMain> main_, CGameProc** holder_)
    : CProcess(main_ ? main_->name.c_str() : ""), main(std::move(main_)), holder(holder_)
{
  BringProcessToTop("Script");
}

CGameProc::~CGameProc()
{
  // Cleared before main is destroyed, so nothing run by the scene's destructor can reach this
  // process through the holder.
  if (holder) *holder = nullptr;
  main.reset();
}

int32_t CGameProc::Update(double step)
{
  if (MainAlive()) {
    main->Prepare();
    main->Update(step);
  }
  return 1;
}

void CGameProc::Draw()
{
  if (MainAlive() && CProcess::Top() && CProcess::Top()->Name() == main->name) DrawProcessesBelow();
  if (MainAlive()) {
    main->Prepare();
    main->Draw();
  }
}

int32_t CGameProc::OnMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
  if (!MainAlive()) return 1;
  main->Prepare();
  // The low word is zero on deactivation; the high word only tells whether the window is
  // minimised.
  if (message == WM_ACTIVATE && (wparam & 0xFFFF) != 0) main->OnActivate();
  return main->OnMessage(window, message, wparam, lparam);
}

void CGameProc::Leave()
{
  if (MainAlive()) main->OnProcessHook();
}

void CGameProc::DrawProcessesBelow()
{
  CProcess* other = nullptr;
  CProcess* script = nullptr;
  // Iterates over a copy, so a change to the stack cannot invalidate the loop.
  for (CProcess* process : std::vector<CProcess*>(CProcess::Stack())) {
    if (!process || !process->visible || process == this || process->Name() == "SystemMenu") continue;
    if (other) {
      // With two candidates, the later one found is drawn first and the earlier over it. "Script"
      // is drawn only when there is no other.
      DrawHidden(process);
      DrawHidden(other);
      return;
    }
    if (process->Name() != "Script")
      other = process;
    else if (!script)
      script = process;
  }
  if (other)
    DrawHidden(other);
  else if (script)
    DrawHidden(script);
}

void CGameProc::DrawHidden(CProcess* other)
{
  const uint8_t was_visible = visible;
  visible = 0;
  other->Draw();
  if (was_visible) visible = 1;
}

}  // namespace ferrow
