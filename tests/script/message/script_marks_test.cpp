/*
 * Checks the two stores that remember, per script, which messages were read and which choices were
 * taken, with their files in a temporary folder. Read marks change in memory and reach the file
 * through SaveChangedReadMarks, while MarkChoiceSeen writes its file itself. Both stores load
 * their file on the first mark, so a second store on the same file shows what was really saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "script/log_capture.h"
#include "script/message/read_marks.h"
#include "script/message/seen_choices.h"
#include "script/system_flags.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"

namespace {

std::string Bytes(std::initializer_list<int> values)
{
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// "ab" as the files store a name.
const std::string kNameAb = Bytes({'a', 0, 'b', 0, 0, 0});

class ScriptMarksTest : public testing::Test {
 protected:
  void SetUp() override
  {
    reads_.file = folder_.wide("save/save900.dat");
    choices_.file = folder_.wide("save/save901.dat");
  }
  std::filesystem::path ReadFile() const { return folder_.path() / "save/save900.dat"; }
  std::filesystem::path ChoiceFile() const { return folder_.path() / "save/save901.dat"; }

  temp_folder folder_;
  scoped_settings settings_;
  ReadMarkStore reads_;
  SeenChoiceStore choices_;
};

TEST_F(ScriptMarksTest, ReadMarksRoundTripInTheFileLayout)
{
  EXPECT_TRUE(MarkMessageRead(reads_, u"script\\ab.scb", 17));
  EXPECT_TRUE(MarkMessageRead(reads_, u"script\\ab.scb", 0));
  // False because message 17 is already marked; the result tells whether the message was new. The
  // repeat still updates last_marked, which would otherwise be 0 here.
  EXPECT_FALSE(MarkMessageRead(reads_, u"script\\ab.scb", 17));
  EXPECT_FALSE(reads_.current_unread);
  EXPECT_EQ(reads_.last_marked, 17);
  ASSERT_TRUE(reads_.dirty);
  SaveChangedReadMarks(reads_);
  EXPECT_FALSE(reads_.dirty);
  // Message 17 is bit 1 of byte 2.
  EXPECT_EQ(temp_folder::read(ReadFile()), Bytes({1, 0, 0, 0}) + kNameAb + Bytes({3, 0, 0, 0, 1, 0, 2}));

  ReadMarkStore again{reads_.file, {}};
  // The mark loads the file first and finds message 0 there. Folder, extension and letter case do
  // not count, so "AB" is the same script.
  EXPECT_FALSE(MarkMessageRead(again, u"AB", 0));
  EXPECT_EQ(again.entries, reads_.entries);
}

TEST_F(ScriptMarksTest, OneScriptInTwoLetterCasesSharesAnEntry)
{
  EXPECT_TRUE(MarkMessageRead(reads_, u"script\\Trial.scb", 3));
  EXPECT_FALSE(MarkMessageRead(reads_, u"SCRIPT/TRIAL.SCB", 3));
  EXPECT_EQ(reads_.entries.size(), 1u);
  EXPECT_TRUE(MarkChoiceSeen(choices_, u"script\\Trial.scb", 0, 2));
  // True although the choice is already known: unlike MarkMessageRead, this result tells that the
  // choice is on record, not that it is new.
  EXPECT_TRUE(MarkChoiceSeen(choices_, u"trial", 0, 2));
  EXPECT_EQ(choices_.entries.size(), 1u);
}

TEST_F(ScriptMarksTest, OutOfRangeNumbersAreRefused)
{
  for (int32_t n : {-1, kLargestMarkNumber + 1, INT32_MAX}) {
    EXPECT_FALSE(MarkMessageRead(reads_, u"ab", n)) << n;
    EXPECT_FALSE(MarkChoiceSeen(choices_, u"ab", n, 1)) << n;
  }
  EXPECT_TRUE(reads_.entries.empty());
  EXPECT_TRUE(MarkMessageRead(reads_, u"ab", kLargestMarkNumber));
  // One bit per message, so the largest number n needs n / 8 + 1 bytes.
  EXPECT_EQ(reads_.entries[0].bits.size(), std::size_t(kLargestMarkNumber / 8 + 1));
}

TEST_F(ScriptMarksTest, UnreadMessageEndsSkipUnlessUnseenTextIsSkipped)
{
  for (int32_t unseen : {0, 1}) {
    // Forgets message 4 from the pass before, so that it is unread again.
    ClearReadMarks(reads_);
    scoped_setting skip_unseen(settings::MsgSkipUnseen, unseen);
    StoreSystemFlagValue(MsgSkipMode, 1);
    MarkMessageRead(reads_, u"ab", 4);
    EXPECT_EQ(SystemFlagValue(MsgSkipMode), unseen);
    StoreSystemFlagValue(MsgSkipMode, 1);
    MarkMessageRead(reads_, u"ab", 4);  // read before: skipping goes on
    EXPECT_EQ(SystemFlagValue(MsgSkipMode), 1);
  }
  StoreSystemFlagValue(MsgSkipMode, 0);
}

TEST_F(ScriptMarksTest, DamagedFilesAreNotLoadedAndNotOverRead)
{
  // Both files begin with a four-byte count of scripts. In the cases below, each length promises
  // more than follows: five bytes of marks where two are left, or three choices where one is left.
  const std::string count_one = Bytes({1, 0, 0, 0});
  const struct {
    const char* what;
    std::string reads;
    std::string choices;
  } cases[] = {
      {"short count", Bytes({1, 0}), Bytes({1, 0})},
      {"count past the bytes", Bytes({2, 0, 0, 0}) + kNameAb + Bytes({0, 0, 0, 0}),
       Bytes({2, 0, 0, 0}) + kNameAb + Bytes({0, 0, 0, 0})},
      {"name without its end", count_one + Bytes({'a', 0, 'b', 0}), count_one + Bytes({'a', 0, 'b'})},
      {"length past the bytes", count_one + kNameAb + Bytes({5, 0, 0, 0, 1, 2}),
       count_one + kNameAb + Bytes({1, 0, 0, 0, 3, 0, 0, 0, 9, 0, 0, 0})},
      {"huge length", count_one + kNameAb + Bytes({0xff, 0xff, 0xff, 0xff}),
       count_one + kNameAb + Bytes({1, 0, 0, 0, 0xff, 0xff, 0xff, 0x3f})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    temp_folder::write(ReadFile(), c.reads);
    temp_folder::write(ChoiceFile(), c.choices);
    ClearReadMarks(reads_);
    ClearChoiceMarks(choices_);
    LogCapture log;
    EXPECT_FALSE(MarkMessageRead(reads_, u"ab", 1));
    // The store stays unloaded, so the next mark tries the file again instead of replacing it with
    // an almost empty one.
    EXPECT_FALSE(reads_.loaded);
    EXPECT_FALSE(MarkChoiceSeen(choices_, u"ab", 0, 1));
    EXPECT_FALSE(choices_.loaded);
    const std::string text = log.Text();
    EXPECT_NE(text.find("Read-message marks: damaged file"), std::string::npos);
    EXPECT_NE(text.find("Seen choices: damaged file"), std::string::npos);
    // The damaged files are kept as they were.
    EXPECT_EQ(temp_folder::read(ReadFile()), c.reads);
    EXPECT_EQ(temp_folder::read(ChoiceFile()), c.choices);
  }
  // Once the file is whole again, the next mark loads it.
  std::filesystem::remove(ReadFile());
  // A missing file counts as an empty store, so loading succeeds here.
  EXPECT_TRUE(MarkMessageRead(reads_, u"ab", 1));
  EXPECT_TRUE(reads_.loaded);
}

TEST_F(ScriptMarksTest, SeenChoicesRoundTripAndTheSameChoiceIsWrittenOnce)
{
  EXPECT_TRUE(MarkChoiceSeen(choices_, u"script\\ab.scb", 1, 7));
  // After the name come the number of choice points and, for each point, a count and its values.
  // Point 0 has none and is stored as a zero count; point 1 has one value, 7.
  EXPECT_EQ(temp_folder::read(ChoiceFile()),
            Bytes({1, 0, 0, 0}) + kNameAb + Bytes({2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0}));
  // With the file gone, a needless second write would bring it back.
  std::filesystem::remove(ChoiceFile());
  EXPECT_TRUE(MarkChoiceSeen(choices_, u"script\\ab.scb", 1, 7));
  EXPECT_FALSE(std::filesystem::exists(ChoiceFile()));  // nothing new: not written again
  EXPECT_EQ(choices_.entries[0].points[1], std::vector<uint32_t>{7});

  EXPECT_TRUE(MarkChoiceSeen(choices_, u"ab", 0, 3));
  SeenChoiceStore again{choices_.file, {}};
  ASSERT_TRUE(LoadChoiceMarks(again, again.file.c_str()));
  EXPECT_EQ(again.entries, choices_.entries);
}

TEST_F(ScriptMarksTest, FailedWritesAreReported)
{
  // A regular file where the save folder should be: nothing can be written.
  temp_folder::write(folder_.path() / "save", "not a folder");
  LogCapture log;
  EXPECT_FALSE(MarkChoiceSeen(choices_, u"ab", 0, 1));
  // True even though nothing can be written: marking happens in memory, and the failure shows
  // later, when dirty stays set after the save.
  EXPECT_TRUE(MarkMessageRead(reads_, u"ab", 0));
  SaveChangedReadMarks(reads_);
  EXPECT_TRUE(reads_.dirty);  // tried again next frame
}

}  // namespace
