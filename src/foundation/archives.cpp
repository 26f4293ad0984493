/*
 * Mounts zip-compressed archives into one shared directory tree and reads entries out of it.
 * pak_mount loads an archive's index on the calling thread, gives the archive its number and
 * starts a thread that merges the index into the tree. A lookup walks the tree to a node, whose
 * archive number and offset tell pak_read_entry where to inflate from. Lookups do not take
 * index_lock, so wait for the mount events, or for archives_mounted, before searching.
 */
#include "foundation/archives.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/data_name.h"
#include "foundation/language_folder.h"
#include "foundation/log.h"
#include "foundation/zip_block.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/last_error.h"
#include "platform/module.h"
#include "platform/utf.h"

// A one-way latch: once set it stays set, so a wait that begins after the merge has finished
// returns at once.
class pak_event_t {
 public:
  void set()
  {
    std::lock_guard guard(lock_);
    set_ = true;
    cv_.notify_all();
  }
  bool is_set() const
  {
    std::lock_guard guard(lock_);
    return set_;
  }
  void wait()
  {
    std::unique_lock guard(lock_);
    cv_.wait(guard, [this] { return set_; });
  }

 private:
  mutable std::mutex lock_;
  std::condition_variable cv_;
  bool set_ = false;
};

std::shared_ptr<pak_event_t> pak_event_create() { return std::make_shared<pak_event_t>(); }
bool pak_event_signalled(const pak_event_t& event) { return event.is_set(); }
void pak_event_wait(pak_event_t& event) { event.wait(); }

namespace {

// Size of both the compressed reads and the inflater's output window; inflate_entry compares
// against it to tell when the output is full.
constexpr std::size_t chunk_size = 65536;

struct pak_archive_t {
  pak_index_t layout;  // the index buffer itself is handed to the merge
  int fd = -1;
  DWORD last_error = 0;

  // A mount refused after opening closes its file here, when the unique_ptr in pak_mount goes out
  // of scope.
  ~pak_archive_t()
  {
    if (fd >= 0) ::close(fd);
  }
};

// Three locks split the state: index_lock guards merges into root and the two totals, list_lock
// guards archives and the shared read_buffer, and events_lock guards events and threads.
struct pak_registry_t {
  std::uint32_t file_count = 0;
  std::uint64_t total_size = 0;
  std::mutex index_lock;
  std::mutex list_lock;
  pak_dir_map root;
  std::vector<std::unique_ptr<pak_archive_t>> archives;
  std::unique_ptr<std::uint8_t[]> read_buffer = std::make_unique<std::uint8_t[]>(chunk_size);
  DWORD last_error = 0;
  std::mutex events_lock;
  std::vector<std::shared_ptr<pak_event_t>> events;
  std::vector<std::thread> threads;

