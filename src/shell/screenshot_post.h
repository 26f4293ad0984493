#pragma once
// Posting a saved screenshot to the info server: the server's posting rules
// first, then a title and a spoiler mark, a confirmation, the upload as a
// multipart form, and the server's answer.
#include "shell/config_page.h"

#include <string>

namespace screenshot_post_ids {
constexpr int kRules = 1303, kTitleLabel = 1304, kTitle = 1305, kSpoiler = 1306, kSend = 1433;
}

// The pages of the info server that posting uses.
inline constexpr char kPostingRulesPage[] = "../ss_regulation.php";
inline constexpr char kPostingUploadPage[] = "../ss_upload.php";

class screenshot_post_page : public config_page {
 public:
  // `file_name` is the saved screenshot's path.
  explicit screenshot_post_page(std::u16string file_name);
  // Fetches the rules; a failed request or a reply that is no rules text
  // ends the page with its message box.
  void open() override;
  void close() override {}

 protected:
  void on_command(int id) override;

 private:
  void send();

  std::u16string file_name_;
};

// Posting is possible: an account is held (so the network may be used)
// and the scenario allows posting (its system flag 13).
bool screenshot_posting_possible();

// The posting dialog over the game in dialog-box mode; nothing without a
// display.
void ShowScreenshotPostDialog(const std::u16string& file_name);
