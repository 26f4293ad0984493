/*
 * Drives the script's system flags through SetSystemFlag and GetSystemFlag and checks both the
 * answers and the side effects on the scenario's services. Recording services stand in for the
 * real ones and write to the shared g_record, which the tests read back. StoreSystemFlagValue sets
 * a starting value directly. The fixture clears the record and the flags before each test, so the
 * counts below start from zero.
 */
#include <gtest/gtest.h>

#include "foundation/log.h"
#include "script/null_script_services.h"
#include "script/script_services.h"
#include "script/system_flags.h"

namespace {

struct HookRecord {
  int toggles = 0;
  int closes = 0;
  int resets = 0;
  int realtimeStarts = 0;
  bool backlogOpen = false;
  bool strictWaitSkipped = false;
};
HookRecord g_record;

// The scenario's parts as the flags call them, recorded in g_record.
struct recording_modes : null_reading_mode_service {
  // Keeps the two skip flags equal, as the tests expect of a toggle. It stores them directly,
  // since SetSystemFlag on either one can lead back into this method.
  void toggle_skip_mode() override
  {
    ++g_record.toggles;
    // Anything but 1 counts as off, so a stored 2 would also toggle to on.
    bool on = SystemFlagValue(MsgSkipMode) != 1;
    StoreSystemFlagValue(MsgSkipMode, on);
    StoreSystemFlagValue(MsgSkipFlag, on);
  }
  bool strict_wait_skipped() override { return g_record.strictWaitSkipped; }
};

struct recording_backlog : null_backlog_service {
  bool view_open() override { return g_record.backlogOpen; }
  void close_view() override
  {
    ++g_record.closes;
    g_record.backlogOpen = false;
  }
};

struct recording_window : null_message_window_service {
  void reset_windows() override { ++g_record.resets; }
};

struct recording_scene : null_scene_service {
  void start_realtime_scene(double) override { ++g_record.realtimeStarts; }
};

// Member order matters: the services are declared before the scoped installs that refer to them,
// so the installs are destroyed first and none outlives its service.
class SystemFlagsTest : public testing::Test {
 protected:
  void SetUp() override
  {
    g_record = {};
    // DebugMsgFlag is left out because it is the log switch itself; zeroing it would turn logging
    // off for the tests.
    for (uint32_t i = 0; i < SystemFlagCount; ++i)
      if (i != DebugMsgFlag) StoreSystemFlagValue(static_cast<SystemFlag>(i), 0);
  }
  void TearDown() override { logging_enabled = 1; }

