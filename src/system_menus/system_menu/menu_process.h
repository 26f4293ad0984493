#pragma once
// The "SystemMenu" process: it stands on the process stack while any page
// of the system menu exists, shows a blurred, darkened copy of the last
// frame behind the pages, freezes and dims what the scene below had on
// screen (pop-ups, balloons, sprites) and puts it back when it ends. Window
// messages and the frame's update go to the pages' hooks, newest first.
#include "shell/process.h"
#include "platform/win_types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class CMenu;
struct CBalloon;
class D3DPlane;
class ISprite;

namespace menu2 {
class CMenu2;
}

// The update pseudo-message: lparam is the address of the step (double).
inline constexpr UINT kMenuUpdateMessage = 1104;

using MessageHook = std::function<bool(void* window, UINT message, WPARAM wparam, LPARAM lparam)>;

class toplevel_t : public CProcess, public std::enable_shared_from_this<toplevel_t> {
 public:
  toplevel_t();
  ~toplevel_t() override;

  int32_t Update(double step) override;
  void Draw() override;
  int32_t OnMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

  // Visits the hooks, newest first; the first false ends the visit (the
  // process may be gone by then, so nothing of it is touched afterwards).
  bool DispatchMessageHooks(void* window, UINT message, WPARAM wparam, LPARAM lparam);

  // What was changed on a pop-up: its flags 0x0002 and 0x8000 (-1 set, 1
  // clear) and its items' colours.
  struct popup_record {
    bool restore = false;
    int display_only = 0;
    int suspended = 0;
    std::map<int, uint32_t> colours;
  };

  int hook_counter = 0;
  std::map<int, MessageHook> hooks;
  D3DPlane* background = nullptr;
  CMenu* saved_active_popup = nullptr;
  std::map<CMenu*, popup_record> popup_states;
  std::shared_ptr<menu2::CMenu2> placeholder;
  std::map<CBalloon*, bool> balloon_states;
  std::map<ISprite*, std::pair<bool, bool>> sprite_states;
  bool pending_refresh_notice = false;

 private:
  void freeze_scene();
  void restore_scene();
};

// The live process, or a new one on top of the process stack.
std::shared_ptr<toplevel_t> GetSystemMenuProcess();

// A registered hook; it keeps the process alive.
struct message_hook_handle {
  std::shared_ptr<toplevel_t> process;
  int key = 0;
};
// Throws std::bad_weak_ptr when the process is being destroyed. An empty
// function registers nothing (key 0).
std::unique_ptr<message_hook_handle> RegisterMessageHook(const std::weak_ptr<toplevel_t>& process, MessageHook hook);
void UnregisterMessageHook(std::unique_ptr<message_hook_handle> handle);

// Copies the back buffer at half size into a plane that covers the screen;
// null when that fails.
D3DPlane* CaptureMenuBackground();
// The blur offset of the background for a back buffer: (scale x 1.25) x
// 1.5, the scale the smaller of width / 1280 and height / 720.
float MenuBlurOffset(int32_t width, int32_t height);
