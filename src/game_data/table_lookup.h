// Key ordering, the file-position load operation and the binary-search
// lookups shared by the static tables.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

namespace tobiro::info {

// Orders records by their key (the first field), ascending.
template <class Record>
struct fld_less {
  bool operator()(const Record& a, const Record& b) const { return a.key() < b.key(); }
};

// Writes each record's position in the file into its order field, so that
// the file order survives the sort by id.
template <class Record>
struct recorde_order_t {
  void operator()(Record* first, Record* last) const
  {
    std::int32_t position = 0;
    for (Record* r = first; r != last; ++r) r->order = position++;
  }
};

}  // namespace tobiro::info

namespace tobiro::data {

// The first record whose key is not below the key (a lower bound). The
// search is branch-free and fetches both possible next probes ahead, which
// keeps look-ups in large tables fast when the records are not in cache.
template <class Record, class Key>
Record* lower_bound_by_key(std::span<Record> records, Key key)
{
  if (records.empty()) return records.data();
  Record* base = records.data();
  std::size_t n = records.size();
  while (n > 1) {
    const std::size_t half = n / 2;
    __builtin_prefetch(base + half / 2);
    __builtin_prefetch(base + half + half / 2);
    base = base[half].key() < key ? base + half : base;
    n -= half;
  }
  return base + (base->key() < key ? 1 : 0);
}

// The record with the key (lower bound, exact match), or null.
template <class Record, class Key>
Record* find_by_key(std::span<Record> records, Key key)
{
  Record* r = lower_bound_by_key(records, key);
  return r != records.data() + records.size() && r->key() == key ? r : nullptr;
}

// All records with the key, in their stored order.
template <class Record, class Key>
std::span<Record> equal_range_by_key(std::span<Record> records, Key key)
{
  auto lo = std::lower_bound(records.begin(), records.end(), key, [](const Record& r, Key k) { return r.key() < k; });
  auto hi = std::upper_bound(lo, records.end(), key, [](Key k, const Record& r) { return k < r.key(); });
  return {lo, hi};
}

}  // namespace tobiro::data
