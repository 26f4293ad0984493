// The test program's own fsync: the linker takes it in place of the C
// library's for every call from the libraries under test. It counts the
// call and passes it on unchanged.
#include "sync_count.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<int> syncs{0};

}  // namespace

int sync_count() { return syncs.load(); }

extern "C" int fsync(int fd)
{
  syncs.fetch_add(1);
  return static_cast<int>(::syscall(SYS_fsync, fd));
}
