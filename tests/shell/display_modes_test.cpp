/*
 * Tests the order of display modes, the presentation parameters made from the settings, and the
 * texts of resolution entries. BuildPresentParameters reads the global settings and fills the
 * global present_parameters, so a changed setting shows only after another call.
 */
#include "shell/display_modes.h"

#include "platform/d3d9.h"
#include "shell/local_text.h"
#include "shell/settings.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>
#include <algorithm>

TEST(DisplayModes, OrderedByDepthFitSizeRateAndAdapter)
{
  std::vector<display_mode_t> modes = {
      {1920, 1080, 60, D3DFMT_X8R8G8B8, 0}, {1280, 1024, 60, D3DFMT_X8R8G8B8, 0}, {1280, 720, 60, D3DFMT_X8R8G8B8, 1},
      {1280, 720, 60, D3DFMT_X8R8G8B8, 0},  {1280, 720, 50, D3DFMT_X8R8G8B8, 0},  {1920, 1080, 60, D3DFMT_R5G6B5, 0},
      {1366, 768, 60, D3DFMT_X8R8G8B8, 0},
  };
  std::sort(modes.begin(), modes.end(), CompareDisplayModes);
  // After the 16-bit mode, the three 1280x720 modes come as 50 Hz, 60 Hz on adapter 0 and 60 Hz on
  // adapter 1. 1280x1024 stands ahead of 1366x768 although it has more pixels.
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {{1920, 1080}, {1280, 720}, {1280, 720}, {1280, 720},
                                                               {1280, 1024}, {1366, 768}, {1920, 1080}};
  for (size_t i = 0; i < modes.size(); ++i) {
    EXPECT_EQ(std::make_pair(modes[i].width, modes[i].height), expected[i]) << i;
  }
  EXPECT_EQ(modes[0].format, D3DFMT_R5G6B5) << "16-bit modes come first";
  EXPECT_EQ(modes[1].refresh_rate, 50u);
  EXPECT_EQ(modes[3].adapter, 1) << "then the adapter number";
}

TEST(DisplayModes, PresentParametersAndDepthFallback)
{
  IDirect3D9Ex* d3d = nullptr;
  ASSERT_EQ(Direct3DCreate9Ex(D3D_SDK_VERSION, &d3d), S_OK);
  const display_checks_t checks{d3d, 3, true};
  const scoped_settings kept;
  struct row {
    int32_t stored;
    D3DFORMAT expected;
  };
  // Neither 0 nor the colour format X8R8G8B8 is a depth format, so both fall back to D24S8, while
  // D16 is kept.
  const row rows[] = {{0, D3DFMT_D24S8}, {D3DFMT_X8R8G8B8, D3DFMT_D24S8}, {D3DFMT_D16, D3DFMT_D16}};
  for (const row& r : rows) {
    settings::DepthFormat = r.stored;
    BuildPresentParameters(checks);
    EXPECT_EQ(present_parameters.AutoDepthStencilFormat, r.expected) << r.stored;
  }
  settings::DepthFormat = 0;
  settings::Vsync = 0;
  settings::Fullscreen = 1;
  settings::RefreshRate = 75;
  BuildPresentParameters(checks);
  EXPECT_FALSE(present_parameters.Windowed);
  EXPECT_EQ(present_parameters.FullScreen_RefreshRateInHz, 75u);
  EXPECT_EQ(present_parameters.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
  settings::Fullscreen = 0;
  // The last field, false, outweighs the setting: Fullscreen is 0, yet the parameters are not
  // windowed.
  BuildPresentParameters({d3d, 1, false});
  EXPECT_FALSE(present_parameters.Windowed) << "no windowed rendering on the desktop's format";
  EXPECT_EQ(present_parameters.SwapEffect, D3DSWAPEFFECT_COPY);
  d3d->Release();
}

TEST(DisplayModes, ResolutionEntryTexts)
{
  display_lists_t lists;
  lists.fullscreen = {{1920, 1080, 60, D3DFMT_X8R8G8B8, 0}, {2560, 1080, 60, D3DFMT_X8R8G8B8, 0}};
  const std::u16string not_full_screen = system_text(93), wider = system_text(78), taller = system_text(79);
  // The flag leaves out the refresh rate when true. 2560x1080 is wider than 16:9 and 1280x1024
  // taller, which picks the text added at the end.
  EXPECT_EQ(resolution_entry_text({1920, 1080, 60, D3DFMT_X8R8G8B8, 0}, true, lists), u"1920 x 1080");
  EXPECT_EQ(resolution_entry_text({2560, 1080, 60, D3DFMT_X8R8G8B8, 0}, false, lists), u"2560 x 1080 60Hz" + wider);
  EXPECT_EQ(resolution_entry_text({1280, 1024, 0, D3DFMT_X8R8G8B8, 0}, true, lists),
            u"1280 x 1024" + not_full_screen + taller);
  // The mode joins the list so that it counts as available full screen. Adapters are shown
  // counting from one, so adapter 1 reads #2, and 720 is padded to four characters.
  lists.fullscreen.push_back({1280, 720, 75, D3DFMT_X8R8G8B8, 1});
  EXPECT_EQ(resolution_entry_text({1280, 720, 75, D3DFMT_X8R8G8B8, 1}, false, lists), u"#2  1280 x  720 75Hz");
}
