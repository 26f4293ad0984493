// save dump FILE: prints a save file of the game.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "save_dump.h"

int main(int argc, char** argv)
{
  if (argc != 3 || std::strcmp(argv[1], "dump") != 0) {
    std::fprintf(stderr, "usage: save dump FILE\n");
    return 2;
  }
  struct stat info {};
  std::ifstream in;
  if (::stat(argv[2], &info) == 0 && S_ISREG(info.st_mode)) in.open(argv[2], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "save: cannot read %s\n", argv[2]);
    return 1;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string text;
  const bool ok = DumpSaveFile(bytes.data(), bytes.size(), text);
  std::fputs(text.c_str(), ok ? stdout : stderr);
  return ok ? 0 : 1;
}
