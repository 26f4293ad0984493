// pak: makes, lists and unpacks the game's archives.
//   pak create OUT.pak DIR     pack DIR (its "lang_" folders included)
//   pak list FILE.pak          one line per entry: size, time, path
//   pak extract FILE.pak DIR   unpack every entry under DIR
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/pak_format.h"
#include "foundation/pak_index.h"
#include "foundation/zip_block.h"
#include "pak_writer.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace fs = std::filesystem;

namespace {

// An archive read as the game reads it: its index through the game's
// loader and limits, its entries from the file on demand.
struct archive_t {
  int fd = -1;
  pak_index_t layout;
  bool utf8_names = true;

  archive_t() = default;
  archive_t(const archive_t&) = delete;
  archive_t& operator=(const archive_t&) = delete;
  ~archive_t()
  {
    if (fd >= 0) ::close(fd);
  }
};

// Names of format 0.0 are in the ANSI code page; shown and written as UTF-8.
std::string utf8_name(const archive_t& a, std::string_view name)
{
  if (a.utf8_names || name.empty()) return std::string(name);
  std::string out(name.size() * 3 + 1, '\0');
  const auto r = TRANS_CODE::recode(CP_THREAD_ACP, CP_UTF8, name.data(), static_cast<int>(name.size()), out.data(),
                                    static_cast<int>(out.size()));
  out.resize(r.hr >= 0 ? static_cast<std::size_t>(r.count) : 0);
  return out;
}

void open_archive(const fs::path& file, archive_t& a)
{
  DWORD error = 0;
  a.fd = native_fs::open(file.string(), GENERIC_READ, OPEN_EXISTING, 0, &error);
  if (a.fd < 0) throw std::runtime_error("cannot open " + file.string() + " (error " + std::to_string(error) + ")");
  struct stat st {};
  if (::fstat(a.fd, &st) != 0) throw std::runtime_error("cannot read " + file.string());
  const int fd = a.fd;
  const char* step = "";
  if (pak_load_index(
          [fd](std::uint64_t at, void* buffer, std::size_t size) { return native_fs::read_at(fd, at, buffer, size); },
          static_cast<std::uint64_t>(st.st_size), a.layout, &step) != ERROR_SUCCESS)
    throw std::runtime_error(std::string("not a sound archive (") + step + ")");
  a.utf8_names = pak_names_are_utf8(a.layout.main);
}

// An entry's bytes, after the same size checks the game makes.
std::vector<std::uint8_t> entry_bytes(const archive_t& a, const pak_entry_t& e, const std::string& shown)
{
  const std::uint64_t at = a.layout.data_start + e.offset;
  if (!pak_entry_size_plausible(e) || at < a.layout.data_start || at > a.layout.file_size ||
      e.packed_size > a.layout.file_size - at)
    throw std::runtime_error("damaged entry sizes: " + shown);
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(e.packed_size));
  std::vector<std::uint8_t> out(static_cast<std::size_t>(e.size) + 1);  // never a null output
  if (!native_fs::read_at(a.fd, at, packed.data(), packed.size())) throw std::runtime_error("cannot read " + shown);
  _CZip zip(0);
  int r = zip.begin_inflate();
  if (r == Z_OK) {
    zip.feed(packed.data(), packed.size());
    zip.set_output(out.data(), static_cast<std::size_t>(e.size));
    r = zip.step(Z_FINISH);
  }
  if (r != Z_STREAM_END || zip.produced() != e.size)
    throw std::runtime_error("damaged entry " + shown + ": " + _CZip::name_of(r));
  out.resize(static_cast<std::size_t>(e.size));
  return out;
}

// Calls fn(entry, name, path, depth) for every entry in index order; the
// path is one string cut back to each entry's parent, so the walk stays
// linear in the index.
template <class Fn>
void walk(const archive_t& a, Fn fn)
{
  pak_index_walker walker(a.layout.index.get(), a.layout.header.index_size, a.layout.header.root_count);
  pak_entry_t entry;
  std::string_view name;
  std::size_t depth = 0;
  std::string path;
  std::vector<std::size_t> ends;  // the path's length after the entry at each depth
  while (walker.next(entry, name, depth)) {
    path.resize(depth == 0 ? 0 : ends[depth - 1]);
    if (depth > 0) path += '\\';
    const std::size_t name_at = path.size();
    path += utf8_name(a, name);
    ends.resize(depth + 1);
    ends[depth] = path.size();
    fn(entry, std::string_view(path).substr(name_at), path, depth);
  }
  if (walker.damaged()) throw std::runtime_error("damaged index");
}

// A stored name becomes a file name only when it is one plain component, so
// an archive can never write outside the target folder.
bool safe_component(const std::string& name)
{
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

int list(const fs::path& file)
{
  archive_t a;
  open_archive(file, a);
  walk(a, [](const pak_entry_t& e, std::string_view, const std::string& path, std::size_t) {
    if (e.is_folder())
      std::printf("%12s %20llu  %s\\\n", "<dir>", static_cast<unsigned long long>(e.write_time), path.c_str());
    else
      std::printf("%12llu %20llu  %s\n", static_cast<unsigned long long>(e.size),
                  static_cast<unsigned long long>(e.write_time), path.c_str());
  });
  return 0;
}

int extract(const fs::path& file, const fs::path& target)
{
  archive_t a;
  open_archive(file, a);
  std::vector<fs::path> folders{target};
  walk(a, [&](const pak_entry_t& e, std::string_view name, const std::string& path, std::size_t depth) {
    if (!safe_component(std::string(name))) throw std::runtime_error("refusing unsafe name \"" + path + "\"");
    folders.resize(depth + 1);
    const fs::path out = folders[depth] / std::string(name);
    if (e.is_folder()) {
      fs::create_directories(out);
      folders.push_back(out);
      return;
    }
    const std::vector<std::uint8_t> data = entry_bytes(a, e, path);
    fs::create_directories(out.parent_path());
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!o) throw std::runtime_error("cannot write " + out.string());
  });
  return 0;
}

int create(const fs::path& out, const fs::path& folder)
{
  if (!fs::is_directory(folder)) throw std::runtime_error("not a folder: " + folder.string());
  pak_write_file(out, pak_build(pak_tree_from_folder(folder)));
  return 0;
}

int usage()
{
  std::fputs("usage: pak create OUT.pak DIR | pak list FILE.pak | pak extract FILE.pak DIR\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv)
{
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "create" && argc == 4) return create(argv[2], argv[3]);
    if (command == "list" && argc == 3) return list(argv[2]);
    if (command == "extract" && argc == 4) return extract(argv[2], argv[3]);
    return usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pak: %s\n", e.what());
    return 1;
  }
}
