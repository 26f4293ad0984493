// Captures what the log writes during a test (its standard-error copy, one
// line per "\n"), with the log file in a temporary user folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/log.h"
#include "foundation/user_folder.h"
#include "support/temp_folder.h"

class log_capture {
 public:
  log_capture()
  {
    ::setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
    SetLogFilePath(user_log_file_path());
    ::testing::internal::CaptureStderr();
  }
  ~log_capture()
  {
    if (!taken_) ::testing::internal::GetCapturedStderr();
  }
  std::string take()
  {
    taken_ = true;
    return ::testing::internal::GetCapturedStderr();
  }

 private:
  temp_folder folder_;
  bool taken_ = false;
};
