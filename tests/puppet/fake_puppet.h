// Puppets for tests: a holder that records what the player asks of it and
// definition tables written as JSON.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "puppet/holder.h"
#include "puppet/locater.h"
#include "puppet/implement.h"
#include "puppet/player.h"
#include "tdx_json.h"
#include "tlib/tdx_value.h"

namespace tobiro::puppet::testing {

// Animation sets by name with their periods; every call is logged.
class fake_holder_t : public holder_t {
 public:
  // Only a reference to the log is kept, so the log has to outlive the holder.
  explicit fake_holder_t(std::vector<std::string>& log, int32_t rate = 60) : log_(log), rate_(rate) {}

  void keep_resources(std::vector<std::shared_ptr<void>>&) override {}
  // An unknown set has length 0.0, and the lookup uses find so that asking does not add an entry.
  double anime_length(const std::string& name) override
  {
    const auto it = sets.find(name);
    return it == sets.end() ? 0.0 : it->second;
  }
  double plain_anime_length(const std::string& name) override { return anime_length(name); }
  bool play(const std::string& name, double, bool) override { return accept("play " + name, name); }
  bool play_at(const std::string& name, double, double start) override
  {
    // std::to_string writes six decimals, so a start of 0.5 is logged as "play_at NAME 0.500000".
    // The second argument is left out of the log in all three play calls.
    return accept("play_at " + name + " " + std::to_string(start), name);
  }
  bool play_times(const std::string& name, double, double start, int32_t count) override
  {
    return accept("play_times " + name + " " + std::to_string(start) + " x" + std::to_string(count), name);
  }
  // Logged even when nothing is playing, so the log shows every stop the player asks for.
  void stop() override
  {
    playing = false;
    log_.push_back("stop");
  }
  int32_t step_rate() const override { return rate_; }
  void advance(double dt) override
  {
    // The sum and the count are kept apart so that a test can tell one long step from several
    // short ones covering the same time.
    advanced += dt;
    ++steps;
  }
  // Keeps the last position, scale and colour and counts the calls. The three angles are dropped.
  // A count of 0 means the puppet was never placed.
  void place(const render::view_state_t&, const D3DXVECTOR3& p, const D3DXVECTOR2& s, float, float, float,
             uint32_t colour) override
  {
    placed_position = p;
    placed_scale = s;
    placed_colour = colour;
    ++places;
  }
  void render(const render::render_pass_t&, uint32_t, render_param_t&) override {}

  std::map<std::string, double> sets;
  double advanced = 0.0;
  int steps = 0;
  int places = 0;
  D3DXVECTOR3 placed_position;
  D3DXVECTOR2 placed_scale{0, 0};
  uint32_t placed_colour = 0;

 private:
  // Shared end of the three play calls. An unknown set returns false, adds nothing to the log and
  // leaves `playing` as it was, so a refused play does not end the one before it.
  bool accept(std::string call, const std::string& name)
  {
    if (!sets.count(name)) return false;
    log_.push_back(std::move(call));
    playing = true;
    return true;
  }
  std::vector<std::string>& log_;
  int32_t rate_;
};

// A parsed JSON document with the bytes it points into.
struct json_document_t {
  explicit json_document_t(std::string_view json)
  {
    const tdx_json_result_t r = tdx_from_json(json);
    // A parse error marks the test as failed but does not leave the constructor, so the lines
    // below still run on whatever bytes came back.
    EXPECT_TRUE(r.ok) << r.error;
    bytes = r.bytes;
    const std::uint8_t* p = bytes.data();
    root = tdx_parse(p, bytes.data() + bytes.size(), false);
  }
  // Owned here because `root` refers to these bytes. They must stay unchanged for as long as the
  // root is read.
  std::vector<std::uint8_t> bytes;
  tdx_value_t root;
};

inline std::shared_ptr<puppet_table_t> table_from_json(std::string_view json)
{
  auto table = std::make_shared<puppet_table_t>();
  // The document lives only for this call, while the table is filled from it.
  const json_document_t doc(json);
  read_puppet_defs(*table, doc.root);
  return table;
}

// A puppet of kind 'M' named `name` in `table` with a fake holder, not in
// any container.
struct fake_puppet_t {
  fake_puppet_t(std::shared_ptr<puppet_table_t> table, const std::u16string& name, int32_t rate = 60,
                std::map<std::string, double> sets = {{"STAND", 1.0}})
  {
    implement = std::make_shared<implement_t>(nullptr, kind_model, name, 1.0f, nullptr);
    implement->definitions = std::move(table);
    // A name the table lacks is inserted, so an empty table works too. The pointer refers into the
    // table, which the implement holds on to through `definitions`.
    implement->definition = &implement->definitions->find_or_insert(kind_model, name);
    auto made = std::make_unique<fake_holder_t>(log, rate);
    made->sets = std::move(sets);
    // Taken before the move, because `made` is null afterwards. It stays valid while the implement
    // keeps this holder.
    holder = made.get();
    implement->holder = std::move(made);
  }
  // Goes straight to one sub-step and bypasses the splitting of a frame that advance does.
  void step(double s) { implement->sub_step(nullptr, s); }

  // Declared before `implement` so that it is destroyed after it, since the fake holder refers to
  // this log.
  std::vector<std::string> log;
  std::shared_ptr<implement_t> implement;
  fake_holder_t* holder = nullptr;
};

}  // namespace tobiro::puppet::testing
