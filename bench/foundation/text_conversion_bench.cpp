// UTF-8 -> UTF-16 -> UTF-8 of 1 MB of mixed Japanese and ASCII text, ours
// beside ICU's u_strFromUTF8 / u_strToUTF8 in one run.
#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <string>

#include "foundation/utf_text.h"
#include "platform/utf.h"

namespace {

// Converts one text from UTF-8 to UTF-16 and back in three ways: the project's buffer functions,
// ICU's, and the project's string-returning helpers. The text is built once, on first use, and
// shared by reference, so the runs see identical bytes. The two buffer versions allocate their
// output before the loop, while the string version pays for allocation on each pass.
const std::string& mixed_text()
{
  static const std::string text = [] {
    const std::string line =
        "Stage 3: \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88 "
        "and plain ASCII words, numbers 12345, \xe3\x81\x8b\xe3\x81\xaa\xe6\xbc\xa2\xe5\xad\x97.\n";
    std::string t;
    while (t.size() < (1u << 20)) t += line;
    return t;
  }();
  return text;
}

void ours(benchmark::State& state)
{
  const std::string& text = mixed_text();
  // One unit per input byte is enough: 1 to 3 bytes give one unit and 4 bytes give two.
  std::u16string wide(text.size(), u'\0');
  // A UTF-16 unit needs at most 3 UTF-8 bytes, and there are no more units than input bytes.
  std::string back(text.size() * 3, '\0');
  for (auto _ : state) {
    const std::size_t units = utf8_to_utf16(text.data(), text.size(), wide.data(), wide.size());
    const std::size_t bytes = utf16_to_utf8(wide.data(), units, back.data(), back.size());
    benchmark::DoNotOptimize(bytes);
  }
  // The input counts once per pass, although it is converted twice.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void icu(benchmark::State& state)
{
  const std::string& text = mixed_text();
  std::u16string wide(text.size(), u'\0');
  std::string back(text.size() * 3, '\0');
  for (auto _ : state) {
    // ICU functions return at once when handed a failed code, so each pass starts from a cleared
    // one.
    UErrorCode err = U_ZERO_ERROR;
    int32_t units = 0;
    u_strFromUTF8(wide.data(), static_cast<int32_t>(wide.size()), &units, text.data(),
                  static_cast<int32_t>(text.size()), &err);
    int32_t bytes = 0;
    u_strToUTF8(back.data(), static_cast<int32_t>(back.size()), &bytes, wide.data(), units, &err);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The whole-string helpers, allocation included.
void ours_std_strings(benchmark::State& state)
{
  const std::string& text = mixed_text();
  for (auto _ : state) {
    const std::u16string wide = utf8_to_u16(text);
    const std::string back = u16_to_utf8(wide);
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(ours)->Name("utf8_utf16_utf8/ours");
BENCHMARK(icu)->Name("utf8_utf16_utf8/icu");
BENCHMARK(ours_std_strings)->Name("utf8_utf16_utf8/ours_std_strings");

}  // namespace
