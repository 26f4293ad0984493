// The staff roll: its table, its timing against the music, skipping and
// fast-forward, and the fade that ends it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "menu_toolkit/menu_fixture.h"
#include "backends/d3d_font.h"
#include "backends/text_startup.h"
#include "foundation/registry.h"
#include "platform/little_endian.h"
#include "script/log_capture.h"
#include "script/scene/scene_objects.h"
#include "shell/font_sets.h"
#include "system_menus/staff_roll/staff_process.h"
#include "system_menus/staff_roll/staff_roll.h"
#include "support/offscreen_device.h"

namespace {

// Builds one record of the roll's table: type at byte 0 and value at byte 4, both little-endian,
// the alignment letter at byte 8 and the text from byte 9, padded with zeros. A record is 265
// bytes, so the text must fit in 256; nothing checks this.
std::string Record(int32_t type, int32_t value, char align = 'C', const std::string& text = "")
{
  std::string bytes(kStaffRecordSize, '\0');
  store_le32(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(type));
  store_le32(reinterpret_cast<uint8_t*>(bytes.data()) + 4, static_cast<uint32_t>(value));
  bytes[8] = align;
  std::memcpy(bytes.data() + 9, text.data(), text.size());
  return bytes;
}

// Lines 40 pixels high and 100 wide in every font; no pictures.
staff_roll_metrics Metrics()
{
  // Fixed sizes keep these tests free of real fonts and make the expected times simple arithmetic:
  // each text line adds 40 to the height of the roll.
  staff_roll_metrics m;
  m.line_height = [](int) { return 40.0; };
  m.text_width = [](int, const std::string&) { return 100; };
  // An empty texture stands for a picture that could not be loaded, which is how the "missing"
  // picture below comes to be reported.
  m.picture = [](const std::string&) { return texture_ref(); };
  return m;
}

bool Load(CStaffRoll& roll, const std::string& bytes)
{
  return roll.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

TEST(StaffRoll, OnlyWholeRecordsLoad)
{
  CStaffRoll roll(0, Metrics());
  EXPECT_TRUE(Load(roll, Record(100, 0) + Record(101, 0)));
  LogCapture log;
  CStaffRoll odd(0, Metrics());
  // Two records and one more byte make 2 * 265 + 1 = 531, which is no multiple of 265. Empty data
  // is refused as well, although 0 is one.
  EXPECT_FALSE(Load(odd, Record(100, 0) + Record(101, 0) + "x"));
  EXPECT_FALSE(Load(odd, ""));
  const std::string text = log.Text();
  EXPECT_NE(text.find("SSRData load error(size:531 265)"), std::string::npos) << text;
  EXPECT_NE(text.find("SSRData load error(size:0 265)"), std::string::npos);
}

TEST(StaffRoll, ALateRollIsCompressedToEndWithTheMusic)
{
  CStaffRoll roll(8000, Metrics());
  ASSERT_TRUE(Load(roll, Record(0, 5000) + Record(1, 60000) + Record(10, 0, 'C', "Staff") + Record(100, 40) +
                             Record(11, 0, 'L', "Names") + Record(101, 20)));
  // Record type 0 gives the music time at which the roll should start and type 1 its length, so it
  // should end at 65000. Created at 8000, it has 65000 - 8000 = 57000 left.
  EXPECT_DOUBLE_EQ(roll.end_time, 57000.0);
  ASSERT_EQ(roll.pending_lines.size(), 2u);
  const staff_line& first = roll.pending_lines[0];
  EXPECT_DOUBLE_EQ(first.start, 0.0) << "the roll starts at once";
  // 140 pixels pass in 57000 ms, so the line needs 1440 * 57000 / 140 ms for its whole way, from
  // 720 below the top of the screen to 720 above it.
  EXPECT_DOUBLE_EQ(first.end, 1440.0 * 57000.0 / 140.0) << "total height 40 + 40 + 40 + 20";
  EXPECT_EQ(first.x, (1280 - 100) / 2);
  EXPECT_EQ(roll.pending_lines[1].x, 10) << "left with the margin";
  // The first line's 40 pixels and the gap of 40 come before this line, so it starts 80/140 of the
  // way through, at about 32571 ms.
  EXPECT_DOUBLE_EQ(roll.pending_lines[1].start, 57000.0 * 80.0 / 140.0);

  EXPECT_DOUBLE_EQ(roll.Clock(8000), 0.0);
  // 64999 - 8000 = 56999, one millisecond short of the end. Both lines have started by then and so
  // have moved from pending_lines to shown_lines.
  EXPECT_FALSE(roll.Step(roll.Clock(64999), true));
  EXPECT_DOUBLE_EQ(roll.Clock(90000), 57000.0) << "limited to the end";
  EXPECT_TRUE(roll.Step(roll.Clock(65000), true)) << "over at the music time 5000 + 60000";
  EXPECT_EQ(roll.shown_lines.size(), 2u);
}

TEST(StaffRoll, BadRecordsAreReportedAndSkipped)
{
  CStaffRoll roll(0, Metrics());
  LogCapture log;
  ASSERT_TRUE(Load(roll, Record(1, 1000) + Record(10, 0, 'X', "odd") + Record(20, 0, 'C', "missing") + Record(55, 0) +
                             Record(101, 0) + Record(12, 0, 'R', "after") + Record(101, 0)));
  const std::string text = log.Text();
  EXPECT_NE(text.find("font pos err(X)"), std::string::npos);
  EXPECT_NE(text.find("staffroll visual load error(missing)"), std::string::npos);
  EXPECT_NE(text.find("EndingData Error!"), std::string::npos);
  // The first end record stood at height 40, after "odd" alone, since the missing picture adds no
  // height. "after" brings the height to 80, which the second end record then reports against the
  // 40.
  EXPECT_NE(text.find("font time error(80.000000 - 40.000000)"), std::string::npos);
  EXPECT_EQ(roll.pending_lines[0].x, 0) << "an unknown alignment";
  // Index 1 is "after": the failed picture left no entry, and a line behind the first end record
  // is still taken in.
  EXPECT_EQ(roll.pending_lines[1].x, 1280 - 100 - 10);
  EXPECT_DOUBLE_EQ(roll.end_time, 1000.0) << "the first end record counts";
}

TEST(StaffRoll, ARollWithoutHeightOrLengthEndsAtOnce)
{
  // The first table has a length but nothing that adds height, the second a line but no length.
  // Either way no line can be timed, so none is kept and the first step reports the end.
  for (const std::string& bytes : {Record(1, 1000) + Record(101, 0), Record(10, 0) + Record(101, 0)}) {
    CStaffRoll roll(0, Metrics());
    ASSERT_TRUE(Load(roll, bytes));
    EXPECT_TRUE(roll.pending_lines.empty());
    EXPECT_TRUE(roll.Step(roll.Clock(0), true));
  }
}

namespace {

// Runs the real staff roll process with faked surroundings: music_, hurry_ and skip_ stand in for
// the music clock, Ctrl and Esc, and tests change them between frames.
class StaffProcessTest : public MenuFixture {
 protected:
  void SetUp() override
  {
    MenuFixture::SetUp();
    ::setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
    saved_ = StaffRollIo();
    // The functions capture this fixture, so TearDown must put the saved set back before the
    // fixture is destroyed.
    StaffRollIo() = {[this] { return music_; }, [this] { return hurry_; }, [this] { return skip_; }};
    // A minute of roll with a 40-pixel gap and no lines, so only its timing matters.
    write_program_file("data/staff_test.dat", Record(1, 60000) + Record(100, 40) + Record(101, 0));
  }
  void TearDown() override
  {
    while (CProcess* top = CProcess::Top()) top->Release();
    // The roll captures the screen into a scene layer; the device the
    // fixture tears down owns that layer's planes.
    ClearSceneObjects(nullptr);
    StaffRollIo() = saved_;
    ::unsetenv("GAME_USER_ROOT");
    MenuFixture::TearDown();
  }
  // One frame as the frame step runs it; false once the process is gone.
  bool Frame(double step)
  {
    // Fetched afresh for each frame because Update can end the process, after which the state
    // holds null and an older pointer must not be used.
    CStaffProcess* process = StaffRollState().process;
    if (process == nullptr) return false;
    dev()->BeginScene();
    process->Draw();
    dev()->EndScene();
    process->Update(step);
    return StaffRollState().process != nullptr;
  }
  // Frames of the step before the one that ends the process, at most `limit`.
  int FramesToEnd(double step, int limit)
  {
    // The frame that ends the process is not counted, and a result equal to limit means that it
    // was still running.
    int frames = 0;
    while (frames < limit && Frame(step)) ++frames;
    return frames;
  }

  uint32_t music_ = 0;
  bool hurry_ = false, skip_ = false;
  staff_roll_io saved_;
};

}  // namespace

TEST_F(StaffProcessTest, TheFirstRollCannotBeSkippedTheNextCan)
{
  // Without the stored value the roll counts as the first one. BeginStaffroll reads the value
  // before it writes 1, so the lock applies to this roll and is lifted for the next.
  DeleteRegistryValue(u"main", u"StaffSkip");
  ASSERT_TRUE(BeginStaffroll(u"staff_test", true));
  ASSERT_EQ(CProcess::Top()->Name(), "Staffroll");
  DWORD stored = 0, size = 0;
  ASSERT_TRUE(ReadRegistryValue(u"main", u"StaffSkip", &stored, sizeof stored, &size));
  EXPECT_EQ(stored, 1u) << "written for the next time";
  EXPECT_EQ(StaffRollState().skip, 0u) << "this roll keeps what was read";
  skip_ = hurry_ = true;
  EXPECT_EQ(FramesToEnd(0.5, 20), 20) << "neither skipped nor hurried";

  while (CProcess* top = CProcess::Top()) top->Release();
  ASSERT_TRUE(BeginStaffroll(u"staff_test", false));
  EXPECT_EQ(StaffRollState().skip, 1u);
  skip_ = false;
  Frame(0.1);
  // hurry_ is still set from the first half of the test, and 0.1 s * 10000 = 1000 ms.
  EXPECT_DOUBLE_EQ(StaffRollState().rolls[0]->time_offset, 1000.0) << "Ctrl: the roll runs 10000 times the step";
  skip_ = true;
  // 0.4 / 0.0125 = 32 frames, and the last one, which ends the process, is not counted.
  EXPECT_EQ(FramesToEnd(0.0125, 100), 31) << "Esc, then a fade of 0.4 s under Ctrl";
}

TEST_F(StaffProcessTest, WithoutMusicTheRollRunsOnPlayTime)
{
  struct music_case {
    uint32_t music;
    int frames;
  };
  // The 60-second roll is over in the 121st frame of half a second, then
  // fades for 4 seconds; a playing track's clock (standing still here)
  // keeps the roll waiting for the music.
  for (const music_case c : {music_case{0, 127}, music_case{5000, 200}}) {
    SCOPED_TRACE(c.music);
    while (CProcess* top = CProcess::Top()) top->Release();
    // Set before the start, since the roll takes its starting point from the music; 0 stands for
    // no music playing.
    music_ = c.music;
    ASSERT_TRUE(BeginStaffroll(u"staff_test", true));
    // Without music the fade takes 4 / 0.5 = 8 frames, from the 121st to the 128th, so 127 come
    // before the last. With the clock stuck at 5000 the limit of 200 is reached.
    EXPECT_EQ(FramesToEnd(0.5, 200), c.frames);
  }
}

TEST_F(StaffProcessTest, AFailedStartStillRunsAndFadesOut)
{
  LogCapture log;
  EXPECT_FALSE(BeginStaffroll(u"staff_missing", true));
  EXPECT_NE(log.Text().find("staffroll begin error(new CStaffRoll)"), std::string::npos);
  ASSERT_NE(StaffRollState().process, nullptr);
  EXPECT_EQ(CProcess::Top()->Name(), "Staffroll");
  EXPECT_EQ(FramesToEnd(0.5, 20), 7) << "no roll: the fade of 4 s starts at once and ends in the eighth frame";
}

namespace {

// Gives the largest difference among the three low colour bytes; the top byte, alpha, is ignored.
// 0xFF102030 and 0x00112030 differ by 1.
int ChannelDifference(uint32_t a, uint32_t b)
{
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
  return most;
}

}  // namespace

TEST_F(StaffProcessTest, LinesLookAsTheFontDrawsThemWithTheirShadows)
{
  text_engine::Initialize();
  write_program_file("data/staff_lines.dat", Record(1, 60000) + Record(10, 0, 'C', "Credits [x] gj") +
                                                 Record(13, 0, 'L', "With thanks to everyone") + Record(100, 1300) +
                                                 Record(101, 0));
  struct frame_case {
    bool dark;
    uint32_t music;
  };
  for (const frame_case c : {frame_case{true, 20000}, frame_case{false, 20000}, frame_case{false, 23333}}) {
    SCOPED_TRACE(testing::Message() << (c.dark ? "dark " : "light ") << c.music);
    while (CProcess* top = CProcess::Top()) top->Release();
    // The roll has to begin at time 0 and only then have its clock moved forward; begun at 20000
    // it would be compressed into the time left.
    music_ = 0;
    ASSERT_TRUE(BeginStaffroll(u"staff_lines", c.dark));
    Frame(0.0);
    music_ = c.music;
    // Two frames are needed because Frame draws before it updates: the first brings the roll to
    // the new time, the second puts that state on the screen.
    Frame(0.0);
    Frame(0.0);
    const std::vector<uint32_t> shown = back_buffer_picture();

    // The same lines drawn glyph by glyph with the roll's fonts.
    const CStaffRoll& roll = *StaffRollState().rolls[0];
    ASSERT_EQ(roll.shown_lines.size(), 2u);
    const uint32_t background = c.dark ? 0xFF000000u : 0xFFFFFFFFu;
    dev()->BeginScene();
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET, background, 1.0f, 0);
    for (const staff_line& line : roll.shown_lines) {
      FontDesc desc = GetInterfaceFontInfo()->block[0];
      // A negative lfHeight asks Windows for a character height and not a cell height.
      desc.font.lfHeight = -static_cast<LONG>(line.font == 0 ? 60 : 20);
      D3DFont* font = nullptr;
      ASSERT_TRUE(SUCCEEDED(D3DFont::Open(&font, desc, line.font == 0 ? 256 : 128)));
      const double clock = roll.Clock(c.music);
      // Maps the line's life onto its path: 720 at its start, just below the screen, 0 halfway and
      // -720 at its end.
      const double y = (clock - line.end) / (line.start - line.end) * 2.0 * 720 - 720;
      // Widens byte by byte, which is right only for ASCII text such as this table's.
      const std::u16string text(line.text.begin(), line.text.end());
      // The grey shadow goes down first, one pixel right and down, so that the text covers it
      // where they overlap.
      DrawStaffText(*font, float(line.x + 1), float(y + 1), text, 0xFF808080);
      DrawStaffText(*font, float(line.x), float(y), text, c.dark ? 0xFFFFFFFF : 0xFF000000);
      D3DFont::Release(font);
    }
    dev()->EndScene();
    const std::vector<uint32_t> expected = back_buffer_picture();

    int text_pixels = 0, mismatches = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // Counted so that two blank screens, which would match perfectly, cannot pass.
      if (expected[i] != background) ++text_pixels;
      // One step per colour channel is allowed for rounding in the blending.
      if (ChannelDifference(shown[i], expected[i]) > 1) ++mismatches;
    }
    EXPECT_GT(text_pixels, 500) << "the lines are on the screen";
    EXPECT_EQ(mismatches, 0);
  }
  while (CProcess* top = CProcess::Top()) top->Release();
  // Comes after the processes are released, so that no roll outlives the text engine it draws
  // with.
  text_engine::Shutdown();
}
