/*
 * Turns a numbered path kind and printf-style arguments into a file name below the program folder
 * or one of the user folders. The rows give each kind's pattern, extension and fallback;
 * init_path_tables must index them first, since until then every kind is unknown. The public
 * functions pass their arguments through into_buffer to format_path, which builds the name and
 * follows fallbacks. One recursive lock guards the row maps and the cached user folders.
 * localize_path works apart from the tables and picks a language variant of a finished path.
 */
#include "foundation/resource_paths.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <map>
#include <mutex>

#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "foundation/format.h"
#include "foundation/language_folder.h"
#include "foundation/log.h"
#include "foundation/text_work.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/hresult.h"
#include "platform/module.h"
#include "platform/product_identity.h"
#include "platform/user_folders.h"
#include "platform/work_buffer.h"

namespace {

// Each row holds kind, subfolder, format, extension, fallback kind and user root; kind -1 ends the
// list. An empty subfolder is not the same as a null one: it still puts the language placeholder
// into the path. Kind 8 with the name "a" tries sound\a.ogg, then goes on to kind 9 for
// sound\a.wav.
const path_kind_row resource_rows[] = {
    {0, nullptr, u"%s", nullptr, -1, 0},
    {1, nullptr, u"music\\bgm%02da", u".wav", -1, 0},
    {2, nullptr, u"movie\\%s", u".avi", -1, 0},
    {3, u"doc\\", u"%s", nullptr, -1, 0},
    {4, u"", u"data\\%s", u".dat", -1, 0},
    {5, u"", u"sprite\\%s", u".spr", -1, 0},
    {6, u"", u"script\\%s", u".scb", -1, 0},
    {7, u"", u"script\\%s", u".lua", -1, 0},
    {8, nullptr, u"sound\\%s", u".ogg", 9, 0},
    {9, nullptr, u"sound\\%s", u".wav", -1, 0},
    {10, u"", u"voice\\%s", u".ogg", 11, 0},
    {11, u"", u"voice\\%s", u".wav", -1, 0},
    {12, nullptr, u"shader\\%s", u".fxo", 13, 0},
    {13, nullptr, u"shader\\%s", u".fx", -1, 0},
    {14, u"", u"articulated\\%s", u".sspj", 15, 0},
    {15, u"", u"articulated\\%s", u".bpj", -1, 0},
    {16, u"", u"model\\%s", u".model3.json", -1, 0},
    {17, u"", u"bmp\\%s", u".png", 18, 0},
    {18, u"", u"bmp\\%s", u".jpg", -1, 0},
    {19, u"", u"bmp\\effect\\%s", u".png", -1, 0},
    {20, u"", u"mesh\\%s", u".x", -1, 0},
    {21, nullptr, u"mesh\\map\\%s", u".x", -1, 0},
    {22, nullptr, u"mesh\\map\\%sway", u".x", -1, 0},
    {23, nullptr, u"mesh\\map\\%splane", u".x", -1, 0},
    {24, u"", u"mesh\\obj\\%s", u".x", -1, 0},
    {25, u"", u"mesh\\enemy\\%s", u".x", -1, 0},
    {26, nullptr, u"mesh\\effect\\%s", u".x", -1, 0},
    {27, nullptr, u"mesh\\bmd\\%s", u".bmd", -1, 0},
    {-1, nullptr, nullptr, nullptr, -1, 0},
};

// The last column picks the folder from user_root_folder, so kinds 1 and 2 give the same file name
// below different roots. The subfolder column is not looked at for user files.
const path_kind_row user_rows[] = {
    {0, nullptr, u"%s", nullptr, -1, 1},
    {1, nullptr, u"save\\save%03d", u".dat", -1, 1},
    {2, nullptr, u"save\\save%03d", u".dat", -1, 3},
    {3, nullptr, u"%s\\%s", u".tmp", -1, 2},
    {4, nullptr, u"edit\\%s", nullptr, -1, 1},
    {-1, nullptr, nullptr, nullptr, -1, 0},
};

constexpr HRESULT unknown_kind = HRESULT_FROM_WIN32(ERROR_INTERNAL_ERROR);
constexpr HRESULT range_error = make_hresult(0x80070216u);  // the C runtime's ERANGE
// Units allowed for everything after the base folder, the terminator included.
constexpr std::size_t path_room = 260;
constexpr std::size_t localize_work = 32768;

struct path_state_t {
  // Recursive, because into_buffer holds it while user_root_folder takes it again.
  std::recursive_mutex lock;
  // The outer key is the address of a table's first row, the inner one the kind. The row pointers
  // lead into the static arrays above.
  std::map<const path_kind_row*, std::map<int, const path_kind_row*>> maps;
  // The product's folders until start-up sets them, so that the log and
  // the user files have their home from the first line on.
  std::u16string root_text[4] = {u"", std::u16string(u"\\") + kMakerAndProduct + u"\\", u"", u"\\"};
  // Filled on first request by user_root_folder; an empty string means not yet worked out.
  std::u16string root_folder[4];
};

path_state_t& state()
{
  static path_state_t s;
  return s;
}

// Null means either a table that was not indexed or a kind it lacks. Takes no lock itself, so the
// caller must hold the state's lock.
const path_kind_row* find_row(const path_kind_table& table, int kind)
{
  const auto& maps = state().maps;
  const auto m = maps.find(table.rows);
  if (m == maps.end()) return nullptr;
  const auto r = m->second.find(kind);
  return r == m->second.end() ? nullptr : r->second;
}

// A non-empty text gets a leading and a trailing backslash; an empty one is "\".
std::u16string normalized_root_text(std::u16string text)
{
  if (text.empty()) return u"\\";
  if (text.front() != u'\\') text.insert(text.begin(), u'\\');
  if (text.back() != u'\\') text.push_back(u'\\');
  return text;
}

std::u16string with_separator(std::u16string folder)
{
  if (folder.empty() || (folder.back() != u'/' && folder.back() != u'\\')) folder.push_back(u'/');
  return folder;
}

// A root text joined to a native folder, in native form.
std::u16string joined(const std::filesystem::path& base, const std::u16string& text)
{
  // The text brings its own leading backslash: "/data" and "\A\B\" give "/data/A/B/". An empty
  // text leaves just the base with its separator.
  std::u16string folder = native_fs::wide_path(base.string()) + text;
  std::replace(folder.begin(), folder.end(), u'\\', u'/');
  return with_separator(folder);
}

// Only a dot after the last separator counts: "a.b\c" has no extension, "a\c.dat" has one.
bool has_extension(const std::u16string& path)
{
  const std::size_t name = path.find_last_of(u"\\/");
  const std::size_t dot = path.rfind(u'.');
  return dot != std::u16string::npos && (name == std::u16string::npos || dot > name);
}

// Formats one kind after the base folder; follows the fallback kind when the
// formatted file does not exist.
HRESULT format_path(std::u16string& out, std::size_t size, const path_kind_table& table, int kind,
                    const std::u16string& base, bool resource, va_list ap)
{
  const path_kind_row* row = find_row(table, kind);
  if (!row) return unknown_kind;
  for (;;) {
    out.clear();
    // Each length check in this function counts one unit more for the terminator, which
    // into_buffer relies on when it copies the result.
    if (base.size() + 1 > size) return STRSAFE_E_INSUFFICIENT_BUFFER;
    out = base;
    if (resource && row->subfolder) {
      const std::u16string_view sub(row->subfolder);
      if (out.size() + sub.size() + 1 > size) return STRSAFE_E_INSUFFICIENT_BUFFER;
      out += sub;
      if (out.size() + std::char_traits<char16_t>::length(kLocalizePlaceholder) + 1 > size)
        return STRSAFE_E_INSUFFICIENT_BUFFER;
      out += kLocalizePlaceholder;
    }
    std::u16string name;
    va_list copy;
    // Formatting uses up an argument list, and a fallback kind formats the same arguments again,
    // so each round works on a copy.
    va_copy(copy, ap);
    tobiro::format::vformat_to(name, std::u16string::npos, row->format, copy);
    va_end(copy);
    // Checked after formatting, because the arguments can bring in ".." or an absolute path that
    // the pattern alone does not show.
    if (!stays_below(name)) return HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME);
    if (out.size() + name.size() + 1 > size) return range_error;
    out += name;
    // A name that brings its own extension keeps it, so for such a name the fallback kind differs
    // only in its folder and pattern.
    if (row->extension && !has_extension(name)) {
      const std::u16string_view ext(row->extension);
      if (out.size() + ext.size() + 1 > size) return range_error;
      out += ext;
    }
    // The last kind of a chain is returned without looking for the file, so S_OK does not promise
    // that it exists.
    if (row->fallback < 0 || file_exists(out.c_str())) return S_OK;
    row = find_row(table, row->fallback);
    if (!row) return unknown_kind;
  }
}

