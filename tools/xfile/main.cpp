// The model file tool: converts between the text, binary and compressed
// encodings, and prints what a file holds.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/xfile_format.h"

namespace {

// Returns the exit code 2 so that main can end with "return usage()"; failures to read, parse or
// write give 1 instead.
int usage()
{
  std::fprintf(stderr,
               "usage: xfile convert IN OUT text|binary [compressed]\n"
               "       xfile info IN\n");
  return 2;
}

bool read_file(const char* path, std::vector<uint8_t>* out)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Prints its own message to stderr on failure, so callers just return 1. The caller owns the
// registry because convert hands the same one on to xfile::write.
bool parse_file(const char* path, xfile::TemplateRegistry& templates, xfile::Document* doc)
{
  std::vector<uint8_t> bytes;
  if (!read_file(path, &bytes)) {
    std::fprintf(stderr, "xfile: cannot read %s\n", path);
    return false;
  }
  std::string error;
  if (!xfile::parse(bytes.data(), bytes.size(), templates, doc, &error)) {
    std::fprintf(stderr, "xfile: %s: %s\n", path, error.c_str());
    return false;
  }
  return true;
}

void print(const xfile::Node& n, int depth)
{
  // The empty string padded to width depth * 2 makes the indent: depth 2 gives four spaces, depth
  // 0 none.
  std::printf("%*s%s%s%s%s (%zu bytes)\n", depth * 2, "", n.reference ? "{ " : "", n.type.c_str(),
              n.name.empty() ? "" : " ", n.name.c_str(), n.data.size());
  // A child flagged as a reference is skipped along with everything beneath it.
  for (const auto& c : n.children)
    if (!c->reference) print(*c, depth + 1);
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc >= 5 && std::strcmp(argv[1], "convert") == 0) {
    const bool text = std::strcmp(argv[4], "text") == 0;
    if (!text && std::strcmp(argv[4], "binary") != 0) return usage();
    const bool compressed = argc >= 6 && std::strcmp(argv[5], "compressed") == 0;
    xfile::TemplateRegistry templates;
    xfile::Document doc;
    if (!parse_file(argv[2], templates, &doc)) return 1;
    // The output is built in memory before OUT is opened, so a parse failure leaves an existing
    // file untouched, and IN and OUT may name the same path.
    const std::vector<uint8_t> out =
        xfile::write(doc, templates, text ? xfile::Encoding::Text : xfile::Encoding::Binary, compressed);
    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // A failed open also ends up here, since write does nothing on a stream already in a failed
    // state.
    if (!file) {
      std::fprintf(stderr, "xfile: cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "info") == 0) {
    xfile::TemplateRegistry templates;
    xfile::Document doc;
    if (!parse_file(argv[2], templates, &doc)) return 1;
    for (const auto& n : doc.objects) print(*n, 0);
    return 0;
  }
  return usage();
}