  recording_modes modes_;
  recording_backlog backlog_;
  recording_window window_;
  recording_scene scene_;
  scoped_install<reading_mode_service> modes_installed_{scenario_reading_modes(), modes_};
  scoped_install<backlog_service> backlog_installed_{scenario_backlog(), backlog_};
  scoped_install<message_window_service> window_installed_{scenario_message_window(), window_};
  scoped_install<scene_service> scene_installed_{scenario_scene(), scene_};
};

TEST_F(SystemFlagsTest, PlainFlagReturnsItsOldState)
{
  // The answer is the state before the call: false on the first, true on the second.
  EXPECT_FALSE(SetSystemFlag(MsgAutoMode, 1));
  EXPECT_TRUE(SetSystemFlag(MsgAutoMode, 1));
  EXPECT_TRUE(GetSystemFlag(MsgAutoMode));
  StoreSystemFlagValue(MsgAutoMode, 2);
  EXPECT_FALSE(GetSystemFlag(MsgAutoMode));  // only 1 is on
}

TEST_F(SystemFlagsTest, SkipFlagsToggleAndAlwaysAnswerFalse)
{
  EXPECT_FALSE(SetSystemFlag(MsgSkipMode, 1));
  EXPECT_EQ(g_record.toggles, 1);
  EXPECT_TRUE(GetSystemFlag(MsgSkipMode));
  // The toggle above turned on both skip flags, so asking for 1 again changes nothing and the
  // count stays at 1. Asking for 0 differs from the state and toggles a second time.
  EXPECT_FALSE(SetSystemFlag(MsgSkipFlag, 1));  // already in that state
  EXPECT_EQ(g_record.toggles, 1);
  EXPECT_FALSE(SetSystemFlag(MsgSkipFlag, 0));
  EXPECT_EQ(g_record.toggles, 2);
  EXPECT_FALSE(GetSystemFlag(MsgSkipMode));
}

TEST_F(SystemFlagsTest, DisableInputSwitchesAutoAndSkipOffEitherWay)
{
  // Writing 0 to DisableInput also ends auto and skip mode, so both flags are set again in each
  // round.
  for (uint8_t value : {1, 0}) {
    StoreSystemFlagValue(MsgAutoMode, 1);
    StoreSystemFlagValue(MsgSkipMode, 1);
    SetSystemFlag(DisableInput, value);
    EXPECT_FALSE(GetSystemFlag(MsgAutoMode));
    EXPECT_FALSE(GetSystemFlag(MsgSkipMode));
    EXPECT_EQ(GetSystemFlag(DisableInput), value == 1);
  }
}

TEST_F(SystemFlagsTest, DisableSkipClearsSkipMode)
{
  StoreSystemFlagValue(MsgSkipMode, 1);
  // Even switching DisableSkip off ends skip mode.
  SetSystemFlag(DisableSkip, 0);
  EXPECT_FALSE(GetSystemFlag(MsgSkipMode));
}

TEST_F(SystemFlagsTest, DisableLogClosesAnOpenBacklogOnlyWhenAlreadyOn)
{
  g_record.backlogOpen = true;
  // The first call only turns the flag on; the second finds it on already and closes the view.
  SetSystemFlag(DisableLog, 1);
  EXPECT_EQ(g_record.closes, 0);
  SetSystemFlag(DisableLog, 1);
  EXPECT_EQ(g_record.closes, 1);
}

TEST_F(SystemFlagsTest, MultiMsgResetsWindowsOnlyOnChange)
{
  SetSystemFlag(MultiMsg, 0);
  // The flag starts at 0, so writing 0 is no change. Of the two writes of 1, only the first resets
  // the windows.
  EXPECT_EQ(g_record.resets, 0);
  SetSystemFlag(MultiMsg, 1);
  SetSystemFlag(MultiMsg, 1);
  EXPECT_EQ(g_record.resets, 1);
}

TEST_F(SystemFlagsTest, RealtimeSceneStartsClocksOnlyWhenSwitchedOn)
{
  SetSystemFlag(EnableRealtimeScene, 0);
  EXPECT_EQ(g_record.realtimeStarts, 0);
  SetSystemFlag(EnableRealtimeScene, 1);
  EXPECT_EQ(g_record.realtimeStarts, 1);
}

TEST_F(SystemFlagsTest, SkipRenderKeepsTwoCopies)
{
  EXPECT_FALSE(SetSystemFlag(SkipRender, 1));
  // The second copy follows the flag in both directions, while the call still answers with the old
  // state.
  EXPECT_EQ(SkipRenderSecondCopy(), 1);
  EXPECT_TRUE(SetSystemFlag(SkipRender, 0));
  EXPECT_EQ(SkipRenderSecondCopy(), 0);
}

TEST_F(SystemFlagsTest, ReadOnlyComputedAndOutOfRangeFlags)
{
  // A write to these numbers is refused and leaves the stored value at 0.
  for (uint32_t number : {7u, 15u, 22u}) {
    EXPECT_FALSE(SetSystemFlag(number, 1)) << number;
    EXPECT_EQ(SystemFlagValue(static_cast<SystemFlag>(number)), 0) << number;
  }
  // This flag is asked of the reading mode service at each read, so it changes without a store.
  EXPECT_FALSE(GetSystemFlag(StrictWaitSkipped));
  g_record.strictWaitSkipped = true;
  EXPECT_TRUE(GetSystemFlag(StrictWaitSkipped));
  EXPECT_FALSE(GetSystemFlag(27));
  // As an unsigned number -1 is 4294967295, past the range like 27, and must not be used as an
  // index.
  EXPECT_FALSE(GetSystemFlag(static_cast<uint32_t>(-1)));
  EXPECT_FALSE(SetSystemFlag(27, 1));
}

TEST_F(SystemFlagsTest, DebugMsgFlagIsTheLogSwitch)
{
  // True is the old state: logging is on when a test starts, and TearDown switches it on again
  // after this one.
  EXPECT_TRUE(SetSystemFlag(DebugMsgFlag, 0));
  EXPECT_EQ(logging_enabled.load(), 0);
  EXPECT_FALSE(GetSystemFlag(DebugMsgFlag));
  EXPECT_FALSE(SetSystemFlag(DebugMsgFlag, 1));
  EXPECT_EQ(logging_enabled.load(), 1);
}

}  // namespace
