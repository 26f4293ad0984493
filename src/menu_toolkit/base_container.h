#pragma once
// The list type of the root widget list and the advancable list. A pass
// stamps each element it handles with the pass's serial and restarts from
// the beginning when the list changed under it, so callbacks may add,
// remove and reorder elements: nothing is handled twice and newcomers are
// still reached.
#include <cstdint>
#include <deque>

namespace menu2 {

// Counters that must never read 0 skip it when they wrap.
inline std::uint32_t NextNonZero(std::uint32_t value) { return ++value != 0 ? value : 1u; }

template <class T>
class CBaseContainer {
 public:
  struct SElement {
    T* item;
    std::uint32_t stamp;
  };

  CBaseContainer() = default;
  CBaseContainer(const CBaseContainer&) = delete;
  CBaseContainer& operator=(const CBaseContainer&) = delete;
  virtual ~CBaseContainer() = default;
  virtual void OnAdded() {}
  virtual void Validate() {}
  virtual void OnOrdered() {}

  // A change of membership or order.
  void Changed()
  {
    order_stale = true;
    revision = NextNonZero(revision);
  }
  bool Contains(const T* item) const { return Find(item) != elements.end(); }
  typename std::deque<SElement>::const_iterator Find(const T* item) const
  {
    for (auto i = elements.begin(); i != elements.end(); ++i)
      if (i->item == item) return i;
    return elements.end();
  }
  // Takes the element out (when listed) and answers whether it was.
  bool Erase(const T* item)
  {
    for (auto i = elements.begin(); i != elements.end(); ++i)
      if (i->item == item) {
        elements.erase(i);
        return true;
      }
    return false;
  }

  // One pass; `handle` returns true to end it. From the back when asked.
  template <class Handle>
  void Pass(Handle&& handle, bool from_back = false)
  {
    visit_serial = NextNonZero(visit_serial);
    const std::uint32_t serial = visit_serial;
    for (;;) {
      const std::uint32_t seen = revision;
      bool restarted = false;
      const std::size_t n = elements.size();
      for (std::size_t k = 0; k < n && k < elements.size(); ++k) {
        SElement& e = elements[from_back ? elements.size() - 1 - k : k];
        if (!e.item || e.stamp == serial) continue;
        e.stamp = serial;
        if (handle(e.item)) return;
        if (revision != seen) {
          restarted = true;
          break;
        }
      }
      if (!restarted) return;
    }
  }

  std::deque<SElement> elements;
  std::uint32_t visit_serial = 0;
  std::uint32_t revision = 1;
  bool order_stale = false;
};

}  // namespace menu2
