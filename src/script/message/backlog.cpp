/*
 * Gathers one message at a time in the current record and moves it to the end of the backlog in
 * CommitRecord, which then starts a fresh record. RecordLog sends a whole entry down the same path
 * while the unfinished message is set aside. An open view keeps out new voices and records;
 * existing records stay until Clear.
 */
#include "script/message/backlog.h"

#include <utility>

#include "foundation/log.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_markup.h"
#include "script/system_flags.h"

namespace {

// The last bracket group of the line sets a colour (it is not "[]").
bool LeavesColourOpen(std::u16string_view line)
{
  // "[red]text" leaves a colour open, while "[red]text[]" closes it. A "]" at the very start has
  // nothing before it and counts as closed.
  const std::size_t close = line.rfind(u']');
  return close != std::u16string_view::npos && close >= 1 && line[close - 1] != u'[';
}

bool HasVisibleLine(const std::vector<std::u16string>& lines)
{
  const std::u16string& blanks = message_markup::BlankSet();
  for (const std::u16string& line : lines)
    if (!message_markup::IsBlankLine(line, blanks)) return true;
  return false;
}

void DumpRecord(const MessageRecord& record)
{
  debug_log_w(u" name  : %s", record.name.c_str());
  if (!record.face.empty()) debug_log_w(u" face  : %s", record.face.c_str());
  for (const std::u16string& voice : record.voices) debug_log_w(u" voice : %s", voice.c_str());
  for (std::size_t i = 0; i < record.lines.size(); ++i)
    debug_log_w(i == 0 ? u" msg   : %s" : u"         %s", record.lines[i].c_str());
}

}  // namespace

MessageBacklog& GetMessageBacklog()
{
  static MessageBacklog backlog;
  return backlog;
}

void MessageBacklog::AddVoice(const char16_t* voice)
{
  if (view_open_) return;
  // An empty name counts as a voice too, so CommitRecord keeps the record even when its lines are
  // blank.
  current_.voices.emplace_back(voice ? voice : u"");
}

void MessageBacklog::AppendLine(std::u16string_view text)
{
  // After "[red]Hello", the line "world" is stored as "[]world".
  const bool reopen =
      !current_.lines.empty() && (text.empty() || text[0] != u'[') && LeavesColourOpen(current_.lines.back());
  current_.lines.push_back(reopen ? u"[]" + std::u16string(text) : std::u16string(text));
}

void MessageBacklog::CommitRecord()
{
  if (!view_open_ && !GetSystemFlag(DisableRecord) && (!current_.voices.empty() || HasVisibleLine(current_.lines))) {
    records_.emplace_back();
    // Swapping moves the strings without copying; the reset below then prepares the empty record
    // left in current_.
    std::swap(records_.back(), current_);
  }
  ResetRecord();
}

void MessageBacklog::ResetRecord()
{
  current_.lines.clear();
  current_.lines.reserve(3);
  current_.font = CurrentMessageLayerSet().font_desc;
  current_.voices.clear();
  current_.face.clear();
  current_.name.clear();
}

void MessageBacklog::RecordLog(const char16_t* text, const char16_t* name, const char16_t* voice, const char16_t* face)
{
  MessageRecord interrupted;
  // Sets the message being gathered aside; the second swap restores it after the commit. With the
  // view open the record stays empty and is not stored.
  std::swap(interrupted, current_);
  if (!view_open_) {
    current_.name = name ? name : u"";
    current_.face = face ? face : u"";
    AddVoice(voice);
    current_.font = CurrentMessageLayerSet().font_desc;
    if (!text || !*text)
      current_.lines.emplace_back();
    else
      current_.lines = message_markup::SplitScriptText(text);
  }
  message_markup::NormaliseBacklogLines(current_.lines, message_markup::BlankSet());
  CommitRecord();
  std::swap(interrupted, current_);
}

void MessageBacklog::DumpBacklog(const MessageRecord* const* page) const
{
  // The debug log writes only while DebugMsgFlag is on.
  if (records_.empty()) {
    debug_log("<none>");
    return;
  }
  if (view_open_ && page) {
    // The page ends at its first null entry.
    for (int i = 0; i < 4 && page[i]; ++i) {
      debug_log("<back %d>", i);
      DumpRecord(*page[i]);
    }
  }
  debug_log("<new>");
  DumpRecord(records_.back());
}

void MessageBacklog::Clear()
{
  records_.clear();
  ResetRecord();
}
