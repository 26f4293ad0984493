// fld from-json IN.json LAYOUT.json OUT   (see fld_json.h)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fld_json.h"

namespace {

bool read_file(const char* path, std::string& out)
{
  std::error_code ec;
  // Turns away folders and missing paths before opening; with the error code, a failed lookup
  // returns false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

// Exits with 2 for wrong usage and 1 when reading, converting or writing fails. OUT is opened, and
// so emptied, only after the conversion has succeeded; bad input leaves an existing file as it
// was.
int main(int argc, char** argv)
{
  if (argc != 5 || std::string(argv[1]) != "from-json") {
    std::fputs("usage: fld from-json IN.json LAYOUT.json OUT\n", stderr);
    return 2;
  }
  std::string records, layout;
  for (const auto& [path, text] : {std::pair{argv[2], &records}, std::pair{argv[3], &layout}}) {
    if (!read_file(path, *text)) {
      std::fprintf(stderr, "fld: cannot read %s\n", path);
      return 1;
    }
  }
  const fld_json_result_t r = fld_from_json(records, layout);
  if (!r.ok) {
    std::fprintf(stderr, "fld: %s: %s\n", argv[2], r.error.c_str());
    return 1;
  }
  std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(r.bytes.data()), static_cast<std::streamsize>(r.bytes.size()));
  // Flushing forces buffered bytes out, so a late write error is seen here. A failed open or write
  // also ends up here, since the stream keeps its error state.
  if (!out.flush()) {
    std::fprintf(stderr, "fld: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
