// The backlog and the message window's buttons: a frame of the backlog view
// whose page of four entries of three lines is drawn again, against one
// whose page stays (the difference, the redraw, targets under 4 ms), and
// the buttons' per-frame work of sliding, hit testing and input (target:
// under 0.1 ms).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "backends/d3d_app.h"
#include "backends/text_startup.h"
#include "foundation/resource_paths.h"
#include "script/message/backlog.h"
#include "script/message/backlog_view.h"
#include "script/message/backlog_view_draw.h"
#include "script/message/message_buttons.h"
#include "script/message/message_fonts.h"
#include "script/system_flags.h"
#include "support/offscreen_device.h"

namespace {

bool Ready()
{
  static const bool ready = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    init_path_tables(u"maker\\product");
    if (!create_offscreen_device()) return false;
    text_engine::Initialize();
    return true;
  }();
  return ready;
}

FontDesc Sans()
{
  FontDesc d{};
  d.font.lfHeight = 26;
  d.font.lfWeight = 400;
  const std::u16string_view face = u"DejaVu Sans";
  std::copy(face.begin(), face.end(), d.font.lfFaceName);
  return d;
}

// A frame of the open view, the page changed every frame or never: the
// difference is the page's redraw.
void BacklogFrame(benchmark::State& state, bool page_changes)
{
  if (!Ready()) {
    state.SkipWithError("no device");
    return;
  }
  MessageBacklog backlog;
  for (int i = 0; i < 5; ++i)
    backlog.RecordLog(
        u"The first line of the entry runs on with words,\n"
        u"the second one carries [FFFF8080]a colour[] and 12345,\n"
        u"and the third ends the entry.",
        u"Ria", u"ria_00", nullptr);
  StoreSystemFlagValue(AdvEffectEnable, 0);  // shown at once, no fade
  NullBacklogViewEnvironment environment;
  const service_slot<BacklogViewEnvironment> environment_slot(environment);
  BacklogView view(backlog, environment_slot);
  view.OpenBacklog(false);
  BacklogPainter painter;
  const MessageScreenMetrics m = ComputeMessageScreenMetrics(1280, 720);
  const std::vector<NameStyle> styles;
  painter.Draw(view, m, Sans(), styles, 0);  // the glyphs are cached from here on
  std::int64_t page = 0;
  for (auto _ : state) {
    if (page_changes) {
      view.ScrollBacklogTo(page);
      page = 1 - page;
    }
    painter.Draw(view, m, Sans(), styles, 0);
    glFinish();
  }
  painter.Release();
}

void BM_BacklogPageRedraw(benchmark::State& state) { BacklogFrame(state, true); }
BENCHMARK(BM_BacklogPageRedraw)->Unit(benchmark::kMicrosecond);

void BM_BacklogFrameSamePage(benchmark::State& state) { BacklogFrame(state, false); }
BENCHMARK(BM_BacklogFrameSamePage)->Unit(benchmark::kMicrosecond);

// A window that is ready, over a scenario with a backlog to open.
class ReadyWindow : public NullButtonEnvironment {
 public:
  bool window_ready() override { return true; }
  ButtonConditions conditions() override
  {
    ButtonConditions c;
    c.scenario_on_top = true;
    c.backlog_empty = false;
    return c;
  }
};

void BM_MessageButtonsFrame(benchmark::State& state)
{
  ReadyWindow environment;
  const service_slot<ButtonEnvironment> environment_slot(environment);
  MessageButtons buttons(environment_slot);
  ButtonScreen screen;
  screen.width = 1280;
  screen.height = 720;
  screen.y1 = 720;
  screen.split_line = 360;
  buttons.Make(nullptr, screen);
  for (int i = 0; i < kButtonCount; ++i) buttons.cached_rect(i) = RECT{100 + 60 * i, 650, 150 + 60 * i, 690};
  buttons.UpdateMessageButtons();
  ButtonInput input;
  input.page_wait = true;
  int frame = 0;
  for (auto _ : state) {
    const POINT mouse{100 + (frame++ % 480), 670};
    bool consumed = false, inside = true;
    buttons.UpdateButtonBar(mouse, 1.0 / 60, true);
    buttons.UpdateMessageButtons();
    buttons.HandleButtonInput(mouse, input, 1.0 / 60, consumed, inside);
    benchmark::DoNotOptimize(consumed);
  }
}
BENCHMARK(BM_MessageButtonsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
