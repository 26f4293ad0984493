#pragma once
// A cell of a grid: column and row.

namespace menu2 {

template <class C, class R>
struct GridT {
  C column;
  R row;
  bool operator==(const GridT&) const = default;
};
using Cell = GridT<int, int>;

}  // namespace menu2
