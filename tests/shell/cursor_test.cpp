/*
 * Tests how the cursor table is parsed and loaded, and how the chosen cursor behaves on a test
 * Direct3D device. The parsing tests encode cursor_source values with cursor_table_bytes, while
 * the fixture's tests hand cursor_record values straight to set_cursor_table. From there
 * SetCursorShape asks for a state, UpdateCursor takes it up and advances the animation by the
 * seconds it is given, and AppliedCursor reports what came of it. The table, the settings and
 * screen_disguise_active are global, so the fixture resets them around its tests.
 */
#include "shell/cursor_shape.h"
#include "shell/cursor_table.h"

#include "cursor_writer.h"

#include "foundation/resource_paths.h"
#include "platform/d3d_test_device.h"
#include "platform/module.h"
#include "platform/mouse_cursor.h"
#include "platform/product_identity.h"
#include "shell/main_window.h"
#include "shell/null_services.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_proc.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<cursor_record> parse(const std::string& bytes)
{
  return parse_cursor_table(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(CursorTable, RecordsAreSizeOver360AndFieldsStayInside)
{
  cursor_source arrow{u"", u"*"};
  cursor_source still{u"still", u"img"};
  still.hot[1][0] = 3;
  still.hot[1][1] = 5;
  // Each animation pair is a frame count, then an interval in milliseconds. Only state 2 has both
  // above zero and keeps its 2 frames; the other states read back as 1 frame.
  cursor_source moving{u"moving", u""};
  moving.animation[2][0] = 2;
  moving.animation[2][1] = 250;
  moving.animation[1][0] = 3;   // no interval: still
  moving.animation[3][0] = -4;  // no frames: still
  moving.animation[3][1] = 100;
  const std::string file = cursor_table_bytes({arrow, still, moving});

  // Only whole records count: 359 bytes give none, 360 give one, and 1079, one byte short of three
  // records, give two.
  for (const std::size_t size : {std::size_t(0), std::size_t(359), std::size_t(360), std::size_t(1079)})
    EXPECT_EQ(parse(file.substr(0, size)).size(), size / 360) << size;
  const std::vector<cursor_record> t = parse(file);
  ASSERT_EQ(t.size(), 3u);
  // The second text of the source decides the kind: "*" makes a system cursor, "img" does not.
  EXPECT_TRUE(t[0].system_kind);
  EXPECT_FALSE(t[1].system_kind);
  EXPECT_EQ(t[1].image, u"still");
  EXPECT_EQ(t[1].hot_x[1], 3);
  EXPECT_EQ(t[1].hot_y[1], 5);
  EXPECT_EQ(t[2].frames[2], 2);
  EXPECT_EQ(t[2].interval_ms[2], 250);
  for (const int state : {0, 1, 3}) EXPECT_EQ(t[2].frames[state], 1) << state;

  // Texts that fill their fields end there.
  std::string full(kCursorRecordSize, 'A');
  // All 360 bytes are 'A' with no terminator among them, so the length has to come from the field
  // itself, 32 characters for the image.
  const std::vector<cursor_record> filled = parse(full);
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_EQ(filled[0].image.size(), 32u);
  EXPECT_FALSE(filled[0].system_kind);
}

TEST(CursorTable, LoadingClampsTheChosenShape)
{
  temp_folder root;
  ::setenv("GAME_USER_ROOT", root.path().c_str(), 1);
  init_path_tables(kMakerAndProduct);
  scoped_settings settings;
  const std::filesystem::path file =
      std::filesystem::path(std::string(program_folder().begin(), program_folder().end())) / "data" / "mainCursor.dat";
  temp_folder::write(file, cursor_table_bytes(std::vector<cursor_source>(5, cursor_source{u"x", u"*"})));
  settings::CursorImage = 9;
  EXPECT_TRUE(LoadCursorTable());
  // The table was written under the program folder, so the test removes it itself once it is
  // loaded. The records stay in memory, as the size check below shows.
  std::filesystem::remove(file);
  EXPECT_EQ(cursor_table().size(), 5u);
  // Five records make 4 the highest index, so 9 is brought down to 4, and the setting's default
  // becomes 4 as well.
  EXPECT_EQ(settings::CursorImage, 4);
  EXPECT_EQ(settings::default_of(settings::CursorImage), 4);
}

// Hands the test window's Direct3D device to code that asks the device service for one; everything
// else comes from the null service.
struct test_device : null_device_service {
  IDirect3DDevice9Ex* direct3d_device() override { return TestDevice::get().device(); }
};

// A cursor sheet of 4x4 cells: column c of row r is filled with
// colours[r][c]; the top-left pixel of every cell is transparent.
class Cursor : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ::setenv("GAME_USER_ROOT", root_.path().c_str(), 1);
    init_path_tables(kMakerAndProduct);
    TestDevice::get().fresh();
    // With 0 here the cursor is drawn in software, which the animation test confirms through
    // AppliedCursor().software.
    settings::HWCursor = 0;
    settings::CursorImage = 0;
    screen_disguise_active = false;
    main_window::windowed_state = 1;
    // The drawing test works out its pixels from this point, (100, 50).
    SDL_WarpMouseInWindow(TestDevice::get().window()->sdl(), 100, 50);
    ReleaseCursor();
  }
  void TearDown() override
  {
    ReleaseCursor();
    set_cursor_table({});
    screen_disguise_active = false;
    // The path is still empty when a test made no sheet; remove then returns false without an
    // error.
    std::filesystem::remove(image_file_);
  }

  // Writes the sheet as a PNG into the program folder's bmp folder and returns its name without
  // the extension, as a record's image expects it. Columns stand for states and rows for animation
  // frames. There must be at least one row, and no row may be shorter than the first. The name
  // depends only on the process id, so a second sheet replaces the first.
  std::u16string sheet(const std::vector<std::vector<uint32_t>>& colours)
  {
    const int rows = int(colours.size()), columns = int(colours[0].size());
    std::vector<uint8_t> rgba(std::size_t(rows * columns * 16 * 4));
    for (int y = 0; y < rows * 4; ++y)
      for (int x = 0; x < columns * 4; ++x) {
        const uint32_t c = (x % 4 == 0 && y % 4 == 0) ? 0 : colours[std::size_t(y / 4)][std::size_t(x / 4)];
        uint8_t* p = &rgba[std::size_t((y * columns * 4 + x) * 4)];
        // Colours are 0xAARRGGBB while the PNG writer takes R, G, B, A: 0xFFFF0000 is stored as FF
        // 00 00 FF.
        p[0] = uint8_t(c >> 16);
        p[1] = uint8_t(c >> 8);
        p[2] = uint8_t(c);
        p[3] = uint8_t(c >> 24);
      }
    const std::string name = "cursor-test-" + std::to_string(::getpid());
    image_file_ =
        std::filesystem::path(std::string(program_folder().begin(), program_folder().end())) / "bmp" / (name + ".png");
    std::filesystem::create_directories(image_file_.parent_path());
    stbi_write_png(image_file_.c_str(), columns * 4, rows * 4, 4, rgba.data(), columns * 16);
    return std::u16string(name.begin(), name.end());
  }

  // The hot spot's x equals the state, so a drawn position tells which state's hot spot was used:
  // state 1 has (1, 2).
  static cursor_record image_record(const std::u16string& image, int frames = 1, int interval = 0)
  {
    cursor_record r;
    r.image = image;
    r.width = r.height = 4;
    for (int s = 0; s < 4; ++s) {
      r.hot_x[s] = s;
      r.hot_y[s] = 2;
      r.frames[s] = frames;
      r.interval_ms[s] = interval;
    }
    return r;
  }

  // Asks for a state and lets one update take it up. Zero seconds pass, so the animation does not
  // advance.
  static void apply(int32_t state)
  {
    SetCursorShape(state);
    UpdateCursor(0.0);
  }

  temp_folder root_;
  scoped_settings settings_;
  test_device device_;
  // Members are destroyed in reverse order, so this one, which refers to device_, has to be
  // declared after it.
  scoped_install<device_service> with_device_{shell_device(), device_};
  std::filesystem::path image_file_;
};

