/*
 * Takes log text from the printf-style and ready-made line functions to standard error and the log
 * file. Narrow text is converted to UTF-16 in WriteLogLineConverted, and all text ends up in
 * WriteLogLine, which serves both targets. SetLogFilePath has to come before BeginLogFile, which
 * does nothing without a path. Between the two calls a line is both appended to the existing file
 * and kept in memory for the new one.
 */
#include "foundation/log.h"
#include "foundation/log_begin.h"

#include <unistd.h>

#include <mutex>
#include <string>

#include "foundation/format.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/hresult.h"
#include "platform/utf.h"

std::atomic<std::int32_t> logging_enabled{1};

namespace {

// The two strings are written once, before ready turns true, and do not change afterwards, so a
// reader that has seen ready set needs no lock.
struct log_path_state {
  std::once_flag once;
  std::u16string wide;
  std::string native;
  std::atomic<bool> ready{false};
};

// Made with new and never deleted, so that text written while static objects are destroyed, such
// as the log stream's last flush, still finds it.
log_path_state& path_state()
{
  static log_path_state* s = new log_path_state();
  return *s;
}

void to_stderr(const char16_t* text, std::size_t n, bool newline)
{
  thread_local std::string bytes;
  bytes.resize(utf8_bytes_max(n) + 1);
  bytes.resize(utf16_to_utf8(text, n, bytes.data(), bytes.size()));
  if (newline) bytes.push_back('\n');
  if (!bytes.empty()) {
    // Text and line end go out in one call, which helps to keep a line whole between threads; a
    // failed or short write is ignored.
    const ssize_t ignored = ::write(2, bytes.data(), bytes.size());
    (void)ignored;
  }
}

// The lines written before the run's log file is begun: the file does not
// exist yet, or still holds the last run's log, which is recreated once the
// crash guard has shown it. They are written to the new file then.
constexpr std::size_t kEarlyLinesLimit = 65536;

struct early_lines_t {
  std::u16string units;
  bool begun = false;
};

early_lines_t& early_lines()
{
  static early_lines_t* lines = new early_lines_t();
  return *lines;
}

std::mutex& file_lock()
{
  static std::mutex* lock = new std::mutex();
  return *lock;
}

void to_file(const char16_t* text, std::size_t n, bool newline)
{
  // One writer at a time, so that only the first line of a new file brings
  // the byte-order mark.
  std::lock_guard guard(file_lock());
  early_lines_t& early = early_lines();
  // The two extra units leave room for CR LF. Lines are kept even when the path is already set,
  // because BeginLogFile empties the file.
  if (!early.begun && early.units.size() + n + 2 <= kEarlyLinesLimit) {
    early.units.append(text, n);
    if (newline) early.units.append(u"\r\n");
  }
  log_path_state& s = path_state();
  if (!s.ready.load()) return;
  // Appending keeps the lines of threads that log at the same time whole.
  const int fd =
      native_fs::open(s.native, GENERIC_WRITE | FILE_APPEND_DATA, OPEN_ALWAYS, FILE_FLAG_RANDOM_ACCESS, nullptr);
  if (fd < 0) return;
  std::int64_t end = 0;
  if (native_fs::seek(fd, 0, SEEK_END, &end, nullptr)) {
    thread_local std::u16string units;
    units.clear();
    if (end == 0) units.push_back(u'\xFEFF');
    units.append(text, n);
    if (newline) units.append(u"\r\n");
    // char16_t is little endian here, so the units are the file's bytes.
    native_fs::write(fd, units.data(), units.size() * sizeof(char16_t), nullptr);
  }
  native_fs::close(fd, nullptr);
}

std::u16string& wide_line_buffer()
{
  thread_local std::u16string buffer = [] {
    std::u16string b;
    b.reserve(kLogLineLimit + 1);
    return b;
  }();
  return buffer;
}

// Separate from the wide buffer, because WriteLogLineConverted fills that one while its text still
// points into this one.
std::string& narrow_line_buffer()
{
  thread_local std::string buffer = [] {
    std::string b;
    b.reserve(kLogLineLimit + 1);
    return b;
  }();
  return buffer;
}

}  // namespace

void SetLogFilePath(const std::u16string& path)
{
  log_path_state& s = path_state();
  std::call_once(s.once, [&s, &path] {
    s.wide = path;
    s.native = native_fs::native_path(s.wide);
    s.ready.store(true);
  });
}

