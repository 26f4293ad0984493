/*
 * Fills in the explanation and the two button texts of the dialog for a failed display switch,
 * looking each text up anew on every call.
 */
#include "shell/display_change_texts.h"

#include "shell/window_text.h"

display_change_texts display_change_dialog_texts(int which)
{
  display_change_texts texts;
  const std::u16string unsupported =
      window_text("display_change", "unsupported", u"お使いの環境では、この解像度に対応していない可能性があります。");
  // Zero gives three lines and any other value two: the hint concerns full-screen resolutions, so
  // it is left out for a window.
  if (which == 0)
    texts.lines = {
        window_text("display_change", "full_screen_failed", u"フルスクリーンモードへの切り替えに失敗しました。"),
        unsupported,
        window_text("display_change", "hint",
                    u"フルスクリーンでは「（フルスクリーン不可）」と表示されていない解像度をお試しください。")};
  else
    texts.lines = {window_text("display_change", "window_failed", u"ウィンドウモードへの切り替えに失敗しました。"),
                   unsupported};
  texts.resume = window_text("display_change", "resume", u"解像度を切り替えずに、ゲームを再開");
  texts.quit = window_text("display_change", "quit", u"ゲームを終了");
  return texts;
}
