/*
 * Builds the record of the language in use from the JSON files in the program folder. The files
 * are merged into one table keyed by language id, the languages with data on disk are listed for
 * the choice, and one entry is picked and copied into the record's fields. Bad files become
 * warnings; if no entry can be used, errors are filled and built-in English values stand in. The
 * shared record is built on first use and also sets the process's language folder, tag and code
 * page, so that first use must come before code that relies on those.
 */
#include "shell/language_table.h"

#include <picojson.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <stdexcept>

#include "foundation/language_folder.h"
#include "foundation/registry.h"
#include "platform/code_page.h"
#include "platform/json_parse.h"
#include "platform/file_system.h"
#include "platform/last_error.h"
#include "platform/module.h"
#include "platform/system_message.h"
#include "platform/user_language.h"
#include "platform/utf.h"
#include "shell/language_file.h"

namespace fs = std::filesystem;

namespace INTERNATIONAL {

namespace {

// Stands for a missing langid, so an entry that really carries 65535 is left out of the list as
// well.
constexpr std::uint16_t no_langid = 65535;

// A failure that carries a result code; its text is the system's message.
struct system_failure {
  HRESULT code;
};

std::string text_of(HRESULT code)
{
  const std::string text = system_message_text(code);
  return text.empty() ? "Error" : text;
}

std::u16string wide_of(const std::string& utf8)
{
  // The buffer takes the largest possible result first and is then cut to the units written.
  std::u16string out(utf16_units_max(utf8.size()), u'\0');
  out.resize(utf8_to_utf16(utf8.data(), utf8.size(), out.data(), out.size()));
  return out;
}

std::string ascii_name(const fs::path& file)
{
  const std::string name = file.filename().string();
  std::string out(name.size() + 1, '\0');
  const auto r = TRANS_CODE::recode(CP_UTF8, 20127, name.data(), static_cast<int>(name.size()), out.data(),
                                    static_cast<int>(out.size()));
  // A failed conversion gives an empty name, so a warning for that file starts with the colon.
  out.resize(r.hr >= 0 ? static_cast<std::size_t>(r.count) : 0);
  return out;
}

const picojson::value* member(const picojson::object& o, const char* key)
{
  const auto it = o.find(key);
  return it == o.end() ? nullptr : &it->second;
}

// Integers keep 64 bits; reals are converted, saturating at the ends.
bool number_of(const picojson::value* v, std::int64_t& out)
{
  if (!v) return false;
  // picojson also answers true to is<double> for an integer, so this test must come first. Through
  // a double, integers beyond 2^53 could lose their low digits.
  if (v->is<std::int64_t>()) {
    out = v->get<std::int64_t>();
    return true;
  }
  if (!v->is<double>()) return false;
  const double d = v->get<double>();
  // The range is tested before the cast because casting NaN or a real beyond 64 bits is undefined.
  // The upper bound is 2^63 itself, one more than the largest integer, hence the test with "or
  // equal".
  if (std::isnan(d))
    out = 0;
  else if (d >= 9.2233720368547758e18)
    out = std::numeric_limits<std::int64_t>::max();
  else if (d <= -9.2233720368547758e18)
    out = std::numeric_limits<std::int64_t>::min();
  else
    out = static_cast<std::int64_t>(d);
  return true;
}

template <class T>
T number_or(const picojson::object& o, const char* key, T fallback)
{
  std::int64_t n = 0;
  // The fallback covers a missing key and a value of another type, but not a number too large for
  // T. That one is cut to T's width: 65537 read as 16 bits is 1.
  return number_of(member(o, key), n) ? static_cast<T>(n) : fallback;
}

std::string string_or(const picojson::object& o, const char* key, const char* fallback)
{
  const picojson::value* v = member(o, key);
  return v && v->is<std::string>() ? v->get<std::string>() : fallback;
}

std::uint8_t bool_or(const picojson::object& o, const char* key, bool fallback)
{
  const picojson::value* v = member(o, key);
  // Only a JSON true or false counts; a 0 or 1 in the file gives the fallback.
  return (v && v->is<bool>() ? v->get<bool>() : fallback) ? 1 : 0;
}

picojson::array face_list(const picojson::object& font, const char* key)
{
  const picojson::value* v = member(font, key);
  if (!v) return {};
  if (v->is<picojson::array>()) return v->get<picojson::array>();
  // A single value may stand without brackets: "Georgia" is read like ["Georgia"], and a lone face
  // object works the same way.
  return picojson::array{*v};
}

std::string to_code_page_1252(const std::string& utf8)
{
  std::string out(utf8.size() * 2 + 1, '\0');
  const auto r = TRANS_CODE::recode(CP_UTF8, 1252, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                                    static_cast<int>(out.size()));
  out.resize(r.hr >= 0 ? static_cast<std::size_t>(r.count) : 0);
  return out;
}

using table_t = std::map<std::string, picojson::value>;

// Keys are decimal ids as text. An entry may be an alias, either a string holding another key or a
// number: with "2057": 1033 a search for 2057 returns the entry under "1033". Just one alias is
// followed, so an alias to an alias returns the second alias itself, which build then rejects.
const picojson::value* find_language(const table_t& table, std::uint32_t id)
{
  const auto it = table.find(std::to_string(id));
  if (it == table.end()) return nullptr;
  const picojson::value& v = it->second;
  if (v.is<std::string>()) {
    const auto alias = table.find(v.get<std::string>());
    return alias == table.end() ? nullptr : &alias->second;
  }
  if (!v.is<picojson::object>()) {
    std::int64_t n = 0;
    const auto target = static_cast<std::uint16_t>(number_of(&v, n) ? n : 0);
    // A value that gives no usable number, such as true, null or 0, is returned as it is. The
    // search then counts as successful, and build fails on it instead of trying the next id.
    if (target != 0) {
      const auto alias = table.find(std::to_string(target));
      return alias == table.end() ? nullptr : &alias->second;
    }
  }
  return &v;
}

// The results point into the strings of the given list and copy no names. They hold as long as
// that list lives unchanged, so a temporary list must not be passed.
std::vector<FontFaceRef> faces_of(const picojson::array& list)
{
  std::vector<FontFaceRef> out;
  for (const picojson::value& v : list) {
    if (v.is<std::string>()) {
      const std::string& face = v.get<std::string>();
      out.push_back({face.c_str(), face.size(), 400});
    } else if (v.is<picojson::object>()) {
      const picojson::object& o = v.get<picojson::object>();
      const picojson::value* face = member(o, "face");
      // An object without a string "face" is dropped, and the faces after it move up one place.
      if (!face || !face->is<std::string>()) continue;
      const std::string& name = face->get<std::string>();
      out.push_back({name.c_str(), name.size(), number_or<std::int32_t>(o, "weight", 400)});
    }
  }
  return out;
}

struct named_result_t {
  std::string name;
  JsonFileResult result;
};

std::vector<named_result_t> enumerate_language_files(const fs::path& folder)
{
  std::vector<fs::path> files;
  std::error_code ec;
  // The error-code forms keep a missing or unreadable folder from throwing. An error part way ends
  // the walk, but the files found before it are still used.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() >= 10 && name.starts_with("lang_") && name.ends_with(".json") && !it->is_directory())
      files.push_back(it->path());
  }
  std::vector<named_result_t> results;
  // Even an empty folder yields one failed result, so that build has a text to report.
  if (files.empty()) {
    const HRESULT code = HRESULT_FROM_WIN32(ec ? win32_error_from_errno(ec.value()) : ERROR_FILE_NOT_FOUND);
    results.push_back({"lang_*.json", text_of(code)});
    return results;
  }
  // Directory order is not fixed, and build keeps the first of two equal ids. Sorting makes the
  // winner the same on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) results.push_back({ascii_name(file), load_json_object(file)});
  return results;
}

}  // namespace

