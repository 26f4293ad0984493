#pragma once
// Runs a command line through the shell and gives what it wrote on standard
// output and its exit status (-1 when it did not exit normally).
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct program_run_t {
  std::string out;
  int status = -1;
};

inline program_run_t run_program(const std::string& command_line)
{
  program_run_t r;
  FILE* pipe = ::popen(command_line.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  const int status = ::pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
