#pragma once
// The backlog: every message the player has seen, with its speaker, face,
// voices, font and lines, oldest first. A message is gathered in the
// current record while it is shown and moves into the backlog when its page
// ends; scripts, choices and message boxes add whole entries.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font_desc.h"

struct MessageRecord {
  std::u16string name;
  std::u16string face;
  std::vector<std::u16string> voices;  // may hold empty names
  FontDesc font{};
  std::vector<std::u16string> lines;  // with their markup
};

class MessageBacklog {
 public:
  // Unless the view is open: the voice (an empty one for null) joins the
  // current record.
  void AddVoice(const char16_t* voice);
  // A line of the current record; after a line that leaves a colour open,
  // a text that does not start a group of its own gets "[]" in front.
  void AppendLine(std::u16string_view text);
  // The current record moves into the backlog when it has a voice or a
  // non-blank line, the view is closed and recording is not disabled; the
  // current record is reset in every case.
  void CommitRecord();
  void ResetRecord();
  // A whole entry, leaving the message being gathered as it is.
  void RecordLog(const char16_t* text, const char16_t* name, const char16_t* voice, const char16_t* face);
  // The backlog on the log: the open view's page, then the newest record.
  // `page` is the view's four entries (null where empty), or null.
  void DumpBacklog(const MessageRecord* const* page) const;

  // The scenario reset: no records, the current one reset.
  void Clear();
  void SetViewOpen(bool open) { view_open_ = open; }
  bool view_open() const { return view_open_; }

  const std::deque<MessageRecord>& records() const { return records_; }
  const MessageRecord& current() const { return current_; }
  // The message being gathered, whose name and face the text commands set.
  MessageRecord& current() { return current_; }

 private:
  std::deque<MessageRecord> records_;
  MessageRecord current_;
  bool view_open_ = false;
};

// The scenario's backlog.
MessageBacklog& GetMessageBacklog();
