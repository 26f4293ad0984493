/*
 * Carries a text request through its dialog and writes the outcome back into the request. The
 * dialog is passed in as a function, so the state changes and the length cut do not depend on a
 * real window.
 */
#include "shell/text_entry.h"

#include "foundation/product_info.h"
#include "platform/text_entry_dialog.h"
#include "shell/main_window.h"

#include <SDL.h>

int32_t text_entry_limit(int32_t maximum_length) { return maximum_length > 0 ? maximum_length : 0; }

void run_text_entry(INPUTTEXTINFO& request, const text_entry_dialog_t& dialog)
{
  EnableDialogBox(true);
  request.state = 2;
  request.accepted = 0;
  const int32_t limit = text_entry_limit(request.maximum_length);
  // The dialog edits a copy, so cancelling leaves the request's text unchanged.
  std::u16string text = request.text;
  if (dialog(request.prompt, text, limit)) {
    // The dialog counts characters; the request's maximum counts UTF-16
    // units, and a surrogate pair is never cut in half.
    if (limit > 0 && text.size() > static_cast<size_t>(limit)) {
      size_t keep = static_cast<size_t>(limit);
      // With a limit of 3, "ab" plus a surrogate pair is 4 units; unit 2 is the pair's first half,
      // so only "ab" is kept.
      if (text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF) --keep;
      text.resize(keep);
    }
    request.text = std::move(text);
    request.accepted = 1;
  }
  EnableDialogBox(false);
  request.state = 3;
}

bool main_window_text_entry(const std::u16string& prompt, std::u16string& text, int32_t limit)
{
  int x = 0, y = 0, width = 0, height = 0;
  if (SDL_Window* w = main_window::window_sdl()) {
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &width, &height);
  }
  return TextEntryDialog(GetProductTitle(), prompt, text, limit, x + width / 2, y + height / 2);
}
