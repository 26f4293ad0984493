/*
 * Plays user actions on the settings page and then compares the registry, the settings variables
 * and the controls. The tests lean on the difference between a value stored as 0 and a value that
 * is not stored: some actions write a default, others delete the value or leave it absent. Display
 * data come from fixed_displays, which offers its modes in full screen and its window_sizes in a
 * window. What a page should start from is set before open(); the language dialog, the update
 * check and the message box answer with numbers chosen by the test.
 */
#include "launcher_fixture.h"

using namespace launcher_ids;

TEST_F(LauncherPageTest, EachOptionBoxStoresWithItsDefaultRule)
{
  struct row {
    int id;
    const char16_t* name;
    DWORD when_cleared, when_checked;
  };
  // Boxes that start checked store 0 when cleared; a value back at its
  // default is written only once one is stored.
  const row rows[] = {
      {kVsync, u"Vsync", 0, 1},
      {kHardwareCursor, u"HWCursor", 0, 1},
      {kShader, u"ShaderEnable", 0, 1},
      {kWheel, u"WheelEnable", 0, 1},
      {kMipMap, u"MipMap", 0, 1},
      {kMovieSkip, u"MovieSkip", 0, 1},
      {kMovieNewWay, u"EvrMode2", DWORD(-1), 1},
  };
  page_.open();
  // Each box is flipped away from its starting state and back, so both stored values are seen
  // whichever way it starts. A box that starts checked gives when_cleared first and when_checked
  // second; one that starts cleared gives them the other way round.
  for (const row& r : rows) {
    const bool starts_checked = page_.control(r.id).value != 0;
    page_.user_check(r.id, !starts_checked);
    EXPECT_EQ(stored_value(r.name), starts_checked ? r.when_cleared : r.when_checked) << int(r.id);
    page_.user_check(r.id, starts_checked);
    EXPECT_EQ(stored_value(r.name), starts_checked ? r.when_checked : r.when_cleared) << int(r.id);
  }
  // The loop touches none of these four, so their absence shows that neither opening the page nor
  // changing other boxes writes them.
  EXPECT_FALSE(stored(u"Fullscreen")) << "windowed is the default";
  EXPECT_FALSE(stored(u"Fullcolor"));
  EXPECT_FALSE(stored(u"DwmComposition"));
  EXPECT_FALSE(stored(u"D3D9On12"));
}

TEST_F(LauncherPageTest, LeavingFullScreenAtTheDesktopSizeForgetsTheStoredSize)
{
  struct row {
    DWORD width, height;
    bool forgotten;
  };
  // The comparison is with the adapter's 1920x1080 mode, not with the 1280x720 of desktop(). An
  // equal width is enough: 1920x900 is forgotten although its height differs, while 1600x900
  // matches on neither side and stays.
  const row rows[] = {{1920, 1080, true}, {1920, 900, true}, {1600, 900, false}};
  for (const row& r : rows) {
    for (const char16_t* name : {u"ScreenWidth", u"ScreenHeight", u"DisplayAdapter"})
      DeleteRegistryValue(u"main", name);
    WriteRegistryDword(1, u"main", u"Fullscreen");
    WriteRegistryDword(r.width, u"main", u"ScreenWidth");
    WriteRegistryDword(r.height, u"main", u"ScreenHeight");
    WriteRegistryDword(0, u"main", u"DisplayAdapter");
    // A new page for each row, because the stored values must be in place before it opens.
    launcher_settings_page page(displays_);
    page.open();
    ASSERT_EQ(page.control(kFullscreen).value, 1);
    page.user_check(kFullscreen, false);
    EXPECT_EQ(stored_value(u"Fullscreen"), 0u);
    EXPECT_EQ(stored(u"ScreenWidth"), !r.forgotten) << r.width << "x" << r.height;
    EXPECT_EQ(stored(u"ScreenHeight"), !r.forgotten);
    EXPECT_EQ(stored(u"DisplayAdapter"), !r.forgotten);
    if (r.forgotten) {
      EXPECT_EQ(settings::ScreenWidth, 1280) << "the desktop size";
    }
  }
}

TEST_F(LauncherPageTest, WithoutWindowedRenderingFullScreenCannotBeLeft)
{
  // Set before open(), since refresh() hands these flags to BuildPresentParameters, whose Windowed
  // result decides which list is offered.
  displays_.capability_flags = 1;
  page_.open();
  EXPECT_EQ(page_.control(kFullscreen).value, 1);
  EXPECT_FALSE(page_.control(kFullscreen).enabled);
  EXPECT_FALSE(stored(u"Fullscreen")) << "only shown, not stored";
}

