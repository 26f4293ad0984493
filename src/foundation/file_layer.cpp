/*
 * Finds, loads and saves data files, with a loose file on disk taking precedence over an archive
 * entry. A read passes from resolve_localized_path, which picks the language variant, to
 * locate_file, which tries the disk and then the archives, and on to load_file, which fills a
 * block. Saving runs a writer callback on an open file: SaveFile and SaveNewFile go through a
 * temporary file and a move, while SaveFileNoTmp writes the target directly. Anything here that
 * reaches the archives must wait until no mount is merging.
 */
#include "foundation/file_layer.h"

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/archives.h"
#include "foundation/language_folder.h"
#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "platform/file_system.h"
#include "platform/last_error.h"
#include "platform/module.h"

namespace {

constexpr char kTemporaryPrefix[] = "TLX";

// The second character is read only when the first is a separator, so an empty path is not read
// past its terminator.
bool is_unc(const char16_t* path)
{
  return (path[0] == u'\\' || path[0] == u'/') && (path[1] == u'\\' || path[1] == u'/');
}

std::u16string joined_path(const char16_t* path)
{
  if (native_fs::is_absolute(path) || is_unc(path)) return path;
  // No separator is added between the two, so program_folder() has to end with one.
  return program_folder() + path;
}

bool needs_canonical(const char16_t* path)
{
  const std::u16string_view p(path);
  // The pattern also finds "..\" by its second dot. A name that merely ends in a dot matches too,
  // but canonical_archive_path keeps such a name.
  return p.find(u".\\") != std::u16string_view::npos || p.find(u"./") != std::u16string_view::npos;
}

const char16_t* shown(const char16_t* path) { return path ? path : u"(NULL)"; }

}  // namespace

std::u16string canonical_archive_path(const char16_t* path)
{
  std::vector<std::u16string_view> parts;
  const std::u16string_view p(path ? path : u"");
  std::size_t pos = 0;
  const bool rooted = !p.empty() && (p[0] == u'\\' || p[0] == u'/');
  // The last part sets pos to one past the size, which ends the loop; an empty path makes one pass
  // with an empty part.
  while (pos <= p.size()) {
    std::size_t next = p.find_first_of(u"\\/", pos);
    if (next == std::u16string_view::npos) next = p.size();
    const std::u16string_view part = p.substr(pos, next - pos);
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(part);
    }
    pos = next + 1;
  }
  std::u16string out = rooted ? u"\\" : u"";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += u'\\';
    out += parts[i];
  }
  return out;
}

bool locate_file(const char16_t* path, file_find_data* find, DWORD* in_archive, bool search_archives)
{
  if (!path) return false;
  const std::u16string joined = joined_path(path);
  const std::string native = native_fs::match_case(native_fs::native_path(joined));
  native_fs::file_info info{};
  const DWORD error = native_fs::query(native, info);
  // A folder counts as found only for a caller that asked for details; for the others the search
  // goes on to the archives.
  if (error == ERROR_SUCCESS && (find || !info.is_folder)) {
    if (find) {
      find->name = native_fs::wide_path(native);
      find->size = info.size;
      find->last_write = info.last_write;
    }
    if (in_archive) *in_archive = 0;
    return true;
  }
  if (!search_archives) return false;
  // Set before the lookup, so it reads 1 after a failed search too and means something only when
  // the result is true.
  if (in_archive) *in_archive = 1;
  pak_search_t search;
  // The archives get the path as given, not the joined one, since pak_find works on paths relative
  // to the program folder.
  const std::u16string lookup = needs_canonical(path) ? canonical_archive_path(path) : std::u16string(path);
  if (!pak_find(search, lookup.c_str())) return false;
  if (find) *find = search.data;
  return true;
}

// Replaces the placeholder by the first variant that exists on disk. With the placeholder between
// "ui\" and "a.png" and lang_de-DE current, it tries "ui\lang_de-DE\a.png", "ui\a.png" and
// "ui\lang_en-US\a.png". A path without a placeholder comes back unchanged and unprobed, with
// found_on_disk false.
std::u16string resolve_localized_path(const char16_t* path, resolve_info* report)
{
  if (report) {
    report->had_placeholder = false;
    report->found_on_disk = false;
  }
  if (!path) return {};
  const std::u16string_view p(path);
  const std::size_t at = p.find(kLocalizePlaceholder);
  if (at == std::u16string_view::npos) return std::u16string(p);
  if (report) report->had_placeholder = true;
  const std::u16string prefix(p.substr(0, at));
  const std::u16string suffix(p.substr(at + std::char_traits<char16_t>::length(kLocalizePlaceholder)));
  const std::u16string current = current_language_folder();
  static const std::u16string fallback = u"lang_en-US";
  std::vector<std::u16string> candidates{prefix + current + u"\\" + suffix, prefix + suffix};
  if (current != fallback) candidates.push_back(prefix + fallback + u"\\" + suffix);
  for (const std::u16string& c : candidates) {
    if (locate_file(c.c_str(), report ? report->find : nullptr, nullptr, false)) {
      if (report) report->found_on_disk = true;
      return c;
    }
  }
  // With nothing on disk the variant without a language folder is returned, and a caller can still
  // look that one up in the archives.
  return candidates[1];
}

