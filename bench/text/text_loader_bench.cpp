// Reading a definition text whose lines are mostly comments: the cost must
// grow with the text, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "backends/text_loader.h"

namespace {

class token_counter : public CTextLoader {
 public:
  token_counter() : CTextLoader("CBenchReader") {}
  bool Parse(char* first) override
  {
    for (char* t = first; t != nullptr; t = NextToken()) ++tokens;
    return true;
  }
  bool parse(const std::string& text) { return ParseText(text.data(), text.size()); }
  std::size_t tokens = 0;
};

void BM_CommentedText(benchmark::State& state)
{
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += "value" + std::to_string(i) + ", 1 // a comment\r\n";
  for (auto _ : state) {
    token_counter reader;
    benchmark::DoNotOptimize(reader.parse(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CommentedText)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
