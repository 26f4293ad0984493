#pragma once
// The notice after a run that did not end cleanly: it shows before the log
// is recreated, so the previous run's log can still go to support, and it
// lets the player start the game or return to the desktop.
#include "shell/safe_start_ids.h"
#include "shell/service_interfaces.h"

#include <cstdint>
#include <string>
#include <vector>

// A text file of the program's "doc" folder as UTF-16 (its bytes taken two
// at a time); empty when it cannot be read.
std::u16string ReadDocumentText(const char16_t* name);

// The notice: its text is "emergency.txt"; starting clears `SafetyQuit`.
class SafeStartNotice : public notice_page {
 public:
  std::u16string title() override;
  std::u16string text() override;
  // Read before the archives are mounted: from the language's copy of its
  // interface texts among the documents.
  std::u16string button_text(int id) override;
  int command(int id) override;
  void opened(void* window) override;
  void closed(void* window) override;
};

// The crash guard of start-up: when `SafetyQuit` is still set the notice
// is shown (after `SafetyPause` has turned on pausing while inactive).
// False when the player chose to return: start-up ends at once.
bool RunCrashGuard();

// The support report: the whole log file, then "support.txt", then a
// 16-bit terminator, as bytes.
std::vector<uint8_t> SupportReport();
// UTF-8 of a text with every byte outside the unreserved set as %XX.
std::string PercentEncode(const std::u16string& text);
// The mail link: the support address (text `SupportAddress` of settings key
// "network"), the product title and text 159 as the subject, text 149
// (already encoded) as the body.
std::string SupportMailLink();
// Puts the report on the clipboard and opens the mail.
void SendSupportMail();