bool file_exists(const char16_t* path, file_find_data* find, DWORD* in_archive)
{
  resolve_info report;
  report.find = find;
  const std::u16string resolved = resolve_localized_path(path, &report);
  if (report.found_on_disk) {
    if (in_archive) *in_archive = 0;
    return true;
  }
  if (!path) return false;
  // Reached for a path without a placeholder as well, which has not been looked for on disk yet;
  // locate_file does both searches.
  return locate_file(resolved.c_str(), find, in_archive, true);
}

bool file_exists_ansi(const char* path, file_find_data* find)
{
  if (!path) return false;
  const std::u16string wide = code_page_to_u16(path, 0);
  return file_exists(wide.c_str(), find, nullptr);
}

// Callers should judge success by the block: size_out is set to 0 when a loose file fails to open
// or read, but stays untouched on the other failures.
loaded_block load_file(const char16_t* path, std::size_t* size_out, std::size_t maximum)
{
  file_find_data find;
  DWORD in_archive = 0;
  if (!path || !locate_file(path, &find, &in_archive, true)) {
    debug_log_w(u"%s \"%s\"", u"File not found.", shown(path));
    return {};
  }
  const std::u16string lookup = needs_canonical(path) ? canonical_archive_path(path) : std::u16string(path);
  // An archive entry's sizes are checked (and a refusal logged) before
  // anything is allocated for it.
  if (in_archive && !pak_read_entry(lookup.c_str(), nullptr, 0, nullptr)) return {};
  // The archive read below takes 32-bit sizes. The limit applies to the whole file, even when
  // maximum asks for a small part of it.
  if (find.size > UINT32_MAX) {
    debug_log_w(u"%s \"%s\"", u"File too large.", shown(path));
    return {};
  }
  std::size_t size = static_cast<std::size_t>(find.size);
  // A maximum of 0 means no limit; with 4096, a file of 10000 bytes yields its first 4096.
  if (maximum && size > maximum) size = maximum;
  loaded_block block = loaded_block::allocate(size);
  if (!block) return {};
  if (!in_archive) {
    _CFile file;
    std::size_t done = 0;
    if (!file.open(find.name.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN) ||
        !file.read(block.data(), size, &done)) {
      if (size_out) *size_out = 0;
      return {};
    }
    file.close(false);
    // The file may have become shorter since its size was queried, so the block is cut to what was
    // read.
    block.shrink(done);
    if (size_out) *size_out = done;
    return block;
  }
  std::uint32_t got = 0;
  if (!pak_read_entry(lookup.c_str(), block.data(), static_cast<std::uint32_t>(size), &got)) return {};
  if (got < size) block.shrink(got);
  if (size_out) *size_out = block.size();
  return block;
}

loaded_block read_data_file(const char16_t* path, std::size_t* size_out, std::size_t maximum)
{
  const std::u16string resolved = resolve_localized_path(path, nullptr);
  // A null path stays null, so that load_file reports it as not found instead of looking up an
  // empty name.
  return load_file(path ? resolved.c_str() : nullptr, size_out, maximum);
}

BOOL StandardWriter::operator()(_CFile& file) const
{
  // Nothing to write is a success, so saving an empty block produces an empty file.
  if (!data || size == 0) return TRUE;
  if (!file.write(data, size)) {
    debug_log("StandardWriter:_CFile::write: error. %lu", file.last_error());
    return FALSE;
  }
  return TRUE;
}

namespace {

// Turns an exception from the writer into a failure, so that the callers still get to close the
// file and remove their temporary one.
BOOL run_writer(const file_writer& writer, _CFile& file)
{
  if (!writer) return FALSE;
  try {
    return writer(file) ? TRUE : FALSE;
  } catch (...) {
    return FALSE;
  }
}

}  // namespace

