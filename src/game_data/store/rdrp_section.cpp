/*
 * Resets, reads and writes the two streams as one flat array of six elements: outcome, run length
 * and state of the first stream at 0 to 2, those of the second at 3 to 5. decode and encode must
 * keep the same order.
 */
#include "game_data/store/rdrp_section.h"

#include "game_data/store/store_tdx.h"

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
    // The position moves on even when an element is missing, so later fields keep their places; a
    // missing element leaves its field unchanged.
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

}  // namespace tobiro::data
