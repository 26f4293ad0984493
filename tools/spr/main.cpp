// spr build IN.json OUT.spr [PICTURES]
//                             writes a sprite file from a JSON source (see
//                             spr_json.h) and copies its pictures, found in
//                             PICTURES or else beside the source, beside
//                             the sprite file
// spr dump FILE.spr           prints a sprite file, animations disassembled
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "spr_dump.h"
#include "spr_json.h"

namespace fs = std::filesystem;

namespace {

bool read_file(const fs::path& path, std::string& out)
{
  std::error_code ec;
  // The error code keeps a missing path from throwing; it simply counts as no regular file, as
  // does a folder.
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int usage()
{
  std::fputs("usage: spr build IN.json OUT.spr [PICTURES]\n       spr dump FILE.spr\n", stderr);
  return 2;
}

// Works in the order source, pictures, sprite file. The output is opened only after the pictures
// are in place, so a bad source or a missing picture leaves an existing sprite file as it was.
int build(const fs::path& source, const fs::path& output, const fs::path& pictures)
{
  std::string json;
  if (!read_file(source, json)) {
    std::fprintf(stderr, "spr: cannot read %s\n", source.c_str());
    return 1;
  }
  const spr_json_result_t r = spr_from_json(json);
  if (!r.ok) {
    std::fprintf(stderr, "spr: %s: %s\n", source.c_str(), r.error.c_str());
    return 1;
  }
  const fs::path from = pictures, to = output.parent_path();
  std::error_code ec;
  for (const std::string& picture : r.pictures) {
    // A name with a folder in it differs from its own last part and is refused: "a/b.png" has the
    // last part "b.png". This way the copy lands directly beside the output.
    const fs::path name = fs::path(picture).filename();
    if (name.empty() || name != fs::path(picture)) {
      std::fprintf(stderr, "spr: %s: picture \"%s\" must be a plain file name\n", source.c_str(), picture.c_str());
      return 1;
    }
    if (!fs::is_regular_file(from / name, ec)) {
      std::fprintf(stderr, "spr: %s: no picture %s in %s\n", source.c_str(), picture.c_str(), from.c_str());
      return 1;
    }
    // When both folders are the same the pictures are already in place, and copying a file onto
    // itself would be an error. An empty path, as the parent of a bare "out.spr" is, stands for
    // the current folder, which equivalent needs spelled as ".". If the comparison itself fails it
    // yields false, and the copy then reports the problem.
    if (!fs::equivalent(from.empty() ? "." : from, to.empty() ? "." : to, ec) &&
        !fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing, ec)) {
      std::fprintf(stderr, "spr: cannot copy %s: %s\n", picture.c_str(), ec.message().c_str());
      return 1;
    }
  }
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(r.bytes.data()), std::streamsize(r.bytes.size()));
  // Flushing pushes the buffered bytes out while the result can still be checked. A failed open or
  // write shows here too, as the stream keeps its error state.
  if (!out.flush()) {
    std::fprintf(stderr, "spr: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 2) return usage();
  const std::string command = argv[1];
  // Without a fourth argument the pictures are looked for in the source's own folder.
  if (command == "build" && (argc == 4 || argc == 5))
    return build(argv[2], argv[3], argc == 5 ? fs::path(argv[4]) : fs::path(argv[2]).parent_path());
  if (command == "dump" && argc == 3) {
    std::string bytes;
    if (!read_file(argv[2], bytes)) {
      std::fprintf(stderr, "spr: cannot read %s\n", argv[2]);
      return 1;
    }
    std::string text, error;
    if (!dump_sprite(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text, error)) {
      std::fprintf(stderr, "spr: %s: %s\n", argv[2], error.c_str());
      return 1;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  return usage();
}
