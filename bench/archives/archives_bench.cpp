// Archive speed targets: mounting an archive of 100,000 entries (under
// 200 ms, in folders of 1,000 or all in one folder alike), one lookup (under
// 2 us), reading entries out of an archive at no less than 0.9 of the speed
// of zlib's own uncompress on the same data (the counter
// "speed_vs_uncompress" of read_vs_uncompress), and `pak create` of a folder
// of 1,000 small files (under 0.3 s).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/archives.h"
#include "foundation/log.h"
#include "pak_writer.h"

namespace fs = std::filesystem;

namespace {

// The product, 100 * 1000 = 100,000, is the number of entries mount expects after each merge, for
// the archive with one folder as well.
constexpr int folders = 100;
constexpr int files_per_folder = 1000;
constexpr std::size_t entry_size = 1 << 20;

// Each char becomes one UTF-16 unit without any decoding, which is right for the ASCII names used
// here.
std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Must give the names that fixture_t puts into big.pak: folder 7 and file 131 give
// folder7\file131.dat, with a backslash as separator.
std::string entry_name(int folder, int file)
{
  return "folder" + std::to_string(folder) + "\\file" + std::to_string(file) + ".dat";
}

// Text-like bytes that compress about as well as the game's tables do.
std::vector<std::uint8_t> sample_bytes(std::size_t size)
{
  std::vector<std::uint8_t> v(size);
  // A fixed seed gives the same bytes on every run. It must not be zero, because the xor and shift
  // steps below would then stay at zero.
  std::uint32_t x = 2463534242u;
  for (std::size_t i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The string has 22 characters (ten letters, ten digits, space and newline), so the remainder
    // never reaches its terminating zero.
    v[i] = static_cast<std::uint8_t>("abcdefghij0123456789 \n"[x % 22]);
  }
  return v;
}

struct fixture_t {
  fs::path folder;
  fs::path big;          // 100,000 small entries in 100 folders
  fs::path flat;         // 100,000 small entries in one folder
  fs::path small_files;  // a folder of 1,000 small files
  fs::path large;        // one entry of a megabyte
  std::vector<std::uint8_t> large_data;

