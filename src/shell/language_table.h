#pragma once
// The language table: every "lang_*.json" beside the program, merged, fixes
// once per process the current language and what depends on it (language
// folder, code page, dialog resource set, layout flags, font faces).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace picojson {
class value;
}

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

  // A record built from the files in the folder `folder` (a native path)
  // with `system_langid` as the user's language; construction never fails.
  LocalizeInfoEx(const std::string& folder, std::uint16_t system_langid);
  LocalizeInfoEx(LocalizeInfoEx&&) noexcept;
  ~LocalizeInfoEx() override;

  std::vector<FontFaceRef> GetProportionalFonts() const override;
  std::vector<FontFaceRef> GetCondensedFonts() const override;
  std::vector<FontFaceRef> GetTraditionalFonts() const override;
  std::vector<FontFaceRef> GetMonospaceFonts() const override;
  std::vector<FontFaceRef> GetMonospaceWoAntiFonts() const override;
  std::vector<FontFaceRef> GetConsoleFonts() const override;
  std::vector<FontFaceRef> GetMonostepFonts() const override;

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

 private:
  // The font section's face lists as read; the FontFaceRef records point
  // into them, so they stay where they are when the record moves.
  struct face_lists;
  std::unique_ptr<face_lists> faces_;

  void build(const std::string& folder, std::uint16_t system_langid);
  // file: where the language record (a JSON object) came from, for the warnings.
  void apply_language(const picojson::value& language, const std::string& file);
  void apply_defaults();
  void fill_default_faces();
};

// The dialog-language index of a language id: 0 English, 1 Japanese,
// 2 simplified Chinese, 3 traditional Chinese.
std::int32_t ui_language_of(std::uint16_t langid);

}  // namespace INTERNATIONAL
