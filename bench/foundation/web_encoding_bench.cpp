// The request encoders on 1 MB of mixed text, ours beside libcurl's
// curl_easy_escape and GLib's g_base64_encode in one run.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <glib.h>

#include <string>

#include "foundation/web_encoding.h"

namespace {

const std::string& mixed_text()
{
  static const std::string text = [] {
    const std::string line =
        "title=Sunset over the lake&comment=\xe5\xa4\x95\xe6\x97\xa5\xe3\x81\x8c\xe3\x81\x8d\xe3\x82\x8c\xe3\x81\x84 "
        "100% <great> \"view\" #1 a/b?c;d\n";
    std::string t;
    while (t.size() < (1u << 20)) t += line;
    return t;
  }();
  return text;
}

void url_encode_ours(benchmark::State& state)
{
  const std::string& text = mixed_text();
  for (auto _ : state) benchmark::DoNotOptimize(url_encode(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void url_encode_curl(benchmark::State& state)
{
  const std::string& text = mixed_text();
  CURL* curl = curl_easy_init();
  for (auto _ : state) {
    // Const, so that DoNotOptimize takes the pointer as an input only: GCC 12
    // under the address sanitizer compiles its read-write form so that the
    // free below reads a stale stack slot instead of the result.
    char* const escaped = curl_easy_escape(curl, text.data(), int(text.size()));
    benchmark::DoNotOptimize(escaped);
    curl_free(escaped);
  }
  curl_easy_cleanup(curl);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void base64_encode_ours(benchmark::State& state)
{
  const std::string& text = mixed_text();
  for (auto _ : state) benchmark::DoNotOptimize(base64_encode(text.data(), text.size(), false));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void base64_encode_glib(benchmark::State& state)
{
  const std::string& text = mixed_text();
  for (auto _ : state) {
    gchar* const encoded = g_base64_encode(reinterpret_cast<const guchar*>(text.data()), text.size());
    benchmark::DoNotOptimize(encoded);
    g_free(encoded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(url_encode_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(url_encode_curl)->Unit(benchmark::kMillisecond);
BENCHMARK(base64_encode_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(base64_encode_glib)->Unit(benchmark::kMillisecond);
