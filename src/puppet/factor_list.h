#pragma once
// A list of outside factors acting on one puppet: each effect holds its
// value through a shared pointer, the puppet only a weak one, so an effect
// ends by dropping its pointer. Expired entries are pruned when the list is
// evaluated; the owner frees a list that has no live entry left.
#include <cstdint>
#include <memory>
#include <vector>

namespace tobiro::puppet {

template <class T>
struct factor_list_t {
  std::vector<std::weak_ptr<T>> entries;
  std::uint32_t version = 1;  // grows on every append; never 0

  void bump()
  {
    if (++version == 0) version = 1;
  }

  // Calls f(value) for every live entry in order, dropping expired ones.
  template <class F>
  void for_each_live(F&& f)
  {
    std::size_t write = 0;
    for (std::size_t read = 0; read < entries.size(); ++read) {
      if (auto value = entries[read].lock()) {
        f(*value);
        if (write != read) entries[write] = std::move(entries[read]);
        ++write;
      }
    }
    entries.resize(write);
  }

  std::vector<std::shared_ptr<T>> live() const
  {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& e : entries)
      if (auto value = e.lock()) out.push_back(std::move(value));
    return out;
  }
};

}  // namespace tobiro::puppet
