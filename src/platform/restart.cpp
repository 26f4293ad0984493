/*
 * Reads the process's own arguments from /proc/self/cmdline and passes them to execv, which
 * returns only on failure.
 */
#include "platform/restart.h"

#include "platform/file_system.h"
#include "platform/module.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int restart_program()
{
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> words;
  for (std::size_t start = 0; start < line.size();) {
    // Each word ends in a NUL, so empty arguments survive; a last word without one runs to the end
    // of the text.
    const std::size_t end = line.find('\0', start);
    words.push_back(line.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The program itself is started, wherever its first word pointed.
  const std::string program = native_fs::native_path(module_path());
  if (words.empty()) words.push_back(program);
  // These pointers refer into `words`, which must not change before execv.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  return errno;
}
