#pragma once
// The language table: every "lang_*.json" beside the program, merged, fixes
// once per process the current language and what depends on it (language
// folder, code page, dialog resource set, layout flags, font faces).
#include <picojson.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace INTERNATIONAL {

struct LanguageEntry {
  std::u16string caption;
  std::uint16_t langid = 0;
};

// A face of a face list; `face` points into the record.
struct FontFaceRef {
  const char* face = nullptr;
  std::size_t length = 0;
  std::int32_t weight = 400;
};

class LocalizeInfo {
 public:
  virtual ~LocalizeInfo() = default;
  virtual std::vector<FontFaceRef> GetProportionalFonts() const = 0;
  virtual std::vector<FontFaceRef> GetCondensedFonts() const = 0;
  virtual std::vector<FontFaceRef> GetTraditionalFonts() const = 0;
  virtual std::vector<FontFaceRef> GetMonospaceFonts() const = 0;
  virtual std::vector<FontFaceRef> GetMonospaceWoAntiFonts() const = 0;
  virtual std::vector<FontFaceRef> GetConsoleFonts() const = 0;
  virtual std::vector<FontFaceRef> GetMonostepFonts() const = 0;
};

class LocalizeInfoEx : public LocalizeInfo {
 public:
  // The process-wide record, built on first use from the program folder,
  // the stored "Language" setting and the user's language. Building it sets
  // the current language folder and the system ANSI code page.
  static const LocalizeInfoEx& instance();

  // A record built from the files in `folder` with `system_langid` as the
  // user's language; construction never fails.
  LocalizeInfoEx(const std::filesystem::path& folder, std::uint16_t system_langid);

  std::vector<FontFaceRef> GetProportionalFonts() const override { return faces(proportional); }
  std::vector<FontFaceRef> GetCondensedFonts() const override { return faces(condensed); }
  std::vector<FontFaceRef> GetTraditionalFonts() const override { return faces(traditional); }
  std::vector<FontFaceRef> GetMonospaceFonts() const override { return faces(monospace); }
  std::vector<FontFaceRef> GetMonospaceWoAntiFonts() const override { return faces(monospace_wo_anti); }
  std::vector<FontFaceRef> GetConsoleFonts() const override { return faces(console); }
  std::vector<FontFaceRef> GetMonostepFonts() const override { return faces(monostep); }

  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::vector<LanguageEntry> languages;
  std::u16string caption;
  std::u16string tag;
  std::uint16_t langid = 0;
  std::uint16_t codepage = 0;
  std::int32_t ui_language = 0;
  std::string clocale;
  std::string clocale_utf8;
  std::uint8_t wrap_first = 0;
  std::uint8_t wrap_second = 0;
  std::u16string folder;
  std::uint8_t worddivider = 0;
  std::uint8_t halfwidth = 0;
  std::uint8_t monomessage = 0;
  std::uint8_t monointerfacem = 0;
  std::uint8_t condensedinterfacep = 0;
  std::uint32_t density = 0;
  std::uint8_t charset = 0;
  std::int32_t consolesize = 0;
  float space = 0;
  picojson::array proportional, condensed, traditional, monospace, monospace_wo_anti, console, monostep;

 private:
  using table_t = std::map<std::string, picojson::value>;

  static std::vector<FontFaceRef> faces(const picojson::array& list);
  void build(const std::filesystem::path& folder, std::uint16_t system_langid);
  const picojson::value* find_language(const table_t& table, std::uint32_t id) const;
  // file: where the language record came from, for the warnings.
  void apply_language(const picojson::object& language, const std::string& file);
  void apply_defaults();
  void fill_default_faces();
};

// The dialog-language index of a language id: 0 English, 1 Japanese,
// 2 simplified Chinese, 3 traditional Chinese.
std::int32_t ui_language_of(std::uint16_t langid);

// One JSON file whose root must be an object: its members, or an error text.
using JsonFileResult = std::variant<picojson::object, std::string>;
JsonFileResult load_json_object(const std::filesystem::path& path);

}  // namespace INTERNATIONAL
