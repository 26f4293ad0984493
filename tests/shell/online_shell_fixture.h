// The shell's online tests: the online ground (own settings store, no
// account unless given), a desktop that records its message boxes, the
// pages it opens and the downloads it is asked to show and answers
// questions as told, and a scenario whose system flags the test sets.
#pragma once

#include "platform/message_box.h"
#include "shell/null_services.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "support/online_fixture.h"
#include "support/scoped_settings.h"

#include <cstdint>
#include <string>
#include <vector>

struct recording_desktop : null_desktop_service {
  struct box {
    std::u16string text;
    std::u16string caption;
    UINT type;
  };
  int message_box(const std::u16string& text, const std::u16string& caption, UINT type) override
  {
    boxes.push_back({text, caption, type});
    return (type & 0xF) == MB_YESNO ? answer : IDOK;
  }
  void open(const std::string& target) override { opened.push_back(target); }
  int run_download(download_page& page) override
  {
    downloads.push_back(page.title());
    return 0;
  }
  int answer = IDNO;
  std::vector<box> boxes;
  std::vector<std::string> opened;
  std::vector<std::u16string> downloads;
};

struct flagged_scenario : null_scenario_service {
  bool system_flag(uint32_t number) override { return ((flags >> number) & 1u) != 0; }
  uint32_t flags = 0;
};

class online_shell_test : public online_test {
 protected:
  recording_desktop desktop_;
  flagged_scenario scenario_;
  scoped_install<desktop_service> desktop_scope_{shell_desktop(), desktop_};
  scoped_install<scenario_service> scenario_scope_{shell_scenario(), scenario_};
  const scoped_settings kept_;
};