BOOL SaveFileNoTmp(const char16_t* path, const file_writer& writer, bool flush)
{
  _CFile file;
  // CREATE_ALWAYS empties an existing file before the writer runs, so a writer that fails here has
  // already cost the old content.
  if (!file.open(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, FILE_FLAG_SEQUENTIAL_SCAN)) {
    debug_log("SaveFileNoTmp:_CFile::open: error. %lu", file.last_error());
    return FALSE;
  }
  const BOOL ok = run_writer(writer, file);
  file.close(flush);
  if (!ok) debug_log("SaveFileNoTmp:writer: error. --");
  return ok;
}

namespace {

// Writes a complete temporary file beside the target, then moves it into
// place (over what stands there only with `replace`).
new_file_result save_through_temporary(const char16_t* path, const file_writer& writer, bool flush, bool replace)
{
  // Without a writer there is nothing to write: the target keeps its content.
  if (!writer) {
    debug_log("SaveFile:writer: error. --");
    return new_file_result::failed;
  }
  if (!path) return new_file_result::failed;
  const std::string target = native_fs::match_case(native_fs::native_path(joined_path(path)));
  // The target is only ever replaced by a complete temporary file: without
  // a folder for it, the folder is made; writing in place could leave a
  // cut-short file where a good one stood.
  DWORD error = 0;
  const std::string folder = native_fs::folder_of(target);
  // The temporary file goes into the target's own folder, which keeps the final move a rename
  // within one folder rather than a copy.
  std::string temp = native_fs::create_temp_file(folder, kTemporaryPrefix, &error);
  if (temp.empty() && native_fs::create_folders(folder, &error))
    temp = native_fs::create_temp_file(folder, kTemporaryPrefix, &error);
  if (temp.empty()) {
    debug_log("SaveFile:CreateTempFile: error. %lu", error);
    return new_file_result::failed;
  }
  const std::u16string temp_wide = native_fs::wide_path(temp);
  _CFile file;
  if (!file.open(temp_wide.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_FLAG_SEQUENTIAL_SCAN)) {
    debug_log("SaveFile:_CFile::open: error. %lu", file.last_error());
    debug_log_w(u" + \"%s\"", temp_wide.c_str());
    native_fs::remove(temp);
    return new_file_result::failed;
  }
  BOOL ok = run_writer(writer, file);
  // The file must be closed before the move, and a failed flush or close counts as a failed write,
  // so that doubtful content does not replace the target.
  if (!file.close(flush) && ok) ok = FALSE;
  new_file_result result = new_file_result::failed;
  if (ok) {
    const bool moved = replace ? native_fs::move_replace(temp, target, flush, &error)
                               : native_fs::move_no_replace(temp, target, flush, &error);
    if (moved) return new_file_result::written;
    // An existing target is an expected answer for SaveNewFile, so it gets its own result and no
    // log line.
    if (!replace && error == ERROR_FILE_EXISTS)
      result = new_file_result::exists;
    else
      debug_log("SaveFile:MoveFileEx: error. %lu", error);
  } else {
    debug_log("SaveFile:writer: error. --");
  }
  if (result == new_file_result::failed) debug_log_w(u" + \"%s\"", temp_wide.c_str());
  // Only a successful move returns earlier, so the temporary file is removed after each failure
  // from here back to the writer.
  native_fs::remove(temp);
  return result;
}

}  // namespace

BOOL SaveFile(const char16_t* path, const file_writer& writer, bool flush)
{
  // With replace set, the exists result cannot occur, so anything but written is a failure.
  return save_through_temporary(path, writer, flush, true) == new_file_result::written;
}

BOOL SaveFile(const char16_t* path, const void* data, std::size_t size, bool flush)
{
  return SaveFile(path, file_writer(StandardWriter{data, size}), flush);
}

new_file_result SaveNewFile(const char16_t* path, const void* data, std::size_t size, bool flush)
{
  return save_through_temporary(path, file_writer(StandardWriter{data, size}), flush, false);
}

// Deletes leftovers by name pattern alone, so it must not run while a save into the same folder is
// under way: that save's temporary file could match too. Subfolders are not entered.
void remove_stale_temporary_files(const char16_t* folder)
{
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path native = native_fs::native_path(joined_path(folder));
  // The error_code forms do not throw for file system errors: a folder that is missing or cannot
  // be read simply ends the loop.
  for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(".tmp") || !it->is_regular_file(ec)) continue;
    const bool removed = native_fs::remove(it->path().string());
    debug_log_utf8("SaveFile: %s the temporary file of an unfinished write \"%s\"",
                   removed ? "removed" : "cannot remove", it->path().c_str());
  }
}
