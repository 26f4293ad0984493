/*
 * Drives a bare MessageBacklog and compares its stored records with what was put in. A page goes
 * through ResetRecord, AppendLine, AddVoice and CommitRecord, in that order, and the fixture's
 * Page runs this sequence in one call. RecordLog is the other way in: it stores a finished entry
 * and leaves the page under construction alone. Both are refused while the view is marked open,
 * and a global system flag also keeps pages out.
 */
#include <gtest/gtest.h>

#include <string>

#include "script/log_capture.h"
#include "script/message/backlog.h"
#include "script/system_flags.h"

namespace {

class BacklogTest : public testing::Test {
 protected:
  void SetUp() override
  {
    // The flags are global and would carry over into the next test, so TearDown sets them again,
    // even when a failed ASSERT ends a test early.
    StoreSystemFlagValue(DisableRecord, 0);
    StoreSystemFlagValue(DebugMsgFlag, 1);
  }
  void TearDown() override
  {
    StoreSystemFlagValue(DisableRecord, 0);
    StoreSystemFlagValue(DebugMsgFlag, 1);
  }

  // A null voice adds none, while an empty string adds an empty entry.
  void Page(std::initializer_list<const char16_t*> lines, const char16_t* voice = nullptr)
  {
    backlog_.ResetRecord();
    for (const char16_t* line : lines) backlog_.AppendLine(line);
    if (voice) backlog_.AddVoice(voice);
    backlog_.CommitRecord();
  }

  MessageBacklog backlog_;
};

TEST_F(BacklogTest, PagesAreRecordedWhenTheyHaveAVoiceOrText)
{
  Page({u"  ", u""});
  EXPECT_TRUE(backlog_.records().empty());
  Page({u"  ", u""}, u"");  // an empty voice entry is a voice too
  Page({u"Hello"});
  ASSERT_EQ(backlog_.records().size(), 2u);
  EXPECT_EQ(backlog_.records()[1].lines, std::vector<std::u16string>{u"Hello"});
  EXPECT_TRUE(backlog_.current().lines.empty());

  // This page has both text and a voice, so only the flag can keep it out; the next page then
  // lands at index 2.
  StoreSystemFlagValue(DisableRecord, 1);
  Page({u"Not kept"}, u"v01");
  StoreSystemFlagValue(DisableRecord, 0);
  Page({u"Kept"});
  ASSERT_EQ(backlog_.records().size(), 3u);
  EXPECT_EQ(backlog_.records()[2].lines[0], u"Kept");

  backlog_.SetViewOpen(true);
  Page({u"Behind the view"}, u"v02");
  EXPECT_EQ(backlog_.records().size(), 3u);
}

TEST_F(BacklogTest, AppendLineClosesAColourLeftOpen)
{
  // A line that opens a group of its own gets no closing [] in front, and a lone ] in the previous
  // line leaves nothing to close.
  const struct {
    const char16_t* previous;
    const char16_t* text;
    const char16_t* stored;
  } cases[] = {
      {u"[ff0000]red", u"plain", u"[]plain"}, {u"[ff0000]red", u"", u"[]"},
      {u"[ff0000]red[]", u"plain", u"plain"}, {u"[ff0000]red", u"[00ff00]green", u"[00ff00]green"},
      {u"no group", u"plain", u"plain"},      {u"]starts", u"plain", u"plain"},
  };
  for (const auto& c : cases) {
    backlog_.ResetRecord();
    backlog_.AppendLine(c.previous);
    backlog_.AppendLine(c.text);
    // The label copies three characters, so each previous text needs at least that many.
    EXPECT_EQ(backlog_.current().lines.back(), c.stored) << std::string(c.previous, c.previous + 3);
  }
  backlog_.ResetRecord();
  backlog_.AppendLine(u"first");  // nothing before it
  EXPECT_EQ(backlog_.current().lines.back(), u"first");
}

TEST_F(BacklogTest, RecordLogAddsAWholeEntryAndKeepsTheCurrentMessage)
{
  backlog_.ResetRecord();
  backlog_.AppendLine(u"being shown");
  backlog_.AddVoice(u"v10");

  // Empty text with a null voice is still stored, unlike a blank page, and the null becomes one
  // empty voice entry.
  backlog_.RecordLog(u"", nullptr, nullptr, nullptr);
  ASSERT_EQ(backlog_.records().size(), 1u);
  EXPECT_EQ(backlog_.records()[0].lines, std::vector<std::u16string>{u""});
  EXPECT_EQ(backlog_.records()[0].voices, std::vector<std::u16string>{u""});

  backlog_.RecordLog(u"one\r\ntwo", u"Ria", u"ria_01", u"face_a");
  ASSERT_EQ(backlog_.records().size(), 2u);
  const MessageRecord& added = backlog_.records()[1];
  EXPECT_EQ(added.name, u"Ria");
  EXPECT_EQ(added.face, u"face_a");
  EXPECT_EQ(added.voices, std::vector<std::u16string>{u"ria_01"});
  EXPECT_EQ(added.lines, (std::vector<std::u16string>{u"one", u"two"}));

  backlog_.SetViewOpen(true);
  backlog_.RecordLog(u"hidden", u"Ria", u"ria_02", nullptr);
  EXPECT_EQ(backlog_.records().size(), 2u);

  EXPECT_EQ(backlog_.current().lines, std::vector<std::u16string>{u"being shown"});
  EXPECT_EQ(backlog_.current().voices, std::vector<std::u16string>{u"v10"});
}

TEST_F(BacklogTest, DumpPrintsTheNewestRecord)
{
  {
    LogCapture log;
    backlog_.DumpBacklog(nullptr);
    EXPECT_EQ(log.Text(), "<none>\n");
  }
  backlog_.ResetRecord();
  backlog_.current().name = u"Ria";
  for (const char16_t* line : {u"first", u"second", u"third"}) backlog_.AppendLine(line);
  backlog_.AddVoice(u"ria_01");
  backlog_.AddVoice(u"ria_02");
  backlog_.CommitRecord();

  LogCapture log;
  backlog_.DumpBacklog(nullptr);
  // Each voice repeats its label, while message lines after the first are only indented.
  EXPECT_EQ(log.Text(),
            "<new>\n"
            " name  : Ria\n"
            " voice : ria_01\n"
            " voice : ria_02\n"
            " msg   : first\n"
            "         second\n"
            "         third\n");
}

}  // namespace