TEST_F(Cursor, SystemKindShowsTheArrowOnlyInVisibleStates)
{
  cursor_record arrow;
  arrow.system_kind = true;
  set_cursor_table({arrow});
  // State 0 sits between visible states, so the arrow has to go away and also come back.
  for (const int state : {1, 0, 2, 3}) {
    apply(state);
    EXPECT_EQ(system_arrow(), state != 0) << state;
  }
  // Released, the cursor waits in state 4 for a state to be asked for.
  ReleaseCursor();
  UpdateCursor(0.0);
  EXPECT_FALSE(system_arrow());
  EXPECT_EQ(AppliedCursor().state, 4);
}

TEST_F(Cursor, MovingOverTheWindowPutsTheArrowAway)
{
  cursor_record arrow;
  arrow.system_kind = true;
  set_cursor_table({arrow, image_record(u"unused")});
  set_system_arrow(true);
  // Record 0 is the system kind, so moving the mouse leaves the arrow alone; with record 1, an
  // image, the same move hides it.
  CursorMouseMoved();
  EXPECT_TRUE(system_arrow());
  settings::CursorImage = 1;
  CursorMouseMoved();
  EXPECT_FALSE(system_arrow());
}

TEST_F(Cursor, AnimationCyclesEveryFramesTimesInterval)
{
  const uint32_t r = 0xFFFF0000, g = 0xFF00FF00, b = 0xFF0000FF;
  set_cursor_table({image_record(sheet({{r, r, r, r}, {g, g, g, g}, {b, b, b, b}}), 3, 100)});
  apply(1);
  std::vector<int> frames;
  for (int i = 0; i < 12; ++i) {
    UpdateCursor(0.035);
    frames.push_back(AppliedCursor().frame);
  }
  // Three frames of 100 ms make a 300 ms cycle, sampled every 35 ms: 105 ms falls in frame 1, 210
  // ms in frame 2, and 315 ms wraps round to 15 ms, frame 0 again.
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1}));
  EXPECT_TRUE(AppliedCursor().software);

  set_cursor_table({image_record(sheet({{r, r, r, r}}), 1, 100)});
  settings::CursorImage = 0;
  ReleaseCursor();
  apply(1);
  for (int i = 0; i < 5; ++i) {
    UpdateCursor(0.07);
    EXPECT_EQ(AppliedCursor().frame, 0);
  }
}