std::int32_t ui_language_of(std::uint16_t langid)
{
  // Ids not listed, 1033 among them, give 0, the value apply_defaults also sets.
  switch (langid) {
    case 1028:
    case 3076:
    case 5124:
    case 31748:
      return 3;
    case 1041:
      return 1;
    case 2052:
    case 4100:
      return 2;
    default:
      return 0;
  }
}

JsonFileResult load_json_object(const fs::path& path)
{
  // Each failure is turned into a text here and none leaves the function, so one broken file
  // cannot stop the others from loading.
  try {
    if (path.empty()) throw system_failure{E_INVALIDARG};
    std::string text;
    DWORD read_error = 0;
    if (!native_fs::read_whole_file(path.string(), text, 0xFFFFFFFEu, &read_error)) {
      if (read_error == ERROR_FILE_TOO_LARGE) throw std::runtime_error("File size is too large.");
      throw system_failure{HRESULT_FROM_WIN32(read_error)};
    }
    // A UTF-8 byte order mark is three bytes long and not part of the JSON text, so parsing starts
    // behind it.
    const std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    picojson::value root;
    const std::string error = ParseJson(text.data() + start, text.data() + text.size(), root);
    if (!error.empty()) return error;
    if (!root.is<picojson::object>()) return std::string("Root is not object.");
    return std::move(root.get<picojson::object>());
  } catch (const system_failure& f) {
    return text_of(f.code);
  } catch (const std::exception& e) {
    return std::string(e.what());
  } catch (...) {
    return text_of(E_FAIL);
  }
}

