/*
 * Looks up interface texts by number, preferring local.json and falling back to built-in tables. A
 * lookup picks a table, whose section fills itself from the shared JSON root on first use; single
 * entries are converted to UTF-16 only when first asked for, and the result is kept. Nothing is
 * loaded until the archives are mounted, so earlier calls get built-in texts. The keyboard table
 * goes by key code instead of array position. Each section's lock covers its stored state but not
 * the decoding, so two threads may decode the same entry and the first stored result stands.
 */
#include "shell/local_text.h"
#include "shell/local_text_sections.h"

#include "foundation/archives.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "foundation/text_utils.h"
#include "platform/code_page.h"
#include "platform/json_parse.h"
#include "platform/win_types.h"
#include "shell/builtin_ui_texts.h"
#include "shell/virtual_key_names.h"

#include <charconv>
#include <cmath>

namespace local_text {
namespace {

// Default probe of both section classes. While it is true a load returns with the state still 0,
// so a later lookup tries again.
bool mounting_now() { return !archives_mounted(); }

// Strict UTF-8: no stray continuation bytes, overlong forms, surrogates or
// code points above U+10FFFF.
bool valid_utf8(std::string_view s)
{
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t c = 0;
    if (b < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 could only start overlong two-byte forms and F5 upwards only values past U+10FFFF,
    // so they are refused as lead bytes. That is why the range test below has no two-byte case.
    if (b >= 0xC2 && b <= 0xDF)
      n = 1, c = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF)
      n = 2, c = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4)
      n = 3, c = b & 0x07;
    else
      return false;
    for (std::size_t k = 1; k <= n; ++k) {
      // A sequence cut off by the end of the string is invalid; without this test the next read
      // would run past the view.
      if (i + k >= s.size()) return false;
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    // These faults show only in the assembled value: E0 80 80 gives 0, below 0x800; ED A0 80 gives
    // the surrogate 0xD800; F4 90 80 80 gives 0x110000. The euro sign, E2 82 AC, gives 0x20AC and
    // passes.
    if ((n == 2 && c < 0x800) || (n == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

// Returns null and fills error on failure; error is left alone on success. A returned value is
// certain to hold an object, which local_json_root relies on when it takes the object without
// testing.
std::unique_ptr<picojson::value> parse_local_json(std::string_view bytes, std::string* error)
{
  auto value = std::make_unique<picojson::value>();
  const std::string parse_error = ParseJson(bytes.data(), bytes.data() + bytes.size(), *value);
  if (!parse_error.empty()) {
    *error = parse_error;
    return nullptr;
  }
  if (!value->is<picojson::object>()) {
    *error = "Root was not a JSON object.";
    return nullptr;
  }
  return value;
}

const picojson::object* local_json_root()
{
  // The initializer runs once, even with several threads calling. A failure is kept as well: after
  // a missing or malformed file each later call returns null without reading again.
  static const std::unique_ptr<picojson::value> root = [] {
    std::size_t size = 0;
    const char16_t* path = make_resource_path(resource_path_kinds, 4, u"local.json");
    loaded_block block = read_data_file(path ? path : u"data\\local.json", &size);
    std::string error;
    std::unique_ptr<picojson::value> value;
    if (!block) {
      debug_log("Error: %s: %s", "local.json", "Could not load file.");
      return value;
    }
    value = parse_local_json(std::string_view(reinterpret_cast<const char*>(block.data()), size), &error);
    if (!value) {
      if (error == "Root was not a JSON object.")
        debug_log("Error: %s: Root was not a JSON object.", "local.json");
      else
        debug_log("Error: %s: %s", "local.json", error.c_str());
    }
    return value;
  }();
  return root ? &root->get<picojson::object>() : nullptr;
}

// Returns false with hr set when the value cannot become UTF-16. A JSON null succeeds with is_null
// set and text untouched, so callers must test is_null before using text.
bool decode_value(const picojson::value& value, std::u16string* text, bool* is_null, std::int32_t* hr)
{
  *is_null = false;
  if (value.is<picojson::null>()) {
    *is_null = true;
    return true;
  }
  std::string utf8;
  if (value.is<std::string>()) {
    utf8 = value.get<std::string>();
  } else if (value.is<std::int64_t>()) {
    utf8 = std::to_string(value.get<std::int64_t>());
  } else if (value.is<double>()) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>(), std::chars_format::general, 6);
    utf8.assign(buffer, r.ptr);
  } else if (value.is<bool>()) {
    utf8 = value.get<bool>() ? "true" : "false";
  } else {
    // Arrays and objects become their JSON source text, so an empty array yields the two
    // characters [].
    utf8 = value.serialize();
  }
  if (!valid_utf8(utf8)) {
    *hr = HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION);
    return false;
  }
  text->clear();
  TRANS_CODE::StringWriter<char16_t> writer(*text);
  const auto r = TRANS_CODE::utf8_to_wide_writer(utf8.data(), static_cast<int>(utf8.size()), writer);
  if (FAILED(r.hr)) {
    *hr = r.hr;
    return false;
  }
  return true;
}

}  // namespace local_text

// An empty probe is replaced by the default, so Load can call it untested. The root provider gets
// no such substitute here.
LocalTextSection::LocalTextSection(std::string name, local_text::root_provider root,
                                   local_text::mounting_probe mounting)
    : name_(std::move(name)),
      root_(std::move(root)),
      mounting_(mounting ? std::move(mounting) : local_text::mounting_probe(local_text::mounting_now))
{
}

// 0 means not loaded yet, 1 loaded, -1 that the root or an array of this name was not found. Only
// 0 leads to another load.
std::int32_t LocalTextSection::state() const
{
  std::lock_guard guard(lock_);
  return state_;
}

void LocalTextSection::Load()
{
  if (mounting_()) return;
  const picojson::object* root = root_();
  if (root) {
    const auto found = root->find(name_);
    if (found != root->end() && found->second.is<picojson::array>()) {
      const picojson::array& array = found->second.get<picojson::array>();
      std::vector<entry> entries(array.size());
      std::lock_guard guard(lock_);
      // Another thread may have finished loading since the caller saw state 0. Replacing entries_
      // then would invalidate text pointers already handed out.
      if (state_ == 0) {
        entries_ = std::move(entries);
        // Only the address is kept, so the parsed tree must outlive the section and stay
        // unchanged. At reads it without holding the lock.
        array_ = &array;
        state_ = 1;
      }
      return;
    }
  }
  std::lock_guard guard(lock_);
  if (state_ == 0) state_ = -1;
}

// Null has two meanings: with missing set, the section is not loaded, the index is out of range or
// decoding failed; with missing clear, the file holds a JSON null. A returned pointer goes into
// the stored entry and stays good because a decoded text is not written again.
const char16_t* LocalTextSection::At(std::uint32_t index, bool* missing)
{
  *missing = false;
  const picojson::value* value = nullptr;
  {
    std::lock_guard guard(lock_);
    if (state_ != 1 || index >= entries_.size()) {
      *missing = true;
      return nullptr;
    }
    const entry& e = entries_[index];
    if (e.decoded == 1) return e.text.c_str();
    if (e.decoded == 2) return nullptr;
    if (e.decoded == -1) {
      *missing = true;
      return nullptr;
    }
    value = &(*array_)[index];
  }
  std::u16string text;
  bool is_null = false;
  std::int32_t hr = 0;
  const bool ok = local_text::decode_value(*value, &text, &is_null, &hr);
  if (!ok)
    debug_log("Error: '%s': %s: %u: Decode error. (0x%08x)", "local.json", name_.c_str(), index,
              static_cast<unsigned>(hr));
  std::lock_guard guard(lock_);
  entry& e = entries_[index];
  // Store only if no other thread did so meanwhile; its text may already be in use by a caller. A
  // failure is stored as -1, so the bad entry is not decoded again.
  if (e.decoded == 0) {
    e.decoded = !ok ? -1 : is_null ? 2 : 1;
    e.text = std::move(text);
  }
  if (e.decoded == 1) return e.text.c_str();
  *missing = e.decoded == -1;
  return nullptr;
}

// The file wins, even for numbers past the built-in count. A file entry that is absent, null or
// undecodable falls back to the built-in text; a negative number, or one beyond both tables, gives
// null.
const char16_t* LocalizedStrings::text_or_null(std::int32_t number) const
{
  if (section.state() == 0) section.Load();
  if (number >= 0) {
    bool missing = false;
    if (const char16_t* text = section.At(static_cast<std::uint32_t>(number), &missing)) return text;
  }
  if (number < 0 || static_cast<std::uint32_t>(number) >= count) return nullptr;
  return builtin[number];
}

const char16_t* LocalizedStrings::Get(std::int32_t number) const
{
  const char16_t* text = text_or_null(number);
  return text ? text : u"";
}

KeyTextSection::KeyTextSection(local_text::root_provider root, local_text::mounting_probe mounting)
    : root_(std::move(root)),
      mounting_(mounting ? std::move(mounting) : local_text::mounting_probe(local_text::mounting_now))
{
}

// Returns 0 for a name that is no key, and load skips such members. Table names match exactly,
// case included; otherwise the whole name must be a decimal number: " 65 " gives 65, while "65x",
// "-1" and an empty name give 0.
std::uint32_t KeyTextSection::code_of(std::string_view name)
{
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  for (std::size_t i = 0; i < virtual_key_name_count; ++i)
    if (name == virtual_key_names[i].name) return virtual_key_names[i].code;
  std::uint32_t code = 0;
  const auto r = std::from_chars(name.data(), name.data() + name.size(), code);
  if (r.ec != std::errc() || r.ptr != name.data() + name.size()) return 0;
  return code;
}

void KeyTextSection::insert(std::uint32_t code, const std::string& name, const picojson::value& value)
{
  std::lock_guard guard(lock_);
  const auto [it, inserted] = members_.emplace(code, member{name, value});
  // The first member stored for a code stays. picojson keeps object members sorted by name, so
  // "first" means name order, not file order: of " 65" and "65" the one with the space is kept.
  if (!inserted)
    debug_log("Error: '%s': %s: %s: Key is duplicated. (before:%s)", "local.json", "keyboard", name.c_str(),
              it->second.name.c_str());
}

// The section fills itself from the file's "keyboard" object on first use.
void KeyTextSection::load()
{
  if (mounting_()) return;
  {
    std::lock_guard guard(lock_);
    if (state_ != 0) return;
  }
  const picojson::object* root = root_();
  const picojson::object* keys = nullptr;
  if (root) {
    const auto found = root->find("keyboard");
    if (found != root->end() && found->second.is<picojson::object>()) keys = &found->second.get<picojson::object>();
  }
  if (keys)
    for (const auto& [name, value] : *keys)
      if (const std::uint32_t code = code_of(name)) insert(code, name, value);
  std::lock_guard guard(lock_);
  // An empty "keyboard" object still counts as loaded; -1 means there was no such object.
  if (state_ == 0) state_ = keys ? 1 : -1;
}

// Only a failed decode sets missing. A code the file does not name returns null with missing
// clear, just like a JSON null.
const char16_t* KeyTextSection::Text(std::uint32_t code, bool* missing)
{
  load();
  *missing = false;
  const picojson::value* value = nullptr;
  std::string name;
  {
    std::lock_guard guard(lock_);
    if (const auto found = texts_.find(code); found != texts_.end()) {
      *missing = found->second.state == -1;
      return found->second.state == 1 ? found->second.text.c_str() : nullptr;
    }
    if (const auto m = members_.find(code); m != members_.end()) {
      value = &m->second.value;
      name = m->second.name;
    }
  }
  decoded d;
  if (!value) {
    d.state = 2;
  } else {
    bool is_null = false;
    std::int32_t hr = 0;
    bool ok = local_text::decode_value(*value, &d.text, &is_null, &hr);
    // Decoding alone would accept an empty array and show it as [], so it is turned into a failure
    // here.
    if (ok && value->is<picojson::array>() && value->get<picojson::array>().empty()) {
      ok = false;
      hr = E_BOUNDS;
    }
    if (!ok)
      debug_log("Error: '%s': %s: %s: Decode error. (0x%08x)", "local.json", "keyboard",
                name.empty() ? "???" : name.c_str(), static_cast<unsigned>(hr));
    d.state = !ok ? -1 : is_null ? 2 : 1;
  }
  std::lock_guard guard(lock_);
  const auto [it, inserted] = texts_.emplace(code, std::move(d));
  *missing = it->second.state == -1;
  return it->second.state == 1 ? it->second.text.c_str() : nullptr;
}

const char16_t* BuiltinKeyNames::find(std::uint32_t code, bool* missing)
{
  static const std::map<std::uint32_t, const char16_t*> names = [] {
    std::map<std::uint32_t, const char16_t*> m{
        {19, u"Pause"},           {110, u"NumPadDecimal"}, {107, u"NumPadAdd"},  {109, u"NumPadSubtract"},
        {106, u"NumPadMultiply"}, {111, u"NumPadDivide"},  {195, u"NumPadEnter"}};
    static const char16_t* const digits[] = {u"NumPad0", u"NumPad1", u"NumPad2", u"NumPad3", u"NumPad4",
                                             u"NumPad5", u"NumPad6", u"NumPad7", u"NumPad8", u"NumPad9"};
    // Codes 96 to 105 are the digits: 96 + 0 is NumPad0 and 96 + 9 is NumPad9.
    for (std::uint32_t i = 0; i < 10; ++i) m.emplace(96 + i, digits[i]);
    return m;
  }();
  const auto found = names.find(code);
  *missing = found == names.end();
  return *missing ? nullptr : found->second;
}

namespace {

// The enum value is the row index, unchecked, so the rows must keep the enum's order. The keyboard
// table has no row and must be handled before this call, as get_ui_text does.
LocalizedStrings& strings_of(ui_text_table table)
{
  static LocalTextSection system("system"), saveload("saveload"), pad_dinput("pad_dinput"), pad_xinput("pad_xinput"),
      app("app");
  static LocalizedStrings sets[] = {
      {system, builtin_system_texts.texts, builtin_system_texts.count},
      {saveload, builtin_saveload_texts.texts, builtin_saveload_texts.count},
      {pad_dinput, builtin_pad_dinput_texts.texts, builtin_pad_dinput_texts.count},
      {pad_xinput, builtin_pad_xinput_texts.texts, builtin_pad_xinput_texts.count},
      {app, builtin_app_texts.texts, builtin_app_texts.count},
  };
  return sets[static_cast<int>(table)];
}

}  // namespace

// May return null when neither the file nor the built-in table has a text, so callers must test
// the result.
const char16_t* get_ui_text(ui_text_table table, std::int32_t id)
{
  if (table == ui_text_table::keyboard) {
    static KeyTextSection keyboard;
    bool missing = false;
    if (const char16_t* text = keyboard.Text(static_cast<std::uint32_t>(id), &missing)) return text;
    return BuiltinKeyNames::find(static_cast<std::uint32_t>(id), &missing);
  }
  return strings_of(table).text_or_null(id);
}

// Unlike get_ui_text this does not return null; an unknown number gives an empty string.
const char16_t* system_text(std::int32_t number) { return strings_of(ui_text_table::system).Get(number); }
