// The state report: the header of the last save, the flags that are on
// and the process stack as a tree with the script frames.
#include <gtest/gtest.h>

#include "foundation/resource_paths.h"
#include "script/log_capture.h"
#include "script/replay_state.h"
#include "script/scene/state_report.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/script_paths.h"
#include "script/system_flags.h"
#include "script/script_files.h"
#include "shell/process.h"

namespace {

// Needs no device, only script files, the engine and the process stack. The engine is shut down
// before each test as well, so that a test does not inherit one that was started with other
// scripts.
class StateReportTest : public testing::Test {
 protected:
  void SetUp() override
  {
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    // Gives the engine a global script whose two functions do nothing.
    WriteScriptFile("_global", "function reload() end\nfunction init() end\n");
    WriteScriptFile(outer_, RecordingScript(outer_, "{}"));
    WriteScriptFile(inner_, RecordingScript(inner_, "{}"));
    DestroyScriptEngine();
  }
  void TearDown() override
  {
    // The engine goes first, then the processes are released from the top of the stack down. The
    // loop ends only because Release takes the top process off.
    DestroyScriptEngine();
    while (CProcess* top = CProcess::Top()) top->Release();
    StoreSystemFlagValue(SaveEnable, 0);
    GetReplayState() = {};
  }
  static std::u16string Path(const std::string& name)
  {
    return ScriptResourcePath(std::u16string(name.begin(), name.end()));
  }

  std::string outer_ = "outer" + std::to_string(::getpid());
  std::string inner_ = "inner" + std::to_string(::getpid());
};

TEST_F(StateReportTest, TheProcessesStandAsATreeWithTheirScriptFrames)
{
  // Nothing here keeps the pointer: the process puts itself on the stack, and TearDown releases it
  // from there.
  new CProcess("Title");
  const std::u16string outer = Path(outer_), inner = Path(inner_);
  ASSERT_TRUE(ExecScriptEntry(&outer, "top"));
  // A call stacks the inner script on the outer one, which makes three processes but only two
  // script frames.
  ASSERT_TRUE(CallScriptEntry(&inner, "inner"));
  struct fixed_header : save_header_reader_t {
    void read(SaveHeaderReport& h) override
    {
      h.size = 272;
      h.version = 6;
      // Printed as 1.2.3: the top byte, the next byte and the lower half.
      h.product_version = 0x01020003;
      h.product_name = "product";
      h.title = u"Crossroads";
      h.filename = "trial";
      h.label = "top";
    }
  } header;
  // The report takes its header from this reader until the test ends, so no save file is needed.
  const scoped_install<save_header_reader_t> reading(save_header_reader(), header);
  StoreSystemFlagValue(SaveEnable, 1);
  GetReplayState().replaying = 1;
  LogCapture log;
  WriteStateReport();
  const std::string text = log.Text();
  const std::string separator(44, '-');
  const std::string expected_head = "AutoSave   : Crossroads\n" + separator +
                                    "\nsize       : 272\nversion    : 6\nProductVer : 1.2.3\nProductName: product\n"
                                    "filename   : trial\nlabel      : top\n";
  // Only the beginning is compared, since the list of flags that follows may hold others besides
  // SaveEnable.
  EXPECT_EQ(text.substr(0, expected_head.size()), expected_head) << text;
  EXPECT_NE(text.find(" SaveEnable"), std::string::npos) << text;
  // Each level of the tree is indented by two more spaces, and a script shows the label it was
  // entered at in brackets.
  EXPECT_NE(
      text.find(" Loading\n\nProcessStack: 3\nScriptStack: 2\n" + separator + "\n|- Title\n  |- Script \"" + outer_ +
                ".scb\" [top]\n    |- Script \"" + inner_ + ".scb\" [inner]\n\nScreenInfo\n" + separator + "\n"),
      std::string::npos)
      << text;
}

}  // namespace
