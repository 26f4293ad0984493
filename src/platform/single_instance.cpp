#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

bool claim_single_instance(const std::filesystem::path& lock_file)
{
  static int held = -1;
  if (held >= 0) return true;
  std::error_code ignored;
  std::filesystem::create_directories(lock_file.parent_path(), ignored);
  const int fd = open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // no lock file to be had: do not stop the game for it
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  held = fd;  // kept open, and so locked, until the process ends
  return true;
}
