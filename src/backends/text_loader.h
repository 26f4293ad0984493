// CTextLoader: the base of the readers of plain-text definition files (the
// material texts of models, the field texts of field maps). It reads the
// file, cuts the text into tokens, skips "//" comments, classifies tokens,
// lets the grammar push one token back, and writes error lines that name
// the reader, the file and the line. Derived readers supply Parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CTextLoader {
 public:
  explicit CTextLoader(const char* class_name);
  virtual ~CTextLoader() = 0;
  CTextLoader(const CTextLoader&) = delete;
  CTextLoader& operator=(const CTextLoader&) = delete;

  // Hands one finished error line to the log (when logging is on).
  virtual void Report(const std::u16string& line);
  virtual const char* Separators();
  virtual std::int32_t IsComment(const char* token);
  virtual std::int32_t IsDirective(const char* token);
  virtual std::int32_t IsInteger(const char* token);
  virtual std::int32_t IsReal(const char* token);
  // The grammar: receives the first token after comments (null for a text
  // without tokens).
  virtual bool Parse(char* first) = 0;
  // Reads a definition file through the data layer and parses it; false
  // without a report when the file is missing or empty.
  virtual bool Load(const std::u16string& path);

  // Parses text already in memory. Tokens are valid only during Parse.
  bool ParseText(const void* bytes, std::size_t size);

  const std::u16string& path() const { return m_path; }

  // The leading number of an argument token, whatever the process locale
  // (trailing characters are ignored; no number reads as 0; integers beyond
  // the 32-bit range saturate).
  static std::int32_t ReadInteger(const char* token);
  static float ReadReal(const char* token);

 protected:
  // The next token after comments, or the current one again when m_unget is
  // set (which this call clears).
  char* NextToken();
  char* SkipComments();
  // Logs "<class>: error: file(<path>): line(<n>): " and the message.
  void Error(const char16_t* message);
  // The message as a narrow printf format in the thread ANSI code page.
  void ErrorF(const char* format, ...);
  // strtok with quotes: start null continues after the previous token.
  char* Tokenize(char* start, const char* separators);

  // Argument readers shared by the grammars. A required argument fails on
  // the end of the text or a token of the wrong kind.
  bool Integer(std::int32_t& out);
  bool Real(float& out);
  // Any token but a directive, converted from the system code page.
  bool Name(std::u16string& out);
  // An optional argument: the end of the text or a directive (put back)
  // ends the options.
  enum class optional_t { absent, present, bad };
  optional_t OptionalInteger(std::int32_t& out);
  optional_t OptionalReal(float& out);
  // Logs the message followed by the offending token ("null" at the end).
  bool Fail(const char16_t* message);
  static std::u16string SystemWide(const char* text);

  std::string m_className;
  std::u16string m_path = u"*";
  std::vector<char> m_text;  // the untouched text and two zero bytes
  char* m_work = nullptr;
  char* m_token = nullptr;
  std::int32_t m_unget = 0;

 private:
  struct line_t {
    int number;
    std::size_t resume;  // just after the line's end; npos when it has none
  };
  // Scans on from the line of the previous call when the token lies at or
  // after it, so that a parse asks in time linear in the text.
  line_t LineOf(const char* token);
  int m_lineNumber = 1;
  std::size_t m_lineStart = 0;

  // Each reader keeps its own tokenizer position, so that two readers (or
  // two threads) never disturb each other.
  char* m_cursor = nullptr;
};
