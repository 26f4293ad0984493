// A battle stage's puppets: 64 figures with a stand-in skinning load
// advanced, prepared and placed per frame (target: under 0.5 ms a frame),
// and the definition document of 1 MB read (target: under 30 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/d3dx9_math.h"
#include "puppet/holder.h"
#include "puppet/locater.h"
#include "puppet/puppet.h"
#include "runtime/inputter.h"
#include "tdx_json.h"
#include "tlib/tdx_value.h"

namespace {

using namespace tobiro;

// A model holder's frame work without a device: seven bones blend 300
// vertices on every advance, and placement rebuilds the world matrix.
class skinning_holder_t : public puppet::holder_t {
 public:
  skinning_holder_t() : source_(300), skinned_(300), bones_(7) {}

  void keep_resources(std::vector<std::shared_ptr<void>>&) override {}
  double anime_length(const std::string&) override { return 1.0; }
  double plain_anime_length(const std::string&) override { return 1.0; }
  // The assignment sets the flag and yields true as the result, so this and the two play methods
  // below report success for whatever name they are given.
  bool play(const std::string&, double, bool) override { return playing = true; }
  bool play_at(const std::string&, double, double) override { return playing = true; }
  bool play_times(const std::string&, double, double, int32_t) override { return playing = true; }
  void stop() override { playing = false; }
  int32_t step_rate() const override { return 60; }
  // Turns the bones first and then blends every vertex from two of them, so the vertices follow
  // the pose of this step. No device is touched.
  void advance(double dt) override
  {
    // The clock only sums the steps; each bone adds its own number as a phase, so the seven angles
    // differ at any moment.
    time_ += dt;
    for (std::size_t b = 0; b < bones_.size(); ++b)
      D3DXMatrixRotationY(&bones_[b], static_cast<float>(std::sin(time_ + static_cast<double>(b))));
    for (std::size_t i = 0; i < source_.size(); ++i) {
      // Neighbouring bones form the pair, and the remainder wraps the last one round: vertex 6
      // uses bones 6 and 0.
      const D3DXMATRIX& a = bones_[i % bones_.size()];
      const D3DXMATRIX& b = bones_[(i + 1) % bones_.size()];
      D3DXVECTOR3 pa, pb;
      D3DXVec3TransformCoord(&pa, &source_[i], &a);
      D3DXVec3TransformCoord(&pb, &source_[i], &b);
      // The weights add up to 1, so the blended point stays on the line between the two
      // transformed ones.
      skinned_[i] = pa * 0.7f + pb * 0.3f;
    }
  }
  // Takes only the position and the scale from its arguments; the yaw comes from the holder's own
  // facing. The two-part scale serves three axes by using x for depth too.
  void place(const render::view_state_t&, const D3DXVECTOR3& p, const D3DXVECTOR2& s, float, float, float,
             uint32_t) override
  {
    D3DXMATRIX scaling, yaw, move;
    D3DXMatrixScaling(&scaling, s.x, s.y, s.x);
    D3DXMatrixRotationY(&yaw, facing);
    D3DXMatrixTranslation(&move, p.x, p.y, p.z);
    // D3DX multiplies row vectors, so the factors apply from left to right: scale, turn, then
    // move. With the move first, the turn would swing the figure round the world's origin.
    world_ = scaling * yaw * move;
  }
  void render(const render::render_pass_t&, uint32_t, puppet::render_param_t&) override {}

 private:
  std::vector<D3DXVECTOR3> source_, skinned_;
  std::vector<D3DXMATRIX> bones_;
  D3DXMATRIX world_;
  double time_ = 0.0;
};

void BM_PuppetFrame(benchmark::State& state)
{
  std::vector<std::shared_ptr<puppet::implement_t>> puppets;
  std::vector<std::shared_ptr<double>> fades;
  for (int i = 0; i < 64; ++i) {
    auto made = std::make_shared<puppet::implement_t>(nullptr, puppet::kind_model, u"FIGHTER", 1.0f, nullptr);
    made->holder = std::make_unique<skinning_holder_t>();
    made->register_default_passives();
    // An 8 × 8 grid with a spacing of 5: puppet 10 stands at x = 10, z = 5.
    made->position = D3DXVECTOR3(static_cast<float>(i % 8) * 5.0f, 0.0f, static_cast<float>(i / 8) * 5.0f);
    puppet::puppet_t handle(made);
    // The returned pointers are held until the benchmark ends, so the alpha entries stay alive
    // through every frame.
    fades.push_back(handle.add_alpha(0.9));
    puppets.push_back(std::move(made));
  }
  render::view_state_t view;
  view.viewport = {0, 0, 1280, 720, 0.0f, 1.0f};
  D3DXMatrixIdentity(&view.view_projection);
  view.eye = D3DXVECTOR3(0.0f, 20.0f, -30.0f);
  inputter::state_t frame;
  frame.live = true;
  frame.dt = 1.0 / 30;  // two sub-steps each
  for (auto _ : state) {
    // All puppets advance before the first is prepared, which keeps the two stages apart as whole
    // passes.
    for (auto& p : puppets) p->advance(frame);
    for (auto& p : puppets) p->prepare(view);
  }
}
BENCHMARK(BM_PuppetFrame)->Unit(benchmark::kMicrosecond);

// About 1 MB of definitions: puppets with attach points, a trail and
// animations with parts and events.
std::vector<std::uint8_t> large_document()
{
  std::string json = "{\"M\": {";
  // The length is tested before each figure, so the last one is still written in full and the text
  // ends somewhat above 1,200,000 characters.
  for (int i = 0; json.size() < 1200000; ++i) {
    // The comma goes in front of every figure but the first, which leaves no trailing one for the
    // parser to meet.
    if (i > 0) json += ",";
    json += "\"FIGURE" + std::to_string(i) +
            "\": {\".l\": [\"R_HAND\", \"SWORD_A\", \"SWORD_B\"], \".s\": [0], "
            "\".r\": [1, 2, \"trail\", 0]";
    for (int a = 0; a < 6; ++a) {
      json += ", \"ANIME" + std::to_string(a) +
              "\": {\".A\": [[10, 1, \"ATTACK01\"], [1, 0.2], [8, \"STAND\"]], \".L\": 0.1, \".H\": 0.3, "
              "\".E\": [[0, 0.2, \"se120\"], [2, 0.3, 0, 1.5, 1], [7, 0.1, -1, 0.4, 4294967295]]}";
    }
    json += "}";
  }
  json += "}}";
  return tdx_from_json(json).bytes;
}

void BM_PuppetDocumentLoad(benchmark::State& state)
{
  // Generated and converted before the timing starts, so the loop measures only parsing and
  // reading the definitions.
  const std::vector<std::uint8_t> bytes = large_document();
  for (auto _ : state) {
    // A new cursor for each pass, so that every parse begins at the first byte.
    const std::uint8_t* p = bytes.data();
    const tdx_value_t root = tdx_parse(p, bytes.data() + bytes.size(), false);
    puppet::puppet_table_t table;
    puppet::read_puppet_defs(table, root);
    benchmark::DoNotOptimize(table.kinds.size());
  }
  // The size after conversion, which need not equal the length of the JSON text.
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PuppetDocumentLoad)->Unit(benchmark::kMillisecond);

}  // namespace
