// Standard error, where the log goes, sent nowhere while a benchmark measures.
#pragma once

#include <fcntl.h>
#include <unistd.h>

class QuietLog {
 public:
  QuietLog() : saved_(::dup(2))
  {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    ::close(null);
  }
  ~QuietLog()
  {
    ::dup2(saved_, 2);
    ::close(saved_);
  }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  int saved_;
};