  fixture_t()
  {
    std::string pattern = (fs::temp_directory_path() / "bench-archives-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a string of our own
    // that can be changed.
    folder = ::mkdtemp(pattern.data());
    std::vector<pak_source_t> root;
    for (int f = 0; f < folders; ++f) {
      pak_source_t dir;
      dir.name = "folder" + std::to_string(f);
      dir.folder = true;
      for (int i = 0; i < files_per_folder; ++i) {
        pak_source_t file;
        file.name = "file" + std::to_string(i) + ".dat";
        // Both numbers are cut to eight bits: file 300 of folder 7 holds the bytes 44 and 7.
        file.data = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(f)};
        file.write_time = 1000;
        dir.children.push_back(std::move(file));
      }
      root.push_back(std::move(dir));
    }
    big = folder / "big.pak";
    // This archive has to be built before the loop below, which moves the files out of root.
    pak_write_file(big, pak_build(root));
    pak_source_t all;
    all.name = "all";
    all.folder = true;
    for (pak_source_t& dir : root)
      for (pak_source_t& file : dir.children) {
        // Every folder has a file0.dat, so the folder's name goes in front to keep the names
        // distinct within the single folder, as in folder7_file131.dat.
        file.name = dir.name + "_" + file.name;
        all.children.push_back(std::move(file));
      }
    flat = folder / "flat.pak";
    pak_write_file(flat, pak_build({all}));
    small_files = folder / "small";
    fs::create_directories(small_files);
    for (int i = 0; i < 1000; ++i) {
      FILE* f = std::fopen((small_files / ("file" + std::to_string(i) + ".txt")).c_str(), "wb");
      // Sizes run from 200 to 499 bytes and start over at file 300. The generator restarts for
      // each file, so a shorter file is a prefix of a longer one.
      const std::vector<std::uint8_t> bytes = sample_bytes(200 + i % 300);
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }

    // Kept in the fixture so that the zlib benchmarks compress the very bytes stored in large.pak.
    large_data = sample_bytes(entry_size);
    pak_source_t entry;
    entry.name = "large.bin";
    entry.data = large_data;
    large = folder / "large.pak";
    pak_write_file(large, pak_build({entry}));
    logging_enabled = 0;
    // The lookup and read benchmarks go through these two mounts. flat.pak is only loaded by
    // mount, into trees of its own.
    pak_mount(wide(big.string()), nullptr);
    pak_mount(wide(large.string()), nullptr);
  }
  ~fixture_t() { fs::remove_all(folder); }
};

// Built at the first call and kept until the program ends. Each benchmark calls it ahead of its
// timed loop, so building the archives is not measured.
fixture_t& fixture()
{
  static fixture_t f;
  return f;
}

// What pak_mount does on the calling thread and on the merge thread,
// into a fresh tree each time.
void mount(benchmark::State& state, const fs::path& file)
{
  for (auto _ : state) {
    FILE* f = std::fopen(file.c_str(), "rb");
    // A short read counts as failure. The lambda borrows f, which therefore stays open until
    // pak_load_index has returned.
    const auto read_at = [f](std::uint64_t offset, void* buffer, std::size_t n) {
      return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(buffer, 1, n, f) == n;
    };
    pak_index_t index;
    const char* step = "";
    pak_load_index(read_at, fs::file_size(file), index, &step);
    std::fclose(f);
    // The merge writes through pointers to these locals. They start empty in each pass, and their
    // destruction at the end of the body is part of the measured time.
    pak_dir_map root;
    std::uint32_t count = 0;
    std::uint64_t total = 0;
    pak_merge_t merge;
    merge.root = &root;
    merge.file_count = &count;
    merge.total_size = &total;
    merge.current_folder = u"LANG_EN-US";
    pak_merge_index(index, 0, merge);
    if (count != folders * files_per_folder) state.SkipWithError("not every entry merged");
  }
  state.SetItemsProcessed(state.iterations() * folders * files_per_folder);
}

void mount_100000_entries(benchmark::State& state) { mount(state, fixture().big); }
BENCHMARK(mount_100000_entries)->Unit(benchmark::kMillisecond);

void mount_100000_entries_in_one_folder(benchmark::State& state) { mount(state, fixture().flat); }
BENCHMARK(mount_100000_entries_in_one_folder)->Unit(benchmark::kMillisecond);

// What `pak create OUT DIR` does.
void pak_create_1000_small_files(benchmark::State& state)
{
  const fixture_t& f = fixture();
  // The output lies beside the small folder and not in it, so a pass never packs the archive
  // written by the one before.
  for (auto _ : state) pak_write_file(f.folder / "created.pak", pak_build(pak_tree_from_folder(f.small_files)));
}
BENCHMARK(pak_create_1000_small_files)->Unit(benchmark::kMillisecond);

void lookup(benchmark::State& state)
{
  fixture();
  std::vector<std::u16string> paths;
  // The steps 7 and 131 scatter the lookups: i = 10 gives folder 70 and file 310. The first 1000
  // paths are distinct, and the last 24 repeat the first ones.
  for (int i = 0; i < 1024; ++i) paths.push_back(wide(entry_name(i * 7 % folders, i * 131 % files_per_folder)));
  std::size_t i = 0;
  pak_search_t search;
  for (auto _ : state) {
    // The mask wraps the index from 1023 to 0, which works because the number of paths is a power
    // of two.
    benchmark::DoNotOptimize(pak_find(search, paths[i++ & 1023].c_str()));
  }
}
BENCHMARK(lookup);

void read_entry(benchmark::State& state)
{
  fixture();
  std::vector<std::uint8_t> out(entry_size);
  for (auto _ : state) {
    DWORD size = 0;
    benchmark::DoNotOptimize(pak_read_entry(u"large.bin", out.data(), entry_size, &size));
  }
  state.SetBytesProcessed(state.iterations() * entry_size);
}
BENCHMARK(read_entry);

void zlib_uncompress(benchmark::State& state)
{
  const std::vector<std::uint8_t>& data = fixture().large_data;
  std::vector<std::uint8_t> packed(compressBound(entry_size));
  // Goes in as the room in the buffer and comes back as the compressed length, which uncompress
  // then needs as its input size.
  uLongf packed_size = packed.size();
  compress2(packed.data(), &packed_size, data.data(), entry_size, Z_DEFAULT_COMPRESSION);
  std::vector<std::uint8_t> out(entry_size);
  for (auto _ : state) {
    uLongf size = entry_size;
    benchmark::DoNotOptimize(uncompress(out.data(), &size, packed.data(), packed_size));
  }
  state.SetBytesProcessed(state.iterations() * entry_size);
}
BENCHMARK(zlib_uncompress);

// Both, alternately in the same run; the counter is the archive read's speed
// as a share of uncompress's.
void read_vs_uncompress(benchmark::State& state)
{
  const std::vector<std::uint8_t>& data = fixture().large_data;
  std::vector<std::uint8_t> packed(compressBound(entry_size));
  uLongf packed_size = packed.size();
  compress2(packed.data(), &packed_size, data.data(), entry_size, Z_DEFAULT_COMPRESSION);
  std::vector<std::uint8_t> out(entry_size);
  using clock = std::chrono::steady_clock;
  // The braces matter: a duration without an initializer would start with an indeterminate count.
  clock::duration reading{}, uncompressing{};
  for (auto _ : state) {
    const auto t0 = clock::now();
    DWORD size = 0;
    pak_read_entry(u"large.bin", out.data(), entry_size, &size);
    const auto t1 = clock::now();
    uLongf restored = entry_size;
    uncompress(out.data(), &restored, packed.data(), packed_size);
    const auto t2 = clock::now();
    reading += t1 - t0;
    uncompressing += t2 - t1;
  }
  // Speed is the inverse of time, so uncompress's time goes on top: 9 ms of uncompressing against
  // 10 ms of reading gives 0.9.
  state.counters["speed_vs_uncompress"] =
      static_cast<double>(uncompressing.count()) / static_cast<double>(reading.count());
}
BENCHMARK(read_vs_uncompress);

}  // namespace