void report(HRESULT hr) { debug_log_w(u"error: CreateFileName: %08x %S", static_cast<unsigned>(hr), HresultName(hr)); }

// Does the work of all the path makers under the lock. On failure the buffer, if it has any room,
// is left as an empty string, so no half-built path can be used, and the error is logged.
HRESULT into_buffer(char16_t* buffer, std::size_t size, const path_kind_table& table, int kind, bool resource,
                    va_list ap)
{
  path_state_t& s = state();
  std::lock_guard guard(s.lock);
  HRESULT hr = S_OK;
  std::u16string out;
  if (!find_row(table, kind))
    hr = unknown_kind;
  else if (!buffer)
    hr = E_INVALIDARG;
  else if (size == 0)
    hr = STRSAFE_E_INSUFFICIENT_BUFFER;
  else {
    const path_kind_row* row = find_row(table, kind);
    const std::u16string base = resource ? program_folder() : user_root_folder(row->root);
    hr = format_path(out, size, table, kind, base, resource, ap);
  }
  if (FAILED(hr)) {
    if (buffer && size > 0) buffer[0] = 0;
    report(hr);
    return hr;
  }
  std::char_traits<char16_t>::copy(buffer, out.c_str(), out.size() + 1);
  return hr;
}

const char16_t* into_work_buffer(const path_kind_table& table, int kind, bool resource, va_list ap)
{
  std::size_t base = 0;
  {
    std::lock_guard guard(state().lock);
    const path_kind_row* row = find_row(table, kind);
    // An unknown kind gets a base of 0 here and is then refused by into_buffer.
    base = resource ? program_folder().size() : row ? user_root_folder(row->root).size() : 0;
  }
  const work_buffer_t<char16_t> work = GetWorkStringBufferWide(base + path_room);
  // Failure gives an empty string, not null, so callers can use the result as text straight away.
  if (FAILED(into_buffer(work.pointer, base + path_room, table, kind, resource, ap))) return u"";
  return work.pointer;
}

}  // namespace

