// The scenario process's draw and its window-message hook.
#include <cmath>
#include <cstdlib>

#include "backends/d3d_app.h"
#include "platform/input/virtual_keys.h"
#include "platform/posted_messages.h"
#include "platform/window_messages.h"
#include "script/scene/links.h"
#include "script/scene/operation_guides.h"
#include "script/scenario_process.h"
#include "script/scene/scene_draw.h"
#include "script/scene/scene_layers.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/script_services.h"
#include "script/system_flags.h"
#include "shell/cursor_shape.h"

namespace {

constexpr int32_t kWheelNotch = 120;

// A live capture takes the drawn screen into its layer once a period; it
// ends when the layer is gone.
void RefreshLiveCapture()
{
  ScenarioSceneState& state = SceneState();
  if (state.live_capture_period <= 0) return;
  CLayer* layer = FindLayer(state.live_capture_layer);
  if (!layer) {
    state.live_capture_period = 0;
    return;
  }
  if (state.live_capture_elapsed < state.live_capture_period) return;
  // Takes off whole periods and keeps the remainder: with a period of 0.5 and 1.25 elapsed, 1.0
  // comes off and 0.25 stays, so a long frame causes one capture, not a burst.
  state.live_capture_elapsed -=
      std::floor(state.live_capture_elapsed / state.live_capture_period) * state.live_capture_period;
  RefreshCaptureLayer(*layer);
}

// The links answer the player while they are shown and the backlog view
// is closed.
bool LinksAnswer() { return GetLinkState().shown && !scenario_backlog()->view_open(); }

}  // namespace

void DrawScenario()
{
  if (!d3d_device()) return;
  D3D_SetRenderTarget(nullptr);
  DrawScene(1.0f);
  // Comes after the scene and before the windows, so this frame's message window and backlog are
  // not yet on the screen it captures.
  RefreshLiveCapture();
  scenario_message_window()->draw();
  scenario_backlog()->draw();
  tick_operation_guides();
}

int32_t OnScenarioMessage(uint32_t message, uintptr_t wparam, intptr_t lparam)
{
  // Kept between messages, so a wheel that reports fractions of a notch still adds up to whole
  // ones.
  static int32_t wheel_sum = 0;
  switch (message) {
    case WM_MOUSEMOVE:
      SetCursorShape(1);
      if (LinksAnswer()) OnLinkMessage(message, wparam, lparam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // DisableInput stops the button presses here, while mouse moves still reach the links.
      if (!GetSystemFlag(DisableInput) && LinksAnswer()) OnLinkMessage(message, wparam, lparam);
      return 0;
    case WM_MOUSEWHEEL:
      // The high word is signed: 0xFF88 counts as -120.
      wheel_sum += int16_t(uint16_t(wparam >> 16));
      if (wheel_sum <= -kWheelNotch) {
        post_window_message(WM_KEYDOWN, vk::DOWN, 0);
        // The part beyond the notch carries over with its sign: -150 posts one DOWN and leaves
        // -30. A message worth several notches still posts a single key.
        wheel_sum = -(std::abs(wheel_sum) % kWheelNotch);
      } else if (wheel_sum >= kWheelNotch) {
        post_window_message(WM_KEYDOWN, vk::UP, 0);
        wheel_sum %= kWheelNotch;
      }
      return 0;
    case WM_KEYDOWN:
      // Disabled input consumes the key; otherwise it passes on unless the links take it.
      if (GetSystemFlag(DisableInput)) return 0;
      return LinksAnswer() && OnLinkMessage(message, wparam, lparam) ? 0 : 1;
    default:
      return 1;
  }
}
