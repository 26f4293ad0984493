// Down-casts that ask the costly type-info walk once per class. Whether an
// object is of a class depends on its class alone, and a battle holds a
// handful of unit classes that a turn asks about thousands of times, so the
// answer is kept per class (and thread) and later objects of a known class
// are cast statically. `To` must derive from `From` once and not virtually,
// which the static cast checks when it compiles.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace tobiro::battle::logic {

namespace class_cast_detail {

// Whether objects of the classes met so far are a `To`; a class met after
// the table is full is cast every time.
template <class To, class From>
class known_classes_t {
 public:
  // Null when the answer is not known yet.
  const bool* find(const std::type_info* type) const
  {
    for (std::size_t i = 0; i < count_; ++i)
      if (classes_[i].type == type) return &classes_[i].is;
    return nullptr;
  }
  void add(const std::type_info* type, bool is)
  {
    if (count_ < classes_.size()) classes_[count_++] = {type, is};
  }

 private:
  struct known_class_t {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  std::array<known_class_t, 8> classes_{};
  std::size_t count_ = 0;
};

}  // namespace class_cast_detail

// The same answer as dynamic_cast<To*>(object).
template <class To, class From>
To* class_cast(From* object)
{
  static_assert(std::is_polymorphic_v<From>);
  if (!object) return nullptr;
  thread_local class_cast_detail::known_classes_t<std::remove_cv_t<To>, std::remove_cv_t<From>> known;
  const std::type_info* type = &typeid(*object);
  if (const bool* is = known.find(type)) return *is ? static_cast<To*>(object) : nullptr;
  To* cast = dynamic_cast<To*>(object);
  known.add(type, cast != nullptr);
  return cast;
}

// The same answer as std::dynamic_pointer_cast<To>(object).
template <class To, class From>
std::shared_ptr<To> class_pointer_cast(const std::shared_ptr<From>& object)
{
  if (!class_cast<To>(object.get())) return nullptr;
  return std::static_pointer_cast<To>(object);
}

}  // namespace tobiro::battle::logic