void BeginLogFile()
{
  log_path_state& s = path_state();
  if (!s.ready.load()) return;
  // Held from recreating the file until begun is set, so that no other thread's line can fall in
  // between and be lost or written twice.
  std::lock_guard guard(file_lock());
  early_lines_t& early = early_lines();
  const int fd = native_fs::open(s.native, GENERIC_WRITE, CREATE_ALWAYS, FILE_FLAG_RANDOM_ACCESS, nullptr);
  if (fd >= 0) {
    // With nothing kept the file stays empty, and to_file then adds the byte-order mark with the
    // first line.
    const std::u16string units = (early.units.empty() ? u"" : u"\xFEFF") + early.units;
    native_fs::write(fd, units.data(), units.size() * sizeof(char16_t), nullptr);
    native_fs::close(fd, nullptr);
  }
  early.begun = true;
  early.units = std::u16string();
}

const char16_t* GetLogFilePath()
{
  log_path_state& s = path_state();
  // The returned pointer stays valid for the whole run, since the path is neither changed nor
  // freed once ready is set.
  return s.ready.load() ? s.wide.c_str() : u"";
}

void WriteLogLine(const char16_t* text, bool newline)
{
  const std::size_t n = text ? std::char_traits<char16_t>::length(text) : 0;
  // Null text with a line end still writes an empty line; null text without one writes nothing.
  if (!text && !newline) return;
  to_stderr(text ? text : u"", n, newline);
  to_file(text ? text : u"", n, newline);
}

void WriteLogLineConverted(UINT code_page, const char* text, bool newline)
{
  std::u16string& wide = wide_line_buffer();
  wide.clear();
  if (text) {
    TRANS_CODE::StringWriter<char16_t> writer(wide);
    const TRANS_CODE::result r = TRANS_CODE::to_wide_writer(code_page, text, -1, writer);
    // Text that fails to convert, or gives nothing although it is not empty, counts as missing:
    // only its line end, if asked for, is written.
    if (FAILED(r.hr) || (r.count == 0 && *text)) text = nullptr;
  }
  if (!text) {
    if (newline) WriteLogLine(nullptr, true);
    return;
  }
  if (wide.size() > kLogLineLimit) wide.resize(kLogLineLimit);
  WriteLogLine(wide.c_str(), newline);
}

void LogTextAnsi(const char* text)
{
  if (logging_enabled.load() && text && *text) WriteLogLineConverted(CP_THREAD_ACP, text, false);
}

void LogLineAnsi(const char* text)
{
  if (!logging_enabled.load()) return;
  if (text && *text)
    WriteLogLineConverted(CP_THREAD_ACP, text, true);
  else
    WriteLogLine(nullptr, true);
}

void LogPrintfW(const char16_t* fmt, va_list ap)
{
  std::u16string& line = wide_line_buffer();
  line.clear();
  tobiro::format::vformat_to(line, kLogLineLimit, fmt, ap);
  WriteLogLine(line.empty() ? nullptr : line.c_str(), true);
}

namespace {
void log_printf_narrow(UINT code_page, const char* fmt, va_list ap)
{
  std::string& line = narrow_line_buffer();
  line.clear();
  tobiro::format::vformat_to(line, kLogLineLimit, fmt, ap, code_page);
  WriteLogLineConverted(code_page, line.empty() ? nullptr : line.c_str(), true);
}
}  // namespace

void LogPrintfUtf8(const char* fmt, va_list ap) { log_printf_narrow(CP_UTF8, fmt, ap); }
void LogPrintfAnsi(const char* fmt, va_list ap) { log_printf_narrow(CP_THREAD_ACP, fmt, ap); }

void debug_log(const char* fmt, ...)
{
  // Tested before any formatting, so a call costs little while logging is off; LogPrintfAnsi
  // itself does not test the switch.
  if (!logging_enabled.load()) return;
  va_list ap;
  va_start(ap, fmt);
  LogPrintfAnsi(fmt, ap);
  va_end(ap);
}

void debug_log_w(const char16_t* fmt, ...)
{
  if (!logging_enabled.load()) return;
  va_list ap;
  va_start(ap, fmt);
  LogPrintfW(fmt, ap);
  va_end(ap);
}

void debug_log_utf8(const char* fmt, ...)
{
  if (!logging_enabled.load()) return;
  va_list ap;
  va_start(ap, fmt);
  LogPrintfUtf8(fmt, ap);
  va_end(ap);
}

void log_hresult(const char* operation, HRESULT hr) { debug_log("%s: %s", operation, HresultName(hr)); }
