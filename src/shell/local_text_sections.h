#pragma once
// The interface text table: numbered texts from the language's "local.json",
// with a compiled-in text for every number as the fallback. The file is read
// lazily and each text is decoded when it is first asked for.
#include <picojson.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace local_text {

// The parsed root object of "local.json", read once; null when the file is
// unreadable, malformed or its root is not an object.
const picojson::object* local_json_root();
// The same checks over bytes already read; `error` gets the log text.
std::unique_ptr<picojson::value> parse_local_json(std::string_view bytes, std::string* error);
// A JSON value as an interface text; false with `hr` for a value that does
// not decode; `is_null` for a JSON null (no text).
bool decode_value(const picojson::value& value, std::u16string* text, bool* is_null, std::int32_t* hr);

// Where sections find the root; tests hand in their own documents.
using root_provider = std::function<const picojson::object*()>;
// Whether the archives are still mounting (sections then wait).
using mounting_probe = std::function<bool()>;

}  // namespace local_text

// One array section of the file.
class LocalTextSection {
 public:
  explicit LocalTextSection(std::string name, local_text::root_provider root = local_text::local_json_root,
                            local_text::mounting_probe mounting = {});
  void Load();
  // The entry's text or null; `missing` is set for an index out of range or
  // a decode error, clear for a null entry.
  const char16_t* At(std::uint32_t index, bool* missing);
  std::int32_t state() const;

 private:
  struct entry {
    std::u16string text;
    std::int8_t decoded = 0;
  };
  mutable std::mutex lock_;
  std::vector<entry> entries_;
  std::int32_t state_ = 0;
  const picojson::array* array_ = nullptr;
  std::string name_;
  local_text::root_provider root_;
  local_text::mounting_probe mounting_;
};

// A section with its built-in table.
struct LocalizedStrings {
  LocalTextSection& section;
  const char16_t* const* builtin;
  std::uint32_t count;
  // The file's text, else the built-in text; "" past the table or for none.
  const char16_t* Get(std::int32_t number) const;
  // The same, but null when neither has a text.
  const char16_t* text_or_null(std::int32_t number) const;
};

// The "keyboard" section: members named by virtual-key names or codes.
class KeyTextSection {
 public:
  explicit KeyTextSection(local_text::root_provider root = local_text::local_json_root,
                          local_text::mounting_probe mounting = {});
  void insert(std::uint32_t code, const std::string& name, const picojson::value& value);
  const char16_t* Text(std::uint32_t code, bool* missing);
  // The code of a virtual-key name ("VK_RETURN") or decimal text; 0 for none.
  static std::uint32_t code_of(std::string_view name);

 private:
  void load();
  struct member {
    std::string name;
    picojson::value value;
  };
  struct decoded {
    std::u16string text;
    std::int8_t state = 0;
  };
  std::mutex lock_;
  std::map<std::uint32_t, member> members_;
  std::map<std::uint32_t, decoded> texts_;
  std::int32_t state_ = 0;
  local_text::root_provider root_;
  local_text::mounting_probe mounting_;
};

// The built-in names of the keys the system names poorly.
struct BuiltinKeyNames {
  static const char16_t* find(std::uint32_t code, bool* missing);
};
