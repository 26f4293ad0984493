// Parsing about 1 MB of table data as tdx and, side by side, the same data
// as JSON with picojson; and writing it. Parsing 10 MB must take at most
// about ten times as long as 1 MB, and a parsed tree should hold at most
// twelve bytes of memory per byte of its document.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <picojson.h>

#include <string>
#include <thread>
#include <vector>

#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace {

constexpr int kRecords = 12000;

// Records shaped like the game's parameter tables.
void write_records(tdx_writer_t& root, int records)
{
  for (int i = 0; i < records; ++i) {
    tdx_writer_t r = tdx_writer_child_object(root);
    r.key("id");
    tdx_writer_put_int(r, 0x21000000 + i);
    r.key("name");
    const std::string name = "unit_" + std::to_string(i);
    r.put_string(name.c_str());
    r.key("hp");
    tdx_writer_put_int(r, 100 + i % 900);
    r.key("rate");
    tdx_writer_put_double(r, 0.25 + (i % 7) * 0.1);
    r.key("boss");
    tdx_writer_put_bool(r, i % 50 == 0);
    r.key("skills");
    tdx_writer_t s = tdx_writer_child_array(r);
    for (int k = 0; k < 4; ++k) tdx_writer_put_int(s, 0x22000000 + i * 4 + k);
  }
}

std::vector<std::uint8_t> make_tdx(int records = kRecords)
{
  tdx_writer_t root = tdx_writer_begin_array();
  write_records(root, records);
  std::vector<std::uint8_t> out;
  root.finish(out);
  return out;
}

std::string make_json()
{
  picojson::array records;
  for (int i = 0; i < kRecords; ++i) {
    picojson::object r;
    r["id"] = picojson::value(static_cast<std::int64_t>(0x21000000 + i));
    r["name"] = picojson::value("unit_" + std::to_string(i));
    r["hp"] = picojson::value(static_cast<std::int64_t>(100 + i % 900));
    r["rate"] = picojson::value(0.25 + (i % 7) * 0.1);
    r["boss"] = picojson::value(i % 50 == 0);
    picojson::array skills;
    for (int k = 0; k < 4; ++k) skills.emplace_back(static_cast<std::int64_t>(0x22000000 + i * 4 + k));
    r["skills"] = picojson::value(skills);
    records.emplace_back(r);
  }
  return picojson::value(records).serialize();
}

// The heap a parsed tree holds, per byte of its document. The parse runs on
// a thread of its own, which has no spare blocks of earlier parses, and
// every thread allocates from the one arena that mallinfo2 reports.
double tree_bytes_per_document_byte(const std::vector<std::uint8_t>& doc)
{
  mallopt(M_ARENA_MAX, 1);
  double ratio = 0;
  std::thread([&] {
    const auto held = [] {
      const struct mallinfo2 m = mallinfo2();
      return static_cast<double>(m.uordblks + m.hblkhd);
    };
    const double before = held();
    const std::uint8_t* p = doc.data();
    const tdx_value_t root = tdx_parse(p, doc.data() + doc.size(), false);
    ratio = (held() - before) / static_cast<double>(doc.size());
  }).join();
  return ratio;
}

void BM_TdxParse(benchmark::State& state)
{
  const std::vector<std::uint8_t> doc = make_tdx(static_cast<int>(state.range(0)));
  state.counters["tree_bytes_per_doc_byte"] = tree_bytes_per_document_byte(doc);
  for (auto _ : state) {
    const std::uint8_t* p = doc.data();
    tdx_value_t root = tdx_parse(p, doc.data() + doc.size(), false);
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
  state.counters["doc_bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(BM_TdxParse)->Arg(kRecords)->Arg(10 * kRecords)->Unit(benchmark::kMillisecond);

void BM_PicojsonParseSameData(benchmark::State& state)
{
  const std::string json = make_json();
  for (auto _ : state) {
    picojson::value v;
    std::string err;
    picojson::parse(v, json.begin(), json.end(), &err);
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
  state.counters["doc_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_PicojsonParseSameData)->Unit(benchmark::kMillisecond);

void BM_TdxWrite(benchmark::State& state)
{
  std::size_t size = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> out = make_tdx();
    size = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_TdxWrite)->Unit(benchmark::kMillisecond);

}  // namespace
