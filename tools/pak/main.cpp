// pak: makes, lists and unpacks the game's archives.
//   pak create OUT.pak DIR     pack DIR (its "lang_" folders included)
//   pak list FILE.pak          one line per entry: size, time, path
//   pak extract FILE.pak DIR   unpack every entry under DIR
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/pak_format.h"
#include "foundation/zip_block.h"
#include "pak_writer.h"
#include "platform/code_page.h"

namespace fs = std::filesystem;

namespace {

struct archive_t {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> index;
  pak_index_header_t ih;
  std::size_t data_start = 0;
  bool utf8_names = true;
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

std::vector<std::uint8_t> inflate_exact(const std::uint8_t* packed, std::size_t packed_size, std::size_t size)
{
  std::vector<std::uint8_t> out(size + 1);  // never a null output, even for an empty entry
  _CZip zip(0);
  int r = zip.begin_inflate();
  if (r == Z_OK) {
    zip.feed(packed, packed_size);
    zip.set_output(out.data(), size);
    r = zip.step(Z_FINISH);
  }
  if (r != Z_STREAM_END || zip.produced() != size)
    throw std::runtime_error(std::string("damaged stream: ") + _CZip::name_of(r));
  out.resize(size);
  return out;
}

archive_t open_archive(const fs::path& file)
{
  archive_t a;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  a.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (a.bytes.size() < pak_main_header_size) throw std::runtime_error("not an archive (too short)");
  const pak_main_header_t main = decode_main_header(a.bytes.data());
  if (!pak_signature_ok(main) || main.version_major > 0) throw std::runtime_error("not an archive (bad format)");
  a.utf8_names = pak_names_are_utf8(main);
  const std::size_t ih_at = main.header_size;
  if (a.bytes.size() < ih_at + pak_index_header_size) throw std::runtime_error("truncated index header");
  a.ih = decode_index_header(a.bytes.data() + ih_at);
  const std::uint64_t index_at = std::uint64_t{ih_at} + a.ih.index_offset;
  if (index_at + a.ih.packed_index_size > a.bytes.size()) throw std::runtime_error("truncated index");
  a.index = inflate_exact(a.bytes.data() + index_at, a.ih.packed_index_size, a.ih.index_size);
  a.data_start = static_cast<std::size_t>(index_at + a.ih.packed_index_size);
  return a;
}

// Calls fn(entry, path components) for every entry, in index order.
template <class Fn>
void walk(const archive_t& a, Fn fn)
{
  pak_index_walker walker(a.index.data(), a.index.size(), a.ih.root_count);
  pak_entry_t entry;
  std::string_view name;
  std::size_t depth = 0;
  std::vector<std::string> path;
  while (walker.next(entry, name, depth)) {
    path.resize(depth);
    path.push_back(utf8_name(a, name));
    fn(entry, path);
  }
  if (walker.damaged()) throw std::runtime_error("damaged index");
}

std::string joined(const std::vector<std::string>& path)
{
  std::string s;
  for (const std::string& part : path) s += (s.empty() ? "" : "\\") + part;
  return s;
}

// A stored name becomes a file name only when it is one plain component, so
// an archive can never write outside the target folder.
bool safe_component(const std::string& name)
{
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

int list(const fs::path& file)
{
  const archive_t a = open_archive(file);
  walk(a, [](const pak_entry_t& e, const std::vector<std::string>& path) {
    if (e.is_folder())
      std::printf("%12s %20llu  %s\\\n", "<dir>", static_cast<unsigned long long>(e.write_time), joined(path).c_str());
    else
      std::printf("%12llu %20llu  %s\n", static_cast<unsigned long long>(e.size),
                  static_cast<unsigned long long>(e.write_time), joined(path).c_str());
  });
  return 0;
}

int extract(const fs::path& file, const fs::path& target)
{
  const archive_t a = open_archive(file);
  walk(a, [&](const pak_entry_t& e, const std::vector<std::string>& path) {
    fs::path out = target;
    for (const std::string& part : path) {
      if (!safe_component(part)) throw std::runtime_error("refusing unsafe name \"" + joined(path) + "\"");
      out /= part;
    }
    if (e.is_folder()) {
      fs::create_directories(out);
      return;
    }
    const std::uint64_t at = a.data_start + e.offset;
    if (at > a.bytes.size() || e.packed_size > a.bytes.size() - at)
      throw std::runtime_error("entry past the end of the archive: " + joined(path));
    const std::vector<std::uint8_t> data = inflate_exact(a.bytes.data() + at, static_cast<std::size_t>(e.packed_size),
                                                         static_cast<std::size_t>(e.size));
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
