#include "game_data/store/rdrp_section.h"

#include <algorithm>

#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/store_tdx.h"
#include "runtime/streak_breaker.h"

namespace tobiro::data {

void rdrp_codec::reset(value_type& v)
{
  for (streak_stream_t& s : v) {
    s.state.reseed();
    s.last_outcome = false;
    s.run_length = 0;
  }
}

void rdrp_codec::decode(const tdx_value_t& root, value_type& v)
{
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr) return;
  std::size_t position = 0;
  for (streak_stream_t& s : v) {
    if (const tdx_value_t* e = tdx_element(*a, position++)) s.last_outcome = tdx_get_bool_or(e, s.last_outcome);
    if (const tdx_value_t* e = tdx_element(*a, position++)) s.run_length = tdx_get_int_or(e, s.run_length);
    if (const tdx_value_t* e = tdx_element(*a, position++)) s.state.set(tdx_get_uint64_or(e, s.state.value()));
  }
}

section_bytes_t rdrp_codec::encode(const value_type& v)
{
  tdx_writer_t w = tdx_writer_begin_array();
  for (const streak_stream_t& s : v) {
    tdx_writer_put_bool(w, s.last_outcome);
    tdx_writer_put_int(w, s.run_length);
    tdx_writer_put_u64(w, s.state.value());
  }
  section_bytes_t out;
  w.finish(out);
  return out;
}

bool drop_streak_chance(double p, std::size_t stream)
{
  streak_stream_t& s = game_data_store().rdrp.for_change()[stream];
  chance_streak_t streak{s.last_outcome, std::uint32_t(std::max(s.run_length, 0))};
  const int decided = decide(p, streak);
  const bool outcome = decided != 0 ? decided > 0 : Xorshift::chance(p, s.state);
  streak.record(outcome);
  s.last_outcome = streak.last;
  s.run_length = std::int32_t(std::min<std::uint32_t>(streak.run, 0x7FFFFFFF));
  return outcome;
}

}  // namespace tobiro::data