const LocalizeInfoEx& LocalizeInfoEx::instance()
{
  // A local static is initialised once, even when several threads arrive together. The three
  // process-wide settings are made inside that initialisation, so they are in place before the
  // first caller gets the record.
  static const LocalizeInfoEx record = [] {
    const std::u16string& program = program_folder();
    std::string native(utf8_bytes_max(program.size()), '\0');
    native.resize(utf16_to_utf8(program.data(), program.size(), native.data(), native.size()));
    LocalizeInfoEx r(native, user_default_language_id());
    set_current_language_folder(r.folder);
    set_current_language_tag(r.tag);
    set_system_ansi_code_page(r.codepage);
    return r;
  }();
  return record;
}

// The record owns these arrays through a pointer. Moving the record leaves them where they are, so
// face references handed out earlier stay valid.
struct LocalizeInfoEx::face_lists {
  picojson::array proportional, condensed, traditional, monospace, monospace_wo_anti, console, monostep;
};

// Failures thrown as one of these two types end in a usable record: the text goes to errors, and
// the defaults overwrite what was set so far. Languages already listed by build remain, so the
// player can still choose another one.
LocalizeInfoEx::LocalizeInfoEx(const std::string& folder, std::uint16_t system_langid)
    : faces_(std::make_unique<face_lists>())
{
  try {
    build(folder, system_langid);
  } catch (const system_failure& f) {
    errors.push_back(text_of(f.code));
    apply_defaults();
  } catch (const std::exception& e) {
    if (*e.what()) errors.push_back(e.what());
    if (errors.empty()) errors.push_back(text_of(E_FAIL));
    apply_defaults();
  }
}

// These are defined here because the owning pointer can delete face_lists only where that type is
// complete.
LocalizeInfoEx::LocalizeInfoEx(LocalizeInfoEx&&) noexcept = default;
LocalizeInfoEx::~LocalizeInfoEx() = default;

std::vector<FontFaceRef> LocalizeInfoEx::GetProportionalFonts() const { return faces_of(faces_->proportional); }
std::vector<FontFaceRef> LocalizeInfoEx::GetCondensedFonts() const { return faces_of(faces_->condensed); }
std::vector<FontFaceRef> LocalizeInfoEx::GetTraditionalFonts() const { return faces_of(faces_->traditional); }
std::vector<FontFaceRef> LocalizeInfoEx::GetMonospaceFonts() const { return faces_of(faces_->monospace); }
std::vector<FontFaceRef> LocalizeInfoEx::GetMonospaceWoAntiFonts() const { return faces_of(faces_->monospace_wo_anti); }
std::vector<FontFaceRef> LocalizeInfoEx::GetConsoleFonts() const { return faces_of(faces_->console); }
std::vector<FontFaceRef> LocalizeInfoEx::GetMonostepFonts() const { return faces_of(faces_->monostep); }