TEST_F(LauncherPageTest, StandardSettingsWriteFullScreenOnlyWhenItIsStored)
{
  page_.open();
  page_.user_press(kStandard);
  EXPECT_FALSE(stored(u"Fullscreen"));
  EXPECT_EQ(stored_value(u"ScreenWidth"), 1280u);
  EXPECT_EQ(stored_value(u"ScreenHeight"), 720u);
  EXPECT_EQ(stored_value(u"RefreshRate"), 0u);
  EXPECT_EQ(stored_value(u"DisplayAdapter"), 0u);

  // With a value now present, the same button has to overwrite the 1 with 0; in the first press
  // there was nothing to overwrite and it stayed absent.
  WriteRegistryDword(1, u"main", u"Fullscreen");
  page_.user_press(kStandard);
  EXPECT_EQ(stored_value(u"Fullscreen"), 0u);
}

TEST_F(LauncherPageTest, BestModeAndChosenResolutionAreStored)
{
  // Appended last on purpose: refresh() takes the best adapter from modes.back(), so this entry
  // makes it adapter 1 and also gives the page a second adapter to list.
  displays_.modes.push_back({1600, 900, 75, D3DFMT_X8R8G8B8, 1});
  page_.open();
  EXPECT_TRUE(page_.control(kBestModeAdapters).visible) << "modes of two adapters";
  ASSERT_EQ(page_.control(kBestModeAdapters).items.size(), 2u);
  EXPECT_EQ(page_.control(kBestModeAdapters).items[1], u"#2 のディスプレイモニタで最高品質の解像度に設定する");

  // Item 0 stands for adapter 0, whose last mode is 1920x1080, even though the last mode of the
  // whole list is the 1600x900 of adapter 1.
  page_.user_choose(kBestModeAdapters, 0);
  EXPECT_EQ(stored_value(u"Fullscreen"), 1u);
  EXPECT_EQ(stored_value(u"ScreenWidth"), 1920u) << "the last mode of adapter 0";
  EXPECT_EQ(stored_value(u"DisplayAdapter"), 0u);

  page_.user_press(kBestMode);
  EXPECT_EQ(stored_value(u"ScreenWidth"), 1600u) << "the best adapter is the last mode's";
  EXPECT_EQ(stored_value(u"RefreshRate"), 75u);
  EXPECT_EQ(stored_value(u"DisplayAdapter"), 1u);
  // Full screen is on by now, so the list holds the three modes and the 1600x900 one sits at index
  // 2.
  EXPECT_EQ(page_.control(kResolution).value, 2) << "the list shows the stored mode";

  page_.user_choose(kResolution, 0);
  EXPECT_EQ(stored_value(u"ScreenWidth"), 1280u);
  EXPECT_EQ(stored_value(u"ScreenHeight"), 720u);
  EXPECT_EQ(stored_value(u"DisplayAdapter"), 0u);

  // Going back deletes the four values instead of writing defaults over them.
  page_.user_press(kResolutionBack);
  for (const char16_t* name : {u"ScreenWidth", u"ScreenHeight", u"RefreshRate", u"DisplayAdapter"})
    EXPECT_FALSE(stored(name)) << ascii(name);
}

TEST_F(LauncherPageTest, WithoutAnyModeTheListSaysSo)
{
  // Clearing window_sizes is enough, as the page opens windowed and offers that list; modes stays
  // filled.
  displays_.window_sizes.clear();
  page_.open();
  ASSERT_EQ(page_.control(kResolution).items.size(), 1u);
  EXPECT_EQ(page_.control(kResolution).items[0], system_text(145));
  // The only item is a message with no mode behind it, so choosing it must not store a size.
  page_.user_choose(kResolution, 0);
  EXPECT_FALSE(stored(u"ScreenWidth"));
}

