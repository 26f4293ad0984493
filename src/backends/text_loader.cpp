/*
 * Cuts a definition text into tokens for a derived reader's Parse. ParseText holds the text twice:
 * Tokenize writes zeros into m_work, while m_text stays untouched so that LineOf can find line
 * ends at the same offsets. NextToken leaves the current token in m_token once SkipComments has
 * dropped comments. The argument readers build on NextToken and the first-character tests, so a
 * token they reject is still current when Fail or Error reports it.
 */
#include "backends/text_loader.h"

#include <charconv>
#include <cstdarg>
#include <limits>
#include <cstring>

#include "foundation/file_layer.h"
#include "foundation/format.h"
#include "foundation/log.h"
#include "platform/code_page.h"

namespace {

constexpr std::size_t kErrorLineLimit = 36864 - 1;
constexpr std::size_t kMessageLimit = 4096 - 1;

// strchr also finds the terminator of the separator list, so zero is excluded first; otherwise the
// skipping loop in Tokenize would run past the end of the text.
bool is_separator(char c, const char* separators) { return c != '\0' && std::strchr(separators, c) != nullptr; }

}  // namespace

CTextLoader::CTextLoader(const char* class_name) : m_className(class_name) {}

CTextLoader::~CTextLoader() = default;

void CTextLoader::Report(const std::u16string& line)
{
  if (logging_enabled.load() == 0) return;
  WriteLogLine(line.empty() ? nullptr : line.c_str(), true);
}

const char* CTextLoader::Separators() { return ", \t\r\n"; }

std::int32_t CTextLoader::IsComment(const char* token) { return token[0] == '/' && token[1] == '/'; }

std::int32_t CTextLoader::IsDirective(const char* token) { return token[0] == '@'; }