// Tells whether a relative name stays inside the folder it is joined to, by counting depth part by
// part. "a\..\b" goes 1, 0, 1 and passes; "a\..\..\b" reaches -1 and is refused, even though later
// parts might lead back down.
bool stays_below(std::u16string_view name)
{
  if (!name.empty() && (name[0] == u'/' || name[0] == u'\\')) return false;
  // A colon in second place marks a drive, as in "c:x", which would not be relative to the base.
  if (name.size() > 1 && name[1] == u':') return false;
  int depth = 0;
  std::size_t start = 0;
  // With `<=` an empty last part is still visited; start then becomes size + 1 and ends the loop.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of(u"\\/", start);
    if (end == std::u16string_view::npos) end = name.size();
    const std::u16string_view part = name.substr(start, end - start);
    if (part == u"..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != u".") {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}

const path_kind_table resource_path_kinds{resource_rows};
const path_kind_table user_file_kinds{user_rows};

// Indexes both row lists by kind and sets the maker and product part of the user folders. It may
// be called again: the rows are simply entered anew.
void init_path_tables(const char16_t* maker_and_product)
{
  path_state_t& s = state();
  std::lock_guard guard(s.lock);
  for (const path_kind_row* rows : {resource_rows, user_rows}) {
    auto& map = s.maps[rows];
    for (const path_kind_row* r = rows; r->kind != -1; ++r) map[r->kind] = r;
  }
  s.root_text[1] = normalized_root_text(maker_and_product ? maker_and_product : u"");
  s.root_text[3] = normalized_root_text(u"");
  // The cached folders were built from the earlier root texts, so they are dropped and worked out
  // again on demand.
  s.root_folder[1].clear();
  s.root_folder[2].clear();
  s.root_folder[3].clear();
}

// Gives the folder for root 1, 2 or 3, ending in a separator, and an empty string for other
// numbers. Returned by value, as the cached string may be cleared once the lock is released.
std::u16string user_root_folder(int root)
{
  if (root < 1 || root > 3) return {};
  path_state_t& s = state();
  std::lock_guard guard(s.lock);
  std::u16string& cached = s.root_folder[root];
  if (!cached.empty()) return cached;
  const char* override_root = std::getenv("GAME_USER_ROOT");
  // Only an absolute path counts as an override. Roots 1 and 3 then both use that folder as it
  // stands, while root 2 stays in the cache folder and shares root 1's text.
  const bool overridden = override_root && override_root[0] == '/';
  if (root == 2)
    cached = joined(user_cache_home(), s.root_text[1]);
  else if (overridden)
    cached = with_separator(native_fs::wide_path(override_root));
  else
    cached = joined(user_data_home(), s.root_text[root]);
  return cached;
}

// The variable arguments must match the kind's pattern: kind 1 of the resource kinds takes a
// number, and 7 gives music\bgm07a.wav below the program folder.
HRESULT CreateFileName(char16_t* buffer, std::size_t size, const path_kind_table& table, int kind, ...)
{
  va_list ap;
  va_start(ap, kind);
  const HRESULT hr = into_buffer(buffer, size, table, kind, true, ap);
  va_end(ap);
  return hr;
}

// Works like CreateFileName, but starts from the user folder the row names and adds no
// placeholder.
HRESULT CreateUserFileName(char16_t* buffer, std::size_t size, const path_kind_table& table, int kind, ...)
{
  va_list ap;
  va_start(ap, kind);
  const HRESULT hr = into_buffer(buffer, size, table, kind, false, ap);
  va_end(ap);
  return hr;
}

const char16_t* make_resource_path(const path_kind_table& table, int kind, ...)
{
  va_list ap;
  va_start(ap, kind);
  const char16_t* path = into_work_buffer(table, kind, true, ap);
  va_end(ap);
  return path;
}

const char16_t* resource_path_ansi(int kind, const char* name)
{
  // One buffer per thread, so simultaneous calls do not overwrite each other's name. It only has
  // to last until the path is formatted.
  thread_local char16_t wide[kFixedWideCapacity];
  wide[0] = 0;
  if (name) ansi_to_wide_fixed(CP_THREAD_ACP, name, wide);
  return make_resource_path(resource_path_kinds, kind, wide);
}

const char16_t* make_user_file_path(const path_kind_table& table, int kind, ...)
{
  va_list ap;
  va_start(ap, kind);
  const char16_t* path = into_work_buffer(table, kind, false, ap);
  va_end(ap);
  return path;
}

// Looks for a language variant of a path. S_OK means an existing file was found; S_FALSE means the
// full path was copied out without one, so both leave a usable path in `out`.
HRESULT localize_path(char16_t* out, std::size_t size, const char16_t* path)
{
  if (!path || !out) return E_INVALIDARG;
  if (size == 0) return STRSAFE_E_INSUFFICIENT_BUFFER;
  const std::u16string& program = program_folder();
  const std::u16string_view given(path);
  std::u16string full, relative;
  bool has_relative = true;
  if (!native_fs::is_absolute(given)) {
    full = program + std::u16string(given);
    relative = given;
  } else {
    full = given;
    // Separators are unified for the comparison only. The replacement keeps the length, so the
    // prefix can still be cut from the original text by program.size().
    const auto slashed = [](std::u16string_view v) {
      std::u16string u(v);
      std::replace(u.begin(), u.end(), u'\\', u'/');
      return u;
    };
    has_relative = data_name_starts_with(slashed(given), slashed(program));
    if (has_relative) relative = given.substr(program.size());
  }
  if (full.size() >= localize_work) return STRSAFE_E_INSUFFICIENT_BUFFER;

  const auto copy_out = [&](const std::u16string& text, HRESULT hr) {
    if (text.size() + 1 > size) {
      out[0] = 0;
      return range_error;
    }
    std::char_traits<char16_t>::copy(out, text.c_str(), text.size() + 1);
    return hr;
  };
  // A path outside the program folder, or one that still carries the placeholder, is passed on as
  // it is.
  if (!has_relative || relative.find(kLocalizePlaceholder) != std::u16string::npos) return copy_out(full, S_FALSE);

  std::vector<std::u16string> folders{current_language_folder() + u"\\"};
  if (folders[0] != u"lang_en-US\\") folders.push_back(u"lang_en-US\\");
  // The folder must start the relative path or follow a backslash, so that a longer name merely
  // ending in the same letters does not count as already localised.
  for (const std::u16string& f : folders)
    if (relative.starts_with(f) || relative.find(u"\\" + f) != std::u16string::npos) return copy_out(full, S_FALSE);

  std::vector<std::u16string> candidates;
  // Adds the language folder in front of the path and, if there is a backslash, behind its first
  // part. For "bmp\a.png" and "lang_xx\" that gives lang_xx\bmp\a.png, then bmp\lang_xx\a.png.
  const auto add = [&](const std::u16string& folder) {
    candidates.push_back(program + folder + relative);
    const std::size_t cut = relative.find(u'\\');
    if (cut != std::u16string::npos)
      candidates.push_back(program + relative.substr(0, cut + 1) + folder + relative.substr(cut + 1));
  };
  // The order decides, since the first existing file is taken: current language, then the neutral
  // path, then English.
  add(folders[0]);
  candidates.push_back(full);
  if (folders.size() > 1) add(folders[1]);
  for (const std::u16string& c : candidates) {
    if (c.size() >= localize_work) return STRSAFE_E_INSUFFICIENT_BUFFER;
    if (file_exists(c.c_str())) return copy_out(c, S_OK);
  }
  // None exists, so the caller gets the neutral path, which suits a file yet to be created or an
  // error message.
  return copy_out(full, S_FALSE);
}