TEST_F(LauncherPageTest, ResetAnsweredNoChangesNothingAndYesRestoresThePage)
{
  const char16_t* const deleted[] = {
      u"Fullscreen",   u"Fullcolor",      u"HWCursor",       u"Vsync",     u"ShaderEnable", u"WheelEnable",
      u"MipMap",       u"DwmComposition", u"D3D9On12",       u"MovieSkip", u"EvrMode2",     u"ScreenWidth",
      u"ScreenHeight", u"RefreshRate",    u"DisplayAdapter", u"PadEnable", u"PadState",     u"PadIdentity"};
  // Written before open() so that the page starts from values that are not the defaults.
  for (const char16_t* name : deleted) WriteRegistryDword(7, u"main", name);
  WriteRegistryDword(0, u"main", u"ConnectNetwork");
  WriteRegistryDword(0, u"main", u"AutoUpdate");
  WriteRegistryDword(3, u"main", u"DrawMode");
  settings::ConnectNetwork = 0;
  page_.open();
  // Written again so that each value is certainly 7 when the button is pressed, whatever opening
  // the page did to it.
  for (const char16_t* name : deleted) WriteRegistryDword(7, u"main", name);

  // The question is asked and counted, but after a no the registry keeps every checked value, down
  // to the DrawMode of 3.
  desktop_.answer = IDNO;
  page_.user_press(kResetPage);
  EXPECT_EQ(desktop_.questions, 1);
  for (const char16_t* name : deleted) EXPECT_EQ(stored_value(name), 7u) << ascii(name);
  EXPECT_EQ(stored_value(u"DrawMode"), 3u);
  EXPECT_EQ(stored_value(u"ConnectNetwork"), 0u);

  desktop_.answer = IDYES;
  page_.user_press(kResetPage);
  for (const char16_t* name : deleted) EXPECT_FALSE(stored(name)) << ascii(name);
  // These go back to 0 by being written, not deleted. Only DrawMode was stored beforehand, so the
  // other three show that the reset creates values as well.
  for (const char16_t* name : {u"DrawMode", u"DepthFormat", u"FieldReduce", u"CharReduce"})
    EXPECT_EQ(stored_value(name), 0u) << ascii(name);
  EXPECT_EQ(stored_value(u"ConnectNetwork"), 1u);
  EXPECT_EQ(stored_value(u"AutoUpdate"), 1u);
  // The variables in memory have to follow the registry: MipMap returns to 1 and ScreenWidth to
  // the desktop's 1280.
  EXPECT_EQ(settings::MipMap, 1);
  EXPECT_EQ(settings::ScreenWidth, 1280);
  EXPECT_EQ(page_.control(kConnectNetwork).value, 1);
  EXPECT_EQ(page_.control(kHardwareCursor).value, 1);
}

TEST_F(LauncherPageTest, TheLanguageButtonNeedsASecondLanguageAndRestartsOnANewOne)
{
  struct row {
    std::size_t languages;
    int answer;
    bool shown, restarts;
  };
  // With one language the button is hidden and the answer plays no part. With two, answer 1
  // restarts, while 2 and -2 leave the launcher running.
  const row rows[] = {{1, 1, false, false}, {2, 1, true, true}, {2, 2, true, false}, {2, -2, true, false}};
  for (const row& r : rows) {
    launcher_settings_page page(displays_);
    page.language_count = r.languages;
    page.show_language_dialog = [&r] { return r.answer; };
    page.open();
    EXPECT_EQ(page.control(kChangeLanguage).visible, r.shown) << r.languages;
    if (!r.shown) continue;
    page.user_press(kChangeLanguage);
    EXPECT_EQ(page.restart_requested, r.restarts) << r.answer;
    EXPECT_EQ(page.ended, r.restarts) << "a restart ends the launcher";
  }
}

TEST_F(LauncherPageTest, TheNetworkSwitchGovernsTheUpdateSwitch)
{
  page_.open();
  ASSERT_EQ(page_.control(kConnectNetwork).value, 1);
  EXPECT_FALSE(page_.control(kUserName).visible) << "the account stays off the page";
  page_.user_check(kConnectNetwork, false);
  EXPECT_EQ(stored_value(u"ConnectNetwork"), 0u);
  EXPECT_FALSE(page_.control(kAutoUpdate).enabled);
  EXPECT_FALSE(stored(u"AutoUpdate")) << "the update choice is kept as it was";
  EXPECT_EQ(page_.control(kAutoUpdate).value, 1);

  // The helper reaches the box although it is disabled. The choice is stored, but run_update_check
  // is not called while the network is off.
  page_.user_check(kAutoUpdate, false);
  page_.user_check(kAutoUpdate, true);
  EXPECT_EQ(stored_value(u"AutoUpdate"), 1u);
  EXPECT_EQ(update_checks_, 0) << "no check without the network";

  page_.user_check(kConnectNetwork, true);
  EXPECT_TRUE(page_.control(kAutoUpdate).enabled);
  // Only checking the box runs the update check: clearing and checking it again adds one call, not
  // two. The answer 0 lets the launcher go on.
  page_.user_check(kAutoUpdate, false);
  page_.user_check(kAutoUpdate, true);
  EXPECT_EQ(update_checks_, 1);
  EXPECT_FALSE(page_.ended);

  update_answer_ = 1;
  page_.user_check(kAutoUpdate, false);
  page_.user_check(kAutoUpdate, true);
  EXPECT_TRUE(page_.ended) << "a started installer ends the launcher";
  EXPECT_FALSE(page_.restart_requested);
}
