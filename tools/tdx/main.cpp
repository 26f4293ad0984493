// tdx from-json IN.json OUT   compiles a JSON source (see tdx_json.h)
// tdx print FILE              prints a tdx document as text
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tdx_json.h"
#include "tlib/tdx_print.h"
#include "platform/utf.h"
#include "tlib/tdx_value.h"

namespace {

bool read_file(const char* path, std::string& out)
{
  std::error_code ec;
  // A missing path, a directory or a device ends here: the error_code overload returns false
  // instead of throwing, and opening a directory as a stream can succeed on some platforms, with
  // trouble only at the first read.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int usage()
{
  std::fputs("usage: tdx from-json IN.json OUT\n       tdx print FILE\n", stderr);
  // Misuse exits with 2, so that a script can tell it from a failed read, conversion or write,
  // which exit with 1.
  return 2;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 2) return usage();
  const std::string command = argv[1];
  if (command == "from-json" && argc == 4) {
    std::string json;
    if (!read_file(argv[2], json)) {
      std::fprintf(stderr, "tdx: cannot read %s\n", argv[2]);
      return 1;
    }
    const tdx_json_result_t r = tdx_from_json(json);
    if (!r.ok) {
      std::fprintf(stderr, "tdx: %s: %s\n", argv[2], r.error.c_str());
      return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(r.bytes.data()), static_cast<std::streamsize>(r.bytes.size()));
    // This one test covers the open as well as the write: a stream that failed to open keeps its
    // fail state through write, and flushing brings out errors, such as a full disk, that
    // buffering would hide until the destructor.
    if (!out.flush()) {
      std::fprintf(stderr, "tdx: cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  if (command == "print" && argc == 3) {
    std::string data;
    if (!read_file(argv[2], data)) {
      std::fprintf(stderr, "tdx: cannot read %s\n", argv[2]);
      return 1;
    }
    const auto* p = reinterpret_cast<const std::uint8_t*>(data.data());
    bool too_deep = false;
    const tdx_value_t root = tdx_parse(p, p + data.size(), false, &too_deep);
    if (too_deep) {
      std::fprintf(stderr, "tdx: %s: containers nested deeper than %zu levels\n", argv[2], tdx_max_depth);
      return 1;
    }
    const std::u16string wide = tdx_print_string(root);
    // Two passes: the call with a null buffer only yields the UTF-8 length, which sizes the string
    // that the second call fills.
    std::string text(utf16_to_utf8(wide.data(), wide.size(), nullptr, 0), '\0');
    utf16_to_utf8(wide.data(), wide.size(), text.data(), text.size());
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
  }
  // Unknown commands land here, and so do known ones with the wrong number of arguments.
  return usage();
}
