// The message window: a three-line page laid out and drawn into the message
// texture with a warm glyph cache, and a frame drawing both windows (target:
// each under 1 ms).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/text_startup.h"
#include "foundation/resource_paths.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_layers.h"
#include "script/message/message_page.h"
#include "script/message/message_text.h"
#include "script/message/message_window_draw.h"
#include "script/system_flags.h"
#include "shell/settings.h"
#include "support/offscreen_device.h"

namespace {

// Both benchmarks put this text into the message texture through WritePage. Ready makes the set-up
// once, the device before the text engine and then the window slots, and remembers the result, so
// after a failure each later call skips as well. One benchmark times the writing of the page; the
// other writes a page for each window beforehand and times the drawing of the windows alone.
const std::u16string kPage =
    u"The first line of the page runs on with words of {every/all} kind,\n"
    u"the second one carries [FFFF8080]a colour[] and some numbers 12345,\n"
    u"and the third ends the page with a full stop.";

bool Ready()
{
  static const bool ready = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    init_path_tables(u"maker\\product");
    if (!create_offscreen_device()) return false;
    text_engine::Initialize();
    settings::TextSpeed = 12;
    for (int i = 0; i < kMessageWindowCount; ++i) {
      ResetMessageWindowSlot(MessageWindowSlot(i));
      // The name is set after the slot's reset, so the reset cannot overwrite it.
      MessageWindowSlot(i).frame_name = u"*";
    }
    return true;
  }();
  return ready;
}

void WritePage()
{
  // Set anew before each write, so that a count left by the previous page does not carry over into
  // this one.
  CurrentMessageLayerSet().page_lines = -1;
  bool page = true;
  BeginMessageTexture();
  WriteMessageText(kPage, page, nullptr);
  D3D_SetRenderTarget(nullptr);
}

void BM_MessagePage(benchmark::State& state)
{
  if (!Ready()) {
    state.SkipWithError("no device");
    return;
  }
  WritePage();  // the glyphs are cached from here on
  for (auto _ : state) {
    WritePage();
    glFinish();
  }
}
BENCHMARK(BM_MessagePage)->Unit(benchmark::kMicrosecond);

void BM_BothWindowsFrame(benchmark::State& state)
{
  if (!Ready()) {
    state.SkipWithError("no device");
    return;
  }
  StoreSystemFlagValue(MultiMsg, 1);
  // Both pages are written before timing. Window 0 comes last, which leaves MsgUpper at 0 for the
  // timed frames and afterwards.
  for (const int window : {1, 0}) {
    StoreSystemFlagValue(MsgUpper, window);
    WritePage();
    ShowMessageLayersNow();
  }
  for (auto _ : state) {
    DrawMessageWindows();
    glFinish();
  }
  // The flag outlives this function, so it is put to 0 lest two-window mode carry over into a
  // benchmark run later in the process.
  StoreSystemFlagValue(MultiMsg, 0);
}
BENCHMARK(BM_BothWindowsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
