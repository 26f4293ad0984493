/*
 * Converts the inactive valet map to and from its saved form, one array of six integers per race
 * number.
 */
#include "game_data/store/build_section.h"

#include "game_data/store/section_shapes.h"
#include "game_data/store/store_tdx.h"

namespace tobiro::data {

void build_codec::decode(const tdx_value_t& root, value_type& v)
{
  for_each_keyed_record(root, [&](std::int32_t race_number, const tdx_value_t::array_t& f) {
    inactive_valet_record_t r;
    r.youriki = tdx_get_int_or(tdx_element(f, 0), 0);
    // Missing or non-integer elements read as 0, so a short array still gives a record.
    r.youriki_rank = tdx_get_int_or(tdx_element(f, 1), 0);
    r.youkon[1] = tdx_get_int_or(tdx_element(f, 2), 0);
    r.youkon[2] = tdx_get_int_or(tdx_element(f, 3), 0);
    r.youkon[3] = tdx_get_int_or(tdx_element(f, 4), 0);
    r.best = tdx_get_int_or(tdx_element(f, 5), 0);
    // emplace keeps the first record if a race number comes twice.
    v.emplace(race_number, r);
  });
}

section_bytes_t build_codec::encode(const value_type& v)
{
  // The order of these writes is the format: it must match the indices in decode, not the member
  // order, where best comes first.
  return encode_keyed_records(v, [](tdx_writer_t& w, const inactive_valet_record_t& r) {
    tdx_writer_put_int(w, r.youriki);
    tdx_writer_put_int(w, r.youriki_rank);
    tdx_writer_put_int(w, r.youkon[1]);
    tdx_writer_put_int(w, r.youkon[2]);
    tdx_writer_put_int(w, r.youkon[3]);
    tdx_writer_put_int(w, r.best);
  });
}

}  // namespace tobiro::data