  ~pak_registry_t()
  {
    // Merge threads write into root, so they must all have ended before the tree is freed.
    for (std::thread& t : threads)
      if (t.joinable()) t.join();
    pak_free_tree(root);
  }
};

pak_registry_t& registry()
{
  static pak_registry_t r;
  return r;
}

std::string utf8_of(std::u16string_view s)
{
  std::string out(utf8_bytes_max(s.size()), '\0');
  out.resize(utf16_to_utf8(s.data(), s.size(), out.data(), out.size()));
  return out;
}

std::string native_path(std::u16string_view path)
{
  std::string out = utf8_of(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// Records the error twice, for pak_last_error and for the calling thread's GetLastError.
void fail(DWORD error)
{
  registry().last_error = error;
  SetLastError(error);
}

void log_failure(const char* function, const char* step, DWORD error, std::u16string_view path)
{
  debug_log("%s:%s: error. %lu", function, step, static_cast<unsigned long>(error));
  debug_log(" + \"%s\"", utf8_of(path).c_str());
}

// Carries its own copy of what the merge needs, so the thread never touches the archive list.
struct merge_job_t {
  std::uint16_t archive;
  pak_index_t index;
  std::shared_ptr<pak_event_t> event;
};

void pak_index_thread(merge_job_t job)
{
  pak_registry_t& r = registry();
  {
    // Merges run one at a time but in whatever order the threads get the lock; the archive number,
    // not the timing, tells which mount came first.
    std::lock_guard guard(r.index_lock);
    pak_merge_t merge;
    merge.root = &r.root;
    merge.file_count = &r.file_count;
    merge.total_size = &r.total_size;
    merge.current_folder = upper_data_name(current_language_folder());
    // With English already current there is no fallback, and fallback_folder stays empty.
    if (const char16_t* fallback = default_language_folder()) merge.fallback_folder = upper_data_name(fallback);
    merge.code_page = thread_ansi_code_page();
    pak_merge_index(job.index, job.archive, merge);
  }
  // Set only after the merge is complete and index_lock is released, so a woken waiter finds the
  // archive's entries in the tree.
  if (job.event) job.event->set();
}

// Tree lookups compare keys exactly, so a path must be in the same upper-case, backslash form as
// the keys.
std::u16string normalized(std::u16string_view path)
{
  std::u16string out = upper_data_name(path);
  std::replace(out.begin(), out.end(), u'/', u'\\');
  return out;
}

const std::u16string& program_prefix()
{
  static const std::u16string prefix = normalized(program_folder());
  return prefix;
}

bool wildcard_hit(const std::u16string& pattern, const std::u16string& name)
{
  // A name without a dot is tried with one appended, so that "*.*" also finds README, as
  // "README.".
  if (name.find(u'.') != std::u16string::npos) return wildcard_match(pattern, name);
  return wildcard_match(pattern, name + u'.');
}

void fill(pak_search_t& search, const std::u16string& name, const pak_node_t& node)
{
  search.data.name = name;
  search.data.size = node.entry.size;
  search.data.last_write.dwLowDateTime = static_cast<DWORD>(node.entry.write_time);
  search.data.last_write.dwHighDateTime = static_cast<DWORD>(node.entry.write_time >> 32);
}

// The node pak_find settled on, for the reader.
const pak_node_t* find_node(pak_search_t& search, const char16_t* path)
{
  pak_registry_t& r = registry();
  // A path starts a new search; null continues the previous one from the entry after its last
  // match.
  if (path) {
    std::u16string p = normalized(path);
    // Absolute paths inside the program folder become relative ones, since the tree is searched
    // from its own root.
    if (p.starts_with(program_prefix())) p.erase(0, program_prefix().size());
    r.last_error = 0;
    const pak_dir_map* map = &r.root;
    std::size_t start = p.find_first_not_of(u'\\');
    if (start == std::u16string::npos) start = p.size();
    for (;;) {
      // Each part before a backslash must be a folder: DATA\SE\A.WAV steps through DATA and SE and
      // leaves A.WAV as the pattern. A missing part, or a file in a folder's place, ends the
      // search.
      const std::size_t end = p.find(u'\\', start);
      if (end == std::u16string::npos) break;
      const auto it = map->find(p.substr(start, end - start));
      if (it == map->end() || !it->second.children) {
        fail(ERROR_FILE_NOT_FOUND);
        return nullptr;
      }
      map = it->second.children.get();
      start = end + 1;
    }
    search.pattern = p.substr(start);
    search.map = map;
    search.position = map->begin();
    // Without wildcards a direct map lookup replaces the scan over the folder.
    if (search.pattern.find_first_of(u"?*") == std::u16string::npos) {
      const auto it = map->find(search.pattern);
      if (it == map->end()) {
        fail(ERROR_FILE_NOT_FOUND);
        return nullptr;
      }
      search.position = it;
      fill(search, it->first, it->second);
      return &it->second;
    }
  } else {
    // Continuing a search that never started or has run out fails here, before the iterator could
    // be moved past the end.
    if (!search.map || search.position == search.map->end()) {
      fail(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    ++search.position;
  }
  for (; search.position != search.map->end(); ++search.position) {
    if (wildcard_hit(search.pattern, search.position->first)) {
      fill(search, search.position->first, search.position->second);
      return &search.position->second;
    }
  }
  fail(ERROR_FILE_NOT_FOUND);
  return nullptr;
}

// The caller must hold list_lock, because the compressed data passes through the registry's one
// read_buffer. On failure, out may already hold part of the entry.
bool inflate_entry(pak_archive_t& archive, const pak_entry_t& entry, std::uint8_t* out, std::size_t wanted,
                   std::u16string_view path)
{
  pak_registry_t& r = registry();
  const std::uint64_t start = archive.layout.data_start + entry.offset;
  const std::uint64_t packed = static_cast<std::uint32_t>(entry.packed_size);
  // The first test catches a sum that wrapped around, and subtracting instead of adding keeps the
  // last from overflowing. With a file size of 1000 and a start of 900, 100 packed bytes pass and
  // 101 are refused.
  if (start < archive.layout.data_start || start > archive.layout.file_size ||
      packed > archive.layout.file_size - start) {
    archive.last_error = ERROR_BAD_FORMAT;
    fail(ERROR_BAD_FORMAT);
    log_failure("pak_read_entry", "SetFilePointerEx", ERROR_BAD_FORMAT, path);
    return false;
  }
  _CZip zip(static_cast<int>(chunk_size));
  zip.begin_inflate();
  std::size_t delivered = 0;
  int result = Z_OK;
  for (std::uint64_t done = 0; done < packed && delivered < wanted && result != Z_STREAM_END;) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(chunk_size, packed - done));
    if (!native_fs::read_at(archive.fd, start + done, r.read_buffer.get(), n)) {
      archive.last_error = set_last_error_from_errno();
      fail(archive.last_error);
      log_failure("pak_read_entry", "ReadFile", archive.last_error, path);
      return false;
    }
    done += n;
    zip.feed(r.read_buffer.get(), n);
    bool filled = false;
    do {
      result = zip.step(Z_NO_FLUSH);
      filled = zip.output_size() == chunk_size;
      // Output beyond the wanted size is discarded, so a short caller buffer is never overrun.
      const std::size_t take = std::min(zip.output_size(), wanted - delivered);
      std::memcpy(out + delivered, zip.output(), take);
      delivered += take;
      zip.take_output();
    } while (result == Z_OK && delivered < wanted && (zip.input_left() > 0 || filled));
    // Here zlib only reports that it could make no progress; the next chunk of input may let it go
    // on.
    if (result == Z_BUF_ERROR) result = Z_OK;
    if (result < 0) break;
  }
  if (delivered < wanted) {
    // A stream that merely stops short leaves no negative code, so it is logged as a buffer error.
    const int shown = result < 0 ? result : Z_BUF_ERROR;
    debug_log("pak_read_entry:inflate: error. %s(%d)", _CZip::name_of(shown), shown);
    debug_log(" + \"%s\"", utf8_of(path).c_str());
    archive.last_error = ERROR_INVALID_DATA;
    fail(ERROR_INVALID_DATA);
    return false;
  }
  return true;
}

}  // namespace

bool wildcard_match(std::u16string_view pattern, std::u16string_view name)
{
  // Greedy matching that returns to the latest "*": the same answers as the
  // recursive definition, without its exponential cost on many stars.
  std::size_t p = 0, n = 0, star = std::u16string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == u'?' || upper_data_name_unit(pattern[p]) == upper_data_name_unit(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::u16string_view::npos) {
      // The latest star swallows one more unit and matching resumes behind it. For "*.DAT" against
      // "A.B.DAT" the first dot matches but D fails on B, so the star grows until it covers "A.B".
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // Anything left of the pattern now needs a unit the name no longer has: "A?" does not match "A".
  return p == pattern.size();
}

// Null means that the current folder already is the default, so there is nothing to fall back to.
const char16_t* default_language_folder()
{
  return upper_data_name(current_language_folder()) == u"LANG_EN-US" ? nullptr : u"lang_en-US";
}

DWORD pak_last_error() { return registry().last_error; }
// Both totals grow as merges run and are read without a lock; they are final only when every mount
// has finished.
std::uint32_t pak_file_count() { return registry().file_count; }
std::uint64_t pak_total_size() { return registry().total_size; }

// Success means the index was loaded and the archive listed. Without an event the call also waits
// for the merge; with one it returns earlier, and the event tells when the entries can be found.
BOOL pak_mount(std::u16string_view path, std::shared_ptr<pak_event_t> event)
{
  pak_registry_t& r = registry();
  r.last_error = 0;
  auto archive = std::make_unique<pak_archive_t>();
  // The event is set on failure too; otherwise its waiters would block forever and
  // archives_mounted would stay false.
  const auto refuse = [&](const char* step, DWORD error) {
    fail(error);
    log_failure("pak_mount", step, error, path);
    if (event) event->set();
    return 0;
  };

  DWORD open_error = 0;
  archive->fd = native_fs::open(native_path(path), GENERIC_READ, OPEN_EXISTING, 0, &open_error);
  if (archive->fd < 0) return refuse("CreateFile", open_error);
  struct stat st {};
  if (::fstat(archive->fd, &st) != 0) return refuse("GetFileSizeEx", set_last_error_from_errno());

  const int fd = archive->fd;
  const char* step = "";
  const DWORD error = pak_load_index([fd](std::uint64_t offset, void* buffer,
                                          std::size_t size) { return native_fs::read_at(fd, offset, buffer, size); },
                                     static_cast<std::uint64_t>(st.st_size), archive->layout, &step);
  if (error != ERROR_SUCCESS) return refuse(step, error);

  merge_job_t job;
  job.event = event;
  {
    std::lock_guard guard(r.list_lock);
    // An archive's number is 16 bits wide in every node it supplies.
    if (r.archives.size() > UINT16_MAX) return refuse("archive list", ERROR_TOO_MANY_OPEN_FILES);
    // Number and position must agree, because pak_read_entry indexes the list with it; taking the
    // size and appending under one lock ensures that. The third archive gets 2.
    job.archive = static_cast<std::uint16_t>(r.archives.size());
    job.index.main = archive->layout.main;
    job.index.header = archive->layout.header;
    // The index moves to the job and the rest of the layout stays for reading entries. This has to
    // precede the push_back, which empties the local pointer.
    job.index.index = std::move(archive->layout.index);
    r.archives.push_back(std::move(archive));
  }
  std::thread thread(pak_index_thread, std::move(job));
  if (!event) {
    thread.join();
  } else {
    std::lock_guard guard(r.events_lock);
    // Kept so that the registry can join it; destroying a joinable std::thread would end the
    // program.
    r.threads.push_back(std::move(thread));
  }
  return 1;
}

BOOL mount_archives(std::u16string_view pattern)
{
  const std::size_t cut = pattern.find_last_of(u"\\/");
  // The folder keeps its trailing separator, so a file name can be appended directly.
  const std::u16string folder(cut == std::u16string_view::npos ? std::u16string_view() : pattern.substr(0, cut + 1));
  const std::u16string name_pattern(cut == std::u16string_view::npos ? pattern : pattern.substr(cut + 1));

  std::vector<std::u16string> names;
  if (DIR* dir = ::opendir(folder.empty() ? "." : native_path(folder).c_str())) {
    while (const dirent* d = ::readdir(dir)) {
      // UTF-16 never needs more units than UTF-8 has bytes, so the byte length is enough room.
      std::u16string name(std::strlen(d->d_name), u'\0');
      name.resize(utf8_to_utf16(d->d_name, name.size(), name.data(), name.size()));
      if (!wildcard_match(name_pattern, name)) continue;
      struct stat st {};
      if (::stat((native_path(folder) + d->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    ::closedir(dir);
  }
  // readdir promises no order; sorting gives the archives the same relative numbers on every run.
  std::sort(names.begin(), names.end());

  BOOL all = names.empty() ? 0 : 1;
  pak_registry_t& r = registry();
  for (const std::u16string& name : names) {
    auto event = pak_event_create();
    {
      std::lock_guard guard(r.events_lock);
      // Registered before mounting, so archives_mounted takes this archive into account from the
      // start.
      r.events.push_back(event);
    }
    // One refused archive turns the answer to 0, but the remaining ones are still mounted.
    if (!pak_mount(folder + name, event)) all = 0;
  }
  return all;
}

// True means finished, not successful: a refused archive counts as done, and so does an empty
// list. Events passed straight to pak_mount are not included.
bool archives_mounted()
{
  pak_registry_t& r = registry();
  std::lock_guard guard(r.events_lock);
  return std::all_of(r.events.begin(), r.events.end(), [](const auto& e) { return e->is_set(); });
}

bool pak_find(pak_search_t& search, const char16_t* path) { return find_node(search, path) != nullptr; }

bool pak_read_entry(const char16_t* path, void* buffer, DWORD maximum, DWORD* size)
{
  pak_search_t search;
  const pak_node_t* node = find_node(search, path);
  if (!node) return false;
  // Checked before the size is reported, so a caller that asks for the size first does not
  // allocate from an implausible one.
  if (!pak_entry_size_plausible(node->entry)) {
    fail(ERROR_BAD_FORMAT);
    debug_log("pak_read_entry:size: error. %llu bytes from %llu packed",
              static_cast<unsigned long long>(node->entry.size),
              static_cast<unsigned long long>(node->entry.packed_size));
    debug_log(" + \"%s\"", utf8_of(path ? path : u"").c_str());
    return false;
  }
  const auto entry_size = static_cast<DWORD>(node->entry.size);
  // A null buffer asks only for the full entry size; nothing is inflated.
  if (!buffer) {
    if (size) *size = entry_size;
    return true;
  }
  // A smaller buffer is no error: with a maximum of 100 and an entry of 300 bytes, the first 100
  // are delivered and reported. The size is stored before inflating, so it means nothing when the
  // call fails.
  const DWORD wanted = std::min(maximum, entry_size);
  if (size) *size = wanted;
  pak_registry_t& r = registry();
  // Held through the whole inflation, so reads run one after another, and a mount waits before it
  // can add to the list.
  std::lock_guard guard(r.list_lock);
  pak_archive_t& archive = *r.archives.at(node->archive);
  return inflate_entry(archive, node->entry, static_cast<std::uint8_t*>(buffer), wanted, path ? path : u"");
}