// Works in three steps: merge the files, list the languages that can be offered, choose the one to
// use. The choice does not look at the list, so a language without a folder or archive can still
// be chosen.
void LocalizeInfoEx::build(const std::string& folder, std::uint16_t system_langid)
{
  const fs::path dir(folder);
  table_t table;
  // Maps each table value, by its address, to the file it came from. This works because std::map
  // does not move its elements when others are added.
  std::map<const picojson::value*, std::string> file_of;
  for (named_result_t& file : enumerate_language_files(dir)) {
    if (auto* members = std::get_if<picojson::object>(&file.result)) {
      for (auto& [key, value] : *members) {
        // emplace leaves an existing entry alone. If lang_a.json and lang_b.json both define 1033,
        // the one from lang_a.json stays and the other becomes a warning.
        const auto [it, added] = table.emplace(key, value);
        if (added)
          file_of[&it->second] = file.name;
        else
          warnings.push_back(file.name + ":Language IDs must be unique.");
      }
    } else {
      const std::string& text = std::get<std::string>(file.result);
      warnings.push_back(file.name + ":" + (text.empty() ? text_of(E_FAIL) : text));
    }
  }
  if (table.empty()) {
    // With no entry at all, the warnings are the reasons for the failure and so move over to
    // errors.
    errors = std::move(warnings);
    warnings.clear();
    if (errors.empty()) errors.push_back(text_of(E_FAIL));
    apply_defaults();
    return;
  }

  for (const auto& [key, value] : table) {
    // Aliases are skipped, so a language reached by several ids is listed once, under its own
    // entry.
    if (!value.is<picojson::object>()) continue;
    const picojson::object& o = value.get<picojson::object>();
    const auto id = number_or<std::uint16_t>(o, "langid", no_langid);
    const std::string entry_caption = string_or(o, "caption", "");
    const std::string entry_tag = string_or(o, "tag", "");
    // An entry must have an id, a caption and a tag to be offered; it is left out without a
    // warning.
    if (id == no_langid || entry_caption.empty() || entry_tag.empty()) continue;
    std::error_code ec;
    // For the tag en-US either the folder lang_en-US or the file game_en-US.pak is enough. Errors
    // go to ec and count as not found.
    const bool has_folder = fs::is_directory(dir / ("lang_" + entry_tag), ec);
    const bool has_archive = fs::is_regular_file(dir / ("game_" + entry_tag + ".pak"), ec);
    if (has_folder || has_archive) languages.push_back({wide_of(entry_caption), id});
  }
  // The order compares UTF-16 units and follows no language's alphabet. Equal captions keep the
  // table's order, which sorts the ids as text.
  std::stable_sort(languages.begin(), languages.end(),
                   [](const LanguageEntry& a, const LanguageEntry& b) { return a.caption < b.caption; });

  // The stored id comes first, then the system's, 1033, 1041 and last the first entry of the
  // table. A stored id that the table lacks falls through to the next candidate, as does a system
  // id.
  const picojson::value* chosen = nullptr;
  DWORD stored = 0;
  if (ReadRegistryValue(u"main", u"Language", &stored, sizeof stored, nullptr) && stored >= 1 && stored <= 65535)
    chosen = find_language(table, stored);
  for (std::uint32_t id : {std::uint32_t{system_langid}, 1033u, 1041u})
    if (!chosen && id != 0) chosen = find_language(table, id);
  if (!chosen) chosen = &table.begin()->second;
  // Reached with a leftover alias or a value of another type. The constructor catches the throw
  // and sets the defaults.
  if (!chosen->is<picojson::object>()) throw std::runtime_error("Localaize data is not object.");
  // An alias was resolved to a value inside the same table, so its address is a key of file_of
  // here too.
  apply_language(*chosen, file_of[chosen]);
}

