// The desktop's language from the locale environment, as the language table
// looks languages up: a bare language means its usual country, so that "ja"
// chooses Japanese as "ja_JP.UTF-8" does.
#include "platform/user_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Keeps the three locale variables and puts them back when it goes, so that the test's changes
// don't reach other tests in the process.
class scoped_locale_environment {
 public:
  scoped_locale_environment()
  {
    for (int i = 0; i < 3; ++i)
      if (const char* v = std::getenv(kNames[i])) kept_[i] = v;
  }
  ~scoped_locale_environment()
  {
    // A variable that was unset is unset again, not left as an empty string.
    for (int i = 0; i < 3; ++i) kept_[i] ? setenv(kNames[i], kept_[i]->c_str(), 1) : unsetenv(kNames[i]);
  }
  void set(const char* all, const char* messages, const char* lang)
  {
    // In the order of kNames; a null pointer unsets the variable.
    const char* values[3] = {all, messages, lang};
    for (int i = 0; i < 3; ++i) values[i] ? setenv(kNames[i], values[i], 1) : unsetenv(kNames[i]);
  }

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> kept_[3];
};

TEST(UserLanguage, TheFirstLocaleVariableSetNamesTheLanguage)
{
  // LC_ALL goes before LC_MESSAGES, and that before LANG; an empty LC_ALL is passed over, so
  // "de_DE@euro" gives German, 1031. The encoding or modifier after the country doesn't matter.
  // "C", "POSIX" and no variable at all give 0.
  const struct {
    const char *all, *messages, *lang;
    std::uint16_t id;
  } rows[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", 1041}, {nullptr, nullptr, "ja", 1041},
      {nullptr, "ja", "en_US.UTF-8", 1041},    {"en_US.UTF-8", "ja_JP", "ja_JP", 1033},
      {nullptr, nullptr, "en", 1033},          {nullptr, nullptr, "en_GB.UTF-8", 2057},
      {"", nullptr, "de_DE@euro", 1031},       {nullptr, nullptr, "C.UTF-8", 0},
      {nullptr, nullptr, "POSIX", 0},          {nullptr, nullptr, nullptr, 0},
  };
  scoped_locale_environment environment;
  for (const auto& r : rows) {
    environment.set(r.all, r.messages, r.lang);
    EXPECT_EQ(user_default_language_id(), r.id)
        << (r.all ? r.all : "-") << " " << (r.messages ? r.messages : "-") << " " << (r.lang ? r.lang : "-");
  }
}

}  // namespace
