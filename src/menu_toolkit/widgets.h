#pragma once
// The root list: every living widget, front first. It orders them by group
// (highest first, newest first within a group), tracks focus and the group
// that takes input, draws them back to front with stencil masking between
// groups, turns device input into menu events for the front group, shows
// one help balloon at a time and advances the advancable objects.
#include "menu_toolkit/balloon.h"
#include "menu_toolkit/base_container.h"
#include "menu_toolkit/widget.h"
#include "platform/win_types.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace menu2 {

struct SMenuInputState {
  std::deque<SInputEvent> queue;
  bool reset_pending = true;
  std::int32_t wheel = 0;
  // Per id: 0 held since a reset (ignored until released), 1 up, 2 down.
  std::int32_t button_state[25] = {};
  double next_repeat[25] = {};
  std::int32_t last_x = 0, last_y = 0;
  std::weak_ptr<CHasChangeMouseCursor> pointer_owner;
  bool pointer_over_widget = false;
  bool force_pointer_event = false;
  std::int32_t pointer_countdown = 0;
};

struct SBalloonStyle {
  std::int32_t font_kind;
  std::int32_t alignment;  // 1 and 2 pick the balloon's alignment flags
  bool plain;
};

struct SBalloonRequest {
  std::uint32_t id;
  std::function<CBalloon*(int x, int y)> create;
  float x, y;
  double delay;
};

class CWidgets : public CBaseContainer<CWidget> {
 public:
  CWidgets();
  ~CWidgets() override;

  void Validate() override;
  void OnOrdered() override { UpdateActive(); }
  void Sort();
  void UpdateActive();
  CWidget* Front();
  bool IsGroupTop(CWidget* widget);
  bool BringToFront(CWidget* widget);
  void PromoteFirstActive();
  void RaiseGroup(CWidget* widget);
  void NewTopGroup(CWidget* widget);
  // Brings the next (previous) active menu of the widget's group by id to
  // the front, wrapping around; the widget itself when it has no peer. Null
  // `widget` starts from the front widget.
  CWidget* FocusNext(CWidget* widget);
  CWidget* FocusPrevious(CWidget* widget);

  // The frame: Update before the processes, Draw after them, then
  // EndDrawFrame moves the draw frame number on.
  void Update(double seconds);
  void Draw();
  void EndDrawFrame();

  std::uint32_t RequestBalloon(const char16_t* text, float x, float y, SBalloonStyle style);
  void CloseBalloon();
  // An owner closes its own balloon, pending or shown.
  void CloseBalloon(std::uint32_t id);
  void ResetInput();
  void ClearPointerRequests();

  // Widgets join in their constructor and leave in their destructor.
  void Join(CWidget* widget);
  void Leave(CWidget* widget);

  std::uint32_t group_counter = 1;
  CWidget* focused = nullptr;
  std::uint32_t lowest_drawn_group = 0;
  SMenuInputState input;
  std::int32_t stencil_state = 0;  // 0 untested, -1 none usable, 1 usable
  std::int32_t stencil_maximum = 0;
  std::uint32_t draw_frame = 2;
  std::uint32_t previous_draw_frame = 1;
  std::unique_ptr<SBalloonRequest> balloon_request;
  std::unique_ptr<CBalloon, CBalloonDeleter> balloon;
  std::uint32_t balloon_id = 0;
  std::uint32_t balloon_revision = 0;

  // Where time and the pointer come from; tests step them.
  double (*clock)();
  // The pointer in back-buffer pixels; false while the main window is not
  // the active window.
  bool (*read_pointer)(POINT* out);
  // Moves the system pointer onto a back-buffer pixel.
  void (*warp_pointer)(POINT buffer_point);

 private:
  bool Drawable(CWidget* widget) const;
  int CountLayers();
  void ProbeStencil();
  void DrawPass();
  void DrawMasked(int layers);
  void DrawBalloon();
  void UpdateBalloon(double seconds);
  void UpdateInput();
  void PlacePointer();
  void QueuePresses(const bool pressed[25], std::uint32_t modifiers, std::int32_t x, std::int32_t y, bool long_cancel);
  void QueueWheel(std::uint32_t modifiers, std::int32_t x, std::int32_t y);
  bool UpdateLongCancel(CWidget::CLongCancel& object, const bool pressed[25], std::uint32_t modifiers, std::int32_t x,
                        std::int32_t y);
  void Dispatch(const SInputEvent& event, std::uint32_t group, std::shared_ptr<CHasChangeMouseCursor>& holder);
  void ClaimPointerShape(const std::shared_ptr<CHasChangeMouseCursor>& holder);
  void ReleasePointerShape();
  void MoveToFront(std::size_t index);
  CWidget* FocusStep(CWidget* widget, bool forward);
};

CWidgets& GetRootWidgets();

// The main window's pointer mapped into back-buffer pixels.
bool ReadMenuPointer(POINT* out);
// Puts the main window's pointer on a back-buffer pixel, through the
// letter-box the buffer is shown in.
void WarpMenuPointer(POINT buffer_point);

}  // namespace menu2