void LocalizeInfoEx::apply_language(const picojson::value& language, const std::string& file)
{
  const picojson::object& o = language.get<picojson::object>();
  caption = wide_of(string_or(o, "caption", "English"));
  // An empty tag would name no language folder: it counts as missing.
  const std::string given_tag = string_or(o, "tag", "en-US");
  tag = wide_of(given_tag.empty() ? "en-US" : given_tag);
  folder = u"lang_" + tag;
  codepage = number_or<std::uint16_t>(o, "codepage", 1252);
  // Every text the game converts, the log's included, goes through this page.
  if (!code_page_supported(codepage)) {
    warnings.push_back(file + ":Unknown code page " + std::to_string(codepage) + "; 1252 is used.");
    // The replacement must come before clocale is put together below, since that name ends in the
    // code page number.
    codepage = 1252;
  }
  langid = number_or<std::uint16_t>(o, "langid", 1033);
  // A single true or false sets both flags, and an array sets them by position: [true, false]
  // gives 1 and 0. Missing or other values leave 1.
  wrap_first = wrap_second = 1;
  if (const picojson::value* wrap = member(o, "wrap")) {
    if (wrap->is<bool>()) {
      wrap_first = wrap_second = wrap->get<bool>() ? 1 : 0;
    } else if (wrap->is<picojson::array>()) {
      const picojson::array& a = wrap->get<picojson::array>();
      if (a.size() > 0 && a[0].is<bool>()) wrap_first = a[0].get<bool>() ? 1 : 0;
      if (a.size() > 1 && a[1].is<bool>()) wrap_second = a[1].get<bool>() ? 1 : 0;
    }
  }
  worddivider = bool_or(o, "worddivider", true);
  halfwidth = bool_or(o, "halfwidth", false);
  density = number_or<std::uint32_t>(o, "density", 50);
  space = 1.0f / 6.0f;
  if (const picojson::value* v = member(o, "space"); v && v->is<double>())
    space = v->is<std::int64_t>() ? static_cast<float>(v->get<std::int64_t>()) : static_cast<float>(v->get<double>());
  ui_language = ui_language_of(langid);
  const std::string locale = to_code_page_1252(string_or(o, "clocale", "ENU_USA"));
  // With the fallbacks this gives "ENU_USA.1252", and "ENU_USA.UTF8" in the next line.
  clocale = locale + "." + std::to_string(codepage);
  clocale_utf8 = locale + ".UTF8";

  // Used when "font" is missing or no object, so that the reads below find no member and take
  // their fallbacks. It is static because the reference below needs an object that outlives the
  // expression.
  static const picojson::object no_font;
  const picojson::value* font_value = member(o, "font");
  const picojson::object& font =
      font_value && font_value->is<picojson::object>() ? font_value->get<picojson::object>() : no_font;
  monomessage = bool_or(font, "monomessage", false);
  monointerfacem = bool_or(font, "monointerfacem", false);
  condensedinterfacep = bool_or(font, "condensedinterfacep", true);
  charset = number_or<std::uint8_t>(font, "charset", 0);
  consolesize = number_or<std::int32_t>(font, "consolesize", 14);
  faces_->proportional = face_list(font, "proportional");
  faces_->condensed = face_list(font, "condensed");
  faces_->traditional = face_list(font, "traditional");
  faces_->monospace = face_list(font, "monospace");
  faces_->monospace_wo_anti = face_list(font, "monospace_wo_anti");
  faces_->console = face_list(font, "console");
  faces_->monostep = face_list(font, "monostep");
  // Must follow the reading of all lists, since it tests which are empty and the console list may
  // borrow from two others.
  fill_default_faces();
}

// The built-in faces apply to charset 0 only; with another charset an empty list stays empty. The
// console list is filled last so that it can take the monospace default: with charset 0 and no
// lists given, it becomes Lucida Console.
void LocalizeInfoEx::fill_default_faces()
{
  face_lists& f = *faces_;
  if (charset == 0) {
    const std::pair<picojson::array*, const char*> defaults[] = {{&f.condensed, "Segoe UI"},
                                                                 {&f.proportional, "Trebuchet MS"},
                                                                 {&f.traditional, "Georgia"},
                                                                 {&f.monospace, "Lucida Console"}};
    for (const auto& [list, face] : defaults)
      if (list->empty()) list->push_back(picojson::value(face));
  }
  if (f.console.empty()) f.console = f.monospace_wo_anti.empty() ? f.monospace : f.monospace_wo_anti;
}

// Sets the scalar fields and all face lists, because apply_language may have stopped half way and
// left some of them changed. The languages, warnings and errors are not touched. The console face
// here is Consolas, unlike the one a language entry without font lists receives.
void LocalizeInfoEx::apply_defaults()
{
  caption = u"English";
  tag = u"en-US";
  folder = u"lang_en-US";
  codepage = 1252;
  langid = 1033;
  wrap_first = wrap_second = 1;
  ui_language = 0;
  clocale = "ENU_USA.1252";
  clocale_utf8 = "ENU_USA.UTF8";
  worddivider = 1;
  halfwidth = 0;
  monomessage = 0;
  monointerfacem = 0;
  condensedinterfacep = 1;
  charset = 0;
  density = 50;
  consolesize = 14;
  space = 1.0f / 6.0f;
  faces_->proportional = {picojson::value("Trebuchet MS")};
  faces_->condensed = {picojson::value("Segoe UI")};
  faces_->traditional = {picojson::value("Georgia")};
  faces_->monospace = {picojson::value("Lucida Console")};
  faces_->monospace_wo_anti.clear();
  faces_->console = {picojson::value("Consolas")};
  faces_->monostep.clear();
  fill_default_faces();
}

}  // namespace INTERNATIONAL
