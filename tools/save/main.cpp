// save dump FILE            prints a save file of the game
// save demo ARCHIVE OUT     writes the demo save over the tables of ARCHIVE
// save seed FILE SLOT       puts a save into a free slot of the user folder
#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "demo_save.h"
#include "foundation/archives.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "platform/file_system.h"
#include "platform/product_identity.h"
#include "save_dump.h"
#include "seed_save.h"
#include "system_menus/save/save_slots.h"

namespace {

int usage()
{
  std::fprintf(stderr, "usage: save dump FILE\n       save demo ARCHIVE OUT\n       save seed FILE SLOT\n");
  return 2;
}

std::optional<std::vector<uint8_t>> read_file(const char* path)
{
  struct stat info {};
  std::ifstream in;
  if (::stat(path, &info) == 0 && S_ISREG(info.st_mode)) in.open(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "save: cannot read %s\n", path);
    return std::nullopt;
  }
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file layer takes relative paths from the program's folder.
std::u16string absolute_path(const char* path)
{
  std::error_code ignored;
  return utf8_to_u16(std::filesystem::absolute(path, ignored).string());
}

// DumpSaveFile fills the text in both outcomes, with the description or with the failed check, so
// its result picks the stream as well as the exit status.
int dump(const char* path)
{
  const std::optional<std::vector<uint8_t>> bytes = read_file(path);
  if (!bytes) return 1;
  std::string text;
  const bool ok = DumpSaveFile(bytes->data(), bytes->size(), text);
  std::fputs(text.c_str(), ok ? stdout : stderr);
  return ok ? 0 : 1;
}

// The archive is mounted first because MakeDemoSave works out levels and experience from the
// tables in use. The save is written only once the record has been made, and a failure of either
// step gives the same message.
int demo(const char* archive, const char* out)
{
  if (!pak_mount(absolute_path(archive), nullptr)) {
    std::fprintf(stderr, "save: cannot mount %s\n", archive);
    return 1;
  }
  SaveRecord record;
  if (!MakeDemoSave(record) || !WriteSaveImage(absolute_path(out).c_str(), record)) {
    std::fprintf(stderr, "save: cannot write %s\n", out);
    return 1;
  }
  return 0;
}

int seed(const char* path, const char* slot_text)
{
  int slot = -1;
  const char* end = slot_text + std::strlen(slot_text);
  const auto parsed = std::from_chars(slot_text, end, slot);
  // The whole argument must be one decimal number. "3x" stops before the end, an empty text is an
  // error and "-1" parses but is below zero, so each ends in the usage text. Slots from
  // kFirstAutoSlot up are refused as well.
  if (parsed.ec != std::errc() || parsed.ptr != end || slot < 0 || slot >= kFirstAutoSlot) return usage();
  const std::optional<std::vector<uint8_t>> bytes = read_file(path);
  if (!bytes) return 1;
  // SlotFilePath below and SeedSaveSlot both need the path tables, so this has to come before
  // either.
  init_path_tables(kMakerAndProduct);
  const std::string target = native_fs::native_path(SlotFilePath(slot));
  switch (SeedSaveSlot(bytes->data(), bytes->size(), slot)) {
    case seed_result::installed:
      std::printf("save: %s is now in %s\n", path, target.c_str());
      return 0;
    // An occupied slot counts as success, so running the same command twice exits with 0 both
    // times.
    case seed_result::kept:
      std::printf("save: %s already exists and is kept as it is\n", target.c_str());
      return 0;
    case seed_result::not_a_save:
      std::fprintf(stderr, "save: %s is not a save file\n", path);
      return 1;
    case seed_result::failed:
      break;
  }
  std::fprintf(stderr, "save: cannot write %s\n", target.c_str());
  return 1;
}

}  // namespace

// Each command needs its exact number of arguments; anything else exits with 2, while a command
// that fails at its work exits with 1.
int main(int argc, char** argv)
{
  if (argc == 3 && std::strcmp(argv[1], "dump") == 0) return dump(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "demo") == 0) return demo(argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "seed") == 0) return seed(argv[2], argv[3]);
  return usage();
}
