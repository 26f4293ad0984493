// The staff roll: its table, its timing against the music, skipping and
// fast-forward, and the fade that ends it.
#include <cstdlib>
#include <cstring>

#include "../menu_toolkit/menu_fixture.h"
#include "foundation/registry.h"
#include "platform/little_endian.h"
#include "script/log_capture.h"
#include "system_menus/staff_roll/staff_process.h"
#include "system_menus/staff_roll/staff_roll.h"

namespace {

// Fills one table record by hand: two little-endian numbers, the alignment letter, then the text
// up to the record's end. Text over 256 bytes would run past the 265-byte record, so callers keep
// it short.
std::string Record(int32_t type, int32_t value, char align = 'C', const std::string& text = "")
{
  std::string bytes(kStaffRecordSize, '\0');
  // The cast to unsigned keeps the bit pattern, so a negative value would be stored in two's
  // complement.
  store_le32(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(type));
  store_le32(reinterpret_cast<uint8_t*>(bytes.data()) + 4, static_cast<uint32_t>(value));
  bytes[8] = align;
  std::memcpy(bytes.data() + 9, text.data(), text.size());
  return bytes;
}

// Lines 40 pixels high and 100 wide in every font; no pictures.
staff_roll_metrics Metrics()
{
  staff_roll_metrics m;
  m.line_height = [](int) { return 40.0; };
  m.text_width = [](int, const std::string&) { return 100; };
  // The roll takes an empty texture as a failed load: it logs the picture's name and adds no line
  // for it.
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
  // Capturing starts after the valid table has loaded, so the text holds only what the two refused
  // ones log.
  LogCapture log;
  CStaffRoll odd(0, Metrics());
  EXPECT_FALSE(Load(odd, Record(100, 0) + Record(101, 0) + "x"));
  EXPECT_FALSE(Load(odd, ""));
  const std::string text = log.Text();
  EXPECT_NE(text.find("SSRData load error(size:531 265)"), std::string::npos) << text;
  EXPECT_NE(text.find("SSRData load error(size:0 265)"), std::string::npos);
}

TEST(StaffRoll, ALateRollIsCompressedToEndWithTheMusic)
{
  // The first argument is the music time at creation. It is 3000 past the wanted start of 5000, so
  // the 60000 ms roll has only 57000 left and runs faster to end on time.
  CStaffRoll roll(8000, Metrics());
  ASSERT_TRUE(Load(roll, Record(0, 5000) + Record(1, 60000) + Record(10, 0, 'C', "Staff") + Record(100, 40) +
                             Record(11, 0, 'L', "Names") + Record(101, 20)));
  EXPECT_DOUBLE_EQ(roll.end_time, 57000.0);
  ASSERT_EQ(roll.pending_lines.size(), 2u);
  const staff_line& first = roll.pending_lines[0];
  EXPECT_DOUBLE_EQ(first.start, 0.0) << "the roll starts at once";
  // The time for 1440 pixels, two screen heights, at the roll's speed of 140 pixels in 57000 ms.
  // It is far beyond end_time, so this line is still shown when the roll is over.
  EXPECT_DOUBLE_EQ(first.end, 1440.0 * 57000.0 / 140.0) << "total height 40 + 40 + 40 + 20";
  EXPECT_EQ(first.x, (1280 - 100) / 2);
  EXPECT_EQ(roll.pending_lines[1].x, 10) << "left with the margin";
  // 80 of the 140 pixels lie above this line: "Staff" with 40 and the gap with 40.
  EXPECT_DOUBLE_EQ(roll.pending_lines[1].start, 57000.0 * 80.0 / 140.0);

  EXPECT_DOUBLE_EQ(roll.Clock(8000), 0.0);
  EXPECT_FALSE(roll.Step(roll.Clock(64999), true));
  // 90000 - 8000 would be 82000; the clock never passes end_time, so a late reading still lands
  // exactly on the end.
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
  // The two numbers are the height at the second end record and at the first. Only "odd" came
  // before the first, and "after" adds another 40.
  EXPECT_NE(text.find("font time error(80.000000 - 40.000000)"), std::string::npos);
  EXPECT_EQ(roll.pending_lines[0].x, 0) << "an unknown alignment";
  EXPECT_EQ(roll.pending_lines[1].x, 1280 - 100 - 10);
  EXPECT_DOUBLE_EQ(roll.end_time, 1000.0) << "the first end record counts";
}

TEST(StaffRoll, ARollWithoutHeightOrLengthEndsAtOnce)
{
  // One table lacks height and the other a length. Loading still succeeds, so the roll has to be
  // over at clock 0 or its process would wait for an end that never comes.
  for (const std::string& bytes : {Record(1, 1000) + Record(101, 0), Record(10, 0) + Record(101, 0)}) {
    CStaffRoll roll(0, Metrics());
    ASSERT_TRUE(Load(roll, bytes));
    EXPECT_TRUE(roll.pending_lines.empty());
    EXPECT_TRUE(roll.Step(roll.Clock(0), true));
  }
}

namespace {

class StaffProcessTest : public MenuFixture {
 protected:
  void SetUp() override
  {
    MenuFixture::SetUp();
    ::setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
    saved_ = StaffRollIo();
    // The three functions are, in order, the music time, the hurry key and the skip key. They read
    // the members at each call, so a test can change a key between two frames.
    StaffRollIo() = {[this] { return music_; }, [this] { return hurry_; }, [this] { return skip_; }};
    write_program_file("data/staff_test.dat", Record(1, 60000) + Record(100, 40) + Record(101, 0));
  }
  void TearDown() override
  {
    while (CProcess* top = CProcess::Top()) top->Release();
    // The replaced functions point into this fixture and must not outlive it.
    StaffRollIo() = saved_;
    ::unsetenv("GAME_USER_ROOT");
    MenuFixture::TearDown();
  }
  // One frame as the frame step runs it; false once the process is gone.
  bool Frame(double step)
  {
    CStaffProcess* process = StaffRollState().process;
    if (process == nullptr) return false;
    dev()->BeginScene();
    process->Draw();
    dev()->EndScene();
    // Updating comes after drawing, and it is the step that can end the process, so the state is
    // read again for the result.
    process->Update(step);
    return StaffRollState().process != nullptr;
  }
  // Frames of the step before the one that ends the process, at most `limit`.
  int FramesToEnd(double step, int limit)
  {
    // Counts the frames that left the process alive; reaching limit means it had not ended yet.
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
  // Removing the stored value makes this the first roll, whatever an earlier run left behind.
  DeleteRegistryValue(u"main", u"StaffSkip");
  ASSERT_TRUE(BeginStaffroll(u"staff_test", true));
  ASSERT_EQ(CProcess::Top()->Name(), "Staffroll");
  DWORD stored = 0, size = 0;
  ASSERT_TRUE(ReadRegistryValue(u"main", u"StaffSkip", &stored, sizeof stored, &size));
  EXPECT_EQ(stored, 1u) << "written for the next time";
  EXPECT_EQ(StaffRollState().skip, 0u) << "this roll keeps what was read";
  skip_ = hurry_ = true;
  // 20 frames of 0.5 s are 10 s of a 60 s roll. Had either key worked, the process would have
  // ended within them.
  EXPECT_EQ(FramesToEnd(0.5, 20), 20) << "neither skipped nor hurried";

  while (CProcess* top = CProcess::Top()) top->Release();
  ASSERT_TRUE(BeginStaffroll(u"staff_test", false));
  EXPECT_EQ(StaffRollState().skip, 1u);
  // Only the skip key is let go; hurry_ stays set, which gives the offset of 0.1 * 10000 below and
  // later shortens the fade.
  skip_ = false;
  Frame(0.1);
  EXPECT_DOUBLE_EQ(StaffRollState().rolls[0]->time_offset, 1000.0) << "Ctrl: the roll runs 10000 times the step";
  skip_ = true;
  // Hurrying makes the 4 s fade ten times as fast. It takes 0.4 / 0.0125 = 32 frames, of which the
  // last is not counted.
  EXPECT_EQ(FramesToEnd(0.0125, 100), 31) << "Esc, then a fade of 0.4 s under Ctrl";
}

TEST_F(StaffProcessTest, AFailedStartStillRunsAndFadesOut)
{
  LogCapture log;
  // No table of this name was written, so the start reports failure, yet the process exists and
  // has to be run to its end like any other.
  EXPECT_FALSE(BeginStaffroll(u"staff_missing", true));
  EXPECT_NE(log.Text().find("staffroll begin error(new CStaffRoll)"), std::string::npos);
  ASSERT_NE(StaffRollState().process, nullptr);
  EXPECT_EQ(CProcess::Top()->Name(), "Staffroll");
  EXPECT_EQ(FramesToEnd(0.5, 20), 7) << "no roll: the fade of 4 s starts at once and ends in the eighth frame";
}