std::int32_t CTextLoader::IsInteger(const char* token)
{
  // Looks at the first character only: "+x" passes and then reads as 0, and "3.5" passes and reads
  // as 3.
  const char c = token[0];
  return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

std::int32_t CTextLoader::IsReal(const char* token) { return IsInteger(token) || token[0] == '.'; }

std::int32_t CTextLoader::ReadInteger(const char* token)
{
  const char* p = token;
  // from_chars accepts a minus but no plus, so a plus is stepped over. In "+-5" it stays, the
  // conversion fails and the result is 0 rather than -5.
  if (*p == '+' && p[1] != '-') ++p;
  const char* end = p + std::strlen(p);
  std::int64_t value = 0;
  const std::errc error = std::from_chars(p, end, value).ec;
  if (error == std::errc::result_out_of_range) {
    return *p == '-' ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
  }
  if (error != std::errc{}) return 0;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

float CTextLoader::ReadReal(const char* token)
{
  const char* p = token;
  if (*p == '+' && p[1] != '-') ++p;
  const char* end = p + std::strlen(p);
  double value = 0.0;
  const std::errc error = std::from_chars(p, end, value).ec;
  if (error == std::errc::result_out_of_range) {
    // Too large reads as infinity, too small as zero, as the C library's.
    const bool negative = *p == '-';
    // from_chars reports both cases with one error code, so the sign of the exponent decides:
    // "1e-400" gives zero, "1e400" infinity.
    const char* e = p;
    while (e < end && *e != 'e' && *e != 'E') ++e;
    if (e < end && e[1] == '-') return negative ? -0.0f : 0.0f;
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  if (error != std::errc{}) return 0.0f;
  return static_cast<float>(value);
}

bool CTextLoader::Load(const std::u16string& path)
{
  std::size_t size = 0;
  const loaded_block bytes = read_data_file(path.c_str(), &size);
  if (!bytes || size == 0) return false;
  // Set only after a successful read, so a failed load keeps the earlier path. Text parsed from
  // memory before any load is reported under the initial "*".
  m_path = path;
  return ParseText(bytes.data(), size);
}

bool CTextLoader::ParseText(const void* bytes, std::size_t size)
{
  std::vector<char> work(size + 2, '\0');
  if (size != 0) std::memcpy(work.data(), bytes, size);
  // Copied before the first Tokenize call, which starts overwriting separators in the work buffer.
  m_text = work;
  m_work = work.data();
  m_unget = 0;
  m_lineNumber = 1;
  m_lineStart = 0;
  m_token = Tokenize(m_work, Separators());
  SkipComments();
  const bool ok = Parse(m_token);
  // These point into the local work buffer, which ends with this call.
  m_work = nullptr;
  m_token = nullptr;
  m_cursor = nullptr;
  return ok;
}

char* CTextLoader::Tokenize(char* start, const char* separators)
{
  if (start != nullptr) m_cursor = start;
  char* p = m_cursor;
  if (p == nullptr || *p == '\0') {
    m_cursor = nullptr;
    return nullptr;
  }
  // Separators are single bytes below 0x80, which no lead byte of a
  // double-byte code page equals, so a byte-wise skip steps whole characters.
  while (is_separator(*p, separators)) ++p;
  if (*p == '\0') {
    m_cursor = nullptr;
    return nullptr;
  }
  char* token;
  char* stop;
  // Separators inside quotes belong to the token: "a b" in quotes is one token, and an empty pair
  // of quotes gives an empty token, not null. A missing closing quote lets the token run to the
  // end of the text.
  if (*p == '"') {
    // No trail byte of the supported code pages is a double quote either.
    token = p + 1;
    stop = token;
    while (*stop != '\0' && *stop != '"') ++stop;
  } else {
    token = p;
    stop = p;
    while (*stop != '\0' && !is_separator(*stop, separators)) ++stop;
  }
  // A zero byte of the text itself ends the text, wherever it stands; a
  // zero left by an earlier token does not.
  const bool text_ends = *stop == '\0' && (stop < m_work || stop >= m_work + m_text.size() ||
                                           m_text[static_cast<std::size_t>(stop - m_work)] == '\0');
  *stop = '\0';
  // Continues behind the byte just zeroed: after the first token of "a,b" the cursor stands on b.
  // A null cursor makes the next continuing call return null instead of reading past the text.
  m_cursor = text_ends ? nullptr : stop + 1;
  return token;
}

char* CTextLoader::NextToken()
{
  // m_token has not moved since the push-back, so only the flag needs clearing; one token can be
  // put back at a time.
  if (m_unget != 0) {
    m_unget = 0;
    return m_token;
  }
  m_token = Tokenize(nullptr, Separators());
  return SkipComments();
}

CTextLoader::line_t CTextLoader::LineOf(const char* token)
{
  // Offsets in m_work hold for m_text too, since cutting tokens replaces bytes without moving
  // them.
  const std::size_t offset = token != nullptr ? static_cast<std::size_t>(token - m_work) : 0;
  const char* text = m_text.data();
  if (token == nullptr || offset < m_lineStart) {
    m_lineNumber = 1;
    m_lineStart = 0;
  }
  for (;;) {
    std::size_t end = m_lineStart;
    while (text[end] != '\0' && text[end] != '\n' && text[end] != '\r') ++end;
    if (text[end] == '\0') return {m_lineNumber, std::string::npos};
    const std::size_t after = end + ((text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
    if (token != nullptr && offset <= end) return {m_lineNumber, after};
    ++m_lineNumber;
    m_lineStart = after;
  }
}

char* CTextLoader::SkipComments()
{
  // A comment token reaches only to the next separator, so scanning resumes at the next line
  // rather than at the next token. The loop takes comment lines in a row. "5//x" does not begin
  // with the slashes and stays one ordinary token.
  while (m_token != nullptr && IsComment(m_token)) {
    const line_t line = LineOf(m_token);
    // A comment on a last line without a line end is also the end of the text.
    if (line.resume == std::string::npos) {
      m_cursor = nullptr;
      m_token = nullptr;
    } else {
      m_token = Tokenize(m_work + line.resume, Separators());
    }
  }
  return m_token;
}

void CTextLoader::Error(const char16_t* message)
{
  std::u16string line =
      format_wide(u"%S: error: file(%s): line(%d): ", m_className.c_str(), m_path.c_str(), LineOf(m_token).number);
  if (message != nullptr) line += message;
  if (line.size() > kErrorLineLimit) line.resize(kErrorLineLimit);
  Report(line);
}

void CTextLoader::ErrorF(const char* format, ...)
{
  std::string message;
  va_list ap;
  va_start(ap, format);
  tobiro::format::vformat_to(message, kMessageLimit, format, ap);
  va_end(ap);
  const auto wide = TRANS_CODE::to_wide_work(CP_THREAD_ACP, message.data(), static_cast<int>(message.size()));
  std::u16string text(wide.text, static_cast<std::size_t>(wide.count));
  // A message cut to fit may end inside a double-byte character, which
  // converts to a replacement character: the cut drops it.
  if (message.size() >= kMessageLimit && !text.empty() && text.back() == u'\uFFFD') text.pop_back();
  Error(text.c_str());
}

std::u16string CTextLoader::SystemWide(const char* text)
{
  const auto wide = TRANS_CODE::to_wide_work(CP_ACP, text, static_cast<int>(std::strlen(text)));
  return std::u16string(wide.text, static_cast<std::size_t>(wide.count));
}

bool CTextLoader::Integer(std::int32_t& out)
{
  const char* token = NextToken();
  // On failure out keeps its value, and the token is consumed but remains in m_token for the
  // message.
  if (token == nullptr || !IsInteger(token)) return false;
  out = ReadInteger(token);
  return true;
}

bool CTextLoader::Real(float& out)
{
  const char* token = NextToken();
  if (token == nullptr || !IsReal(token)) return false;
  out = ReadReal(token);
  return true;
}

bool CTextLoader::Name(std::u16string& out)
{
  const char* token = NextToken();
  if (token == nullptr || IsDirective(token)) return false;
  out = SystemWide(token);
  return true;
}

CTextLoader::optional_t CTextLoader::OptionalInteger(std::int32_t& out)
{
  const char* token = NextToken();
  if (token == nullptr) return optional_t::absent;
  if (IsDirective(token)) {
    // Puts the directive back so that the grammar's next NextToken call receives it. As out is
    // untouched, a default set by the caller stands.
    m_unget = 1;
    return optional_t::absent;
  }
  if (!IsInteger(token)) return optional_t::bad;
  out = ReadInteger(token);
  return optional_t::present;
}

CTextLoader::optional_t CTextLoader::OptionalReal(float& out)
{
  const char* token = NextToken();
  if (token == nullptr) return optional_t::absent;
  if (IsDirective(token)) {
    m_unget = 1;
    return optional_t::absent;
  }
  if (!IsReal(token)) return optional_t::bad;
  out = ReadReal(token);
  return optional_t::present;
}

bool CTextLoader::Fail(const char16_t* message)
{
  // Unlike Error, this needs a message that is not null. The constant false result lets a grammar
  // report and fail in one return statement.
  std::u16string text = message;
  text += m_token != nullptr ? SystemWide(m_token) : u"null";
  Error(text.c_str());
  return false;
}
