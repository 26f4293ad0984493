/*
 * Carries work from other threads to the main window as posted messages. A message box request
 * travels inside its message as a pointer, while text entry uses one shared slot under a mutex and
 * its message is only a wake-up. Dialog-box mode is a depth counter: just the outermost enter and
 * leave touch the pause flag, the repainting and the device.
 */
#include "shell/main_thread_requests.h"

#include "foundation/log.h"
#include "platform/hresult.h"
#include "platform/posted_messages.h"
#include "shell/dialog_repaint.h"
#include "shell/frame_control.h"
#include "shell/shell_services.h"

#include <mutex>

namespace {

std::mutex text_request_lock;
std::shared_ptr<INPUTTEXTINFO> current_text_request;

void log_dialog_box(bool enable, const char* level, HRESULT hr)
{
  debug_log("EnableDialogBox(%s): %s: %s", enable ? "true" : "false", level, HresultName(hr));
}

}  // namespace

void PostMainThreadRequest(UINT message, WPARAM wparam, LPARAM lparam) { post_window_message(message, wparam, lparam); }

void RequestMessageBox(std::unique_ptr<message_box_request> request)
{
  // Ownership leaves with the message: whoever handles it must take the pointer back and delete
  // it.
  PostMainThreadRequest(WM_MESSAGE_BOX_REQUEST, 0, reinterpret_cast<LPARAM>(request.release()));
}

std::shared_ptr<INPUTTEXTINFO> RequestTextInput(const std::u16string& prompt, const std::u16string& text)
{
  auto request = std::make_shared<INPUTTEXTINFO>();
  request->prompt = prompt;
  request->text = text;
  {
    std::lock_guard guard(text_request_lock);
    // A request still waiting is marked abandoned so that its holder can stop waiting; one already
    // taken keeps its state.
    if (current_text_request && current_text_request->state == 0) current_text_request->state = 4;
    current_text_request = request;
  }
  // Posted after the slot is filled. If two requests come before the main thread looks, the first
  // message takes the newer one and the second finds state 1 and gets null.
  PostMainThreadRequest(WM_TEXT_INPUT, 0, 0);
  return request;
}

HRESULT EnableDialogBox(bool enable)
{
  FrameControl& f = frame_control;
  if (enable) {
    if (dialog_box_depth++ > 0) {
      log_dialog_box(true, "warning", 1);
      return 1;
    }
    f.paused = 1;
  } else {
    // With two nested enters the first leave goes from 2 to 1 and returns here; the second goes
    // from 1 to 0 and ends the mode.
    if (dialog_box_depth-- != 1) {
      log_dialog_box(false, "warning", 1);
      return 1;
    }
    f.paused = 0;
  }
  f.dialog_box_mode = enable ? 1 : 0;
  if (enable)
    StartDialogRepaint();
  else
    StopDialogRepaint();
  HRESULT hr = S_OK;
  hr = shell_device()->set_dialog_box_mode(enable);
  if (FAILED(hr)) {
    log_dialog_box(enable, "error", hr);
  } else if (hr == 1) {
    log_dialog_box(enable, "warning", hr);
  }
  return hr;
}

std::shared_ptr<INPUTTEXTINFO> TakeTextInputRequest()
{
  std::lock_guard guard(text_request_lock);
  if (!current_text_request || current_text_request->state != 0) return nullptr;
  current_text_request->state = 1;
  return current_text_request;
}