TEST_F(Cursor, UnusableSheetsFallBackToShapeZero)
{
  const uint32_t r = 0xFFFF0000;
  const std::u16string one_row = sheet({{r, r, r, r}});
  cursor_record missing = image_record(u"no-such-cursor-image");
  cursor_record outside = image_record(one_row, 2, 100);  // a second row the sheet lacks
  outside.frames[1] = 2;
  cursor_record too_wide = image_record(one_row);
  too_wide.width = 9;  // column 1 would end past the sheet's 16 pixels
  for (const cursor_record& bad : {missing, outside, too_wide}) {
    // Record 0 is usable in every round, so the fallback has a shape to land on.
    set_cursor_table({image_record(one_row), bad});
    settings::CursorImage = 1;
    SetCursorShape(1);
    // Frame 1 of the sheet without a second row is due only at 120 ms, on the second update, so
    // several updates are allowed before the setting is checked.
    for (int i = 0; i < 4 && settings::CursorImage == 1; ++i) UpdateCursor(0.06);
    EXPECT_EQ(settings::CursorImage, 0) << std::string(bad.image.begin(), bad.image.end());
    ReleaseCursor();
  }
}

TEST_F(Cursor, ADisguiseHidesTheCursor)
{
  const uint32_t r = 0xFFFF0000;
  set_cursor_table({image_record(sheet({{r, r, r, r}}))});
  apply(2);
  EXPECT_EQ(AppliedCursor().state, 2);
  // The disguise overrides only the applied state. The requested state 2 is kept and returns
  // without another SetCursorShape.
  screen_disguise_active = true;
  UpdateCursor(0.0);
  EXPECT_EQ(AppliedCursor().state, 0);
  screen_disguise_active = false;
  UpdateCursor(0.0);
  EXPECT_EQ(AppliedCursor().state, 2);
}

TEST_F(Cursor, TheDeviceIsToldOnlyOfChangesUnlessForced)
{
  const uint32_t r = 0xFFFF0000;
  set_cursor_table({image_record(sheet({{r, r, r, r}}))});
  apply(1);
  const uint32_t before = device_cursor_show_calls();
  // The calls are a running total: showing adds one, showing again none, forcing it one more,
  // hiding one, and hiding again none.
  struct row {
    bool visible, force;
    uint32_t calls;
  } rows[] = {{true, false, 1}, {true, false, 1}, {true, true, 2}, {false, false, 3}, {false, false, 3}};
  for (const row& step : rows) {
    SetCursorVisible(step.visible, step.force);
    EXPECT_EQ(device_cursor_show_calls() - before, step.calls);
  }
  // State 0 hides the game cursor even when it is wanted.
  SetCursorVisible(true, false);
  EXPECT_TRUE(device_cursor_shown());
  apply(0);
  EXPECT_FALSE(device_cursor_shown());
}

TEST_F(Cursor, SoftwareCursorIsDrawnAtTheMouseMinusTheHotSpot)
{
  const uint32_t r = 0xFFFF0000, g = 0xFF00FF00;
  // Only column 1 is red, so red pixels prove that state 1 picked its own column.
  set_cursor_table({image_record(sheet({{g, r, g, g}}))});
  apply(1);
  IDirect3DDevice9Ex* d = TestDevice::get().device();
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  d->BeginScene();
  DrawSoftwareCursor();
  d->EndScene();
  // Column 1's hot spot is (1, 2): the cell covers x 99..102, y 48..51, its
  // top-left pixel transparent.
  TestDevice& t = TestDevice::get();
  EXPECT_EQ(t.pixel(99, 48), 0xFF000000u);
  EXPECT_EQ(t.pixel(100, 48), r);
  EXPECT_EQ(t.pixel(102, 51), r);
  // This point and the next two lie one pixel beyond the cell's right, bottom and left edges.
  EXPECT_EQ(t.pixel(103, 51), 0xFF000000u);
  EXPECT_EQ(t.pixel(100, 52), 0xFF000000u);
  EXPECT_EQ(t.pixel(98, 49), 0xFF000000u);
  // MODULATE and SELECTARG1 are Direct3D's starting values for stage 0, and the test sets neither
  // itself.
  uint32_t colour_op = 0, alpha_op = 0;
  d->GetTextureStageState(0, D3DTSS_COLOROP, &colour_op);
  d->GetTextureStageState(0, D3DTSS_ALPHAOP, &alpha_op);
  EXPECT_EQ(colour_op, uint32_t(D3DTOP_MODULATE)) << "the first stage is as the cursor found it";
  EXPECT_EQ(alpha_op, uint32_t(D3DTOP_SELECTARG1));
}

}  // namespace
