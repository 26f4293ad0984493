// The program's log: a UTF-16LE file with a byte-order mark and CRLF line
// ends in the user folder, recreated at each start; every line also goes to
// standard error (the debugger output). Formats follow the conventions of
// foundation/format.h. The stream form is in foundation/logstream.h.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <string>

#include "platform/win_types.h"

// 1 while logging is on (from process start). The printf-style functions,
// the ready-made narrow lines and the stream's flush write nothing while 0.
extern std::atomic<std::int32_t> logging_enabled;

// Hands the log its file; the first call fixes it. Lines written before
// go to standard error only.
void SetLogFilePath(const std::u16string& path);
// The log file's path; empty until set.
const char16_t* GetLogFilePath();

// Low-level writers; they ignore the switch.
void WriteLogLine(const char16_t* text, bool newline);
void WriteLogLineConverted(UINT code_page, const char* text, bool newline);

void LogTextAnsi(const char* text);
void LogLineAnsi(const char* text);

void LogPrintfW(const char16_t* fmt, va_list ap);
void LogPrintfUtf8(const char* fmt, va_list ap);
void LogPrintfAnsi(const char* fmt, va_list ap);

void debug_log(const char* fmt, ...);
// The line "operation: NAME" with the result code's symbolic name.
void log_hresult(const char* operation, HRESULT hr);
void debug_log_w(const char16_t* fmt, ...);
void debug_log_utf8(const char* fmt, ...);

// At most this many characters of one formatted line are kept.
constexpr std::size_t kLogLineLimit = 262143;

namespace tobiro::LOG {
class logstream;
logstream& logstream_instance();
}  // namespace tobiro::LOG
