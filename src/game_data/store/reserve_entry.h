// Reserved entries of the skill-use record: small records of three kinds
// that skill actions keep between uses.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::data {

template <int Kind>
class reserve_t;

template <>
class reserve_t<0> {
 public:
  virtual ~reserve_t() = default;

  // Renumbers the first value when the map holds it.
  virtual void remap(const std::map<std::int32_t, std::int32_t>& ids);
  // The values the kind has, as signed ints (the kind itself is not written).
  virtual void serialise(tdx_writer_t& w) const;

  std::int32_t kind = 0;
  std::int32_t values[5] = {0, 0, 0, 0, 0};

 protected:
  reserve_t(std::int32_t k, int value_count) : kind(k), value_count_(value_count) {}
  int value_count_;
};

template <>
class reserve_t<1> : public reserve_t<0> {
 public:
  reserve_t() : reserve_t<0>(1, 3) {}
};

template <>
class reserve_t<2> : public reserve_t<0> {
 public:
  reserve_t() : reserve_t<0>(2, 4) {}
};

template <>
class reserve_t<3> : public reserve_t<0> {
 public:
  reserve_t() : reserve_t<0>(3, 5) { values[3] = values[4] = -1; }
};

using reserve_map_t = std::multimap<std::int32_t, std::unique_ptr<reserve_t<0>>>;

// Makes a record of kind 1, 2 or 3 from the elements at cursor (advanced
// past those used); null for any other kind.
std::unique_ptr<reserve_t<0>> reserve_entry_make(std::int32_t kind, tdx_value_t::array_t::const_iterator& cursor,
                                                 tdx_value_t::array_t::const_iterator end);

}  // namespace tobiro::data
