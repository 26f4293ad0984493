#pragma once
// The payload of menu items: a tagged value that holds nothing, plain
// bytes, an integer, a wide string, an array, a map or a copy of any type.
// Copies are deep; a move leaves the source empty.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace any {

namespace detail {
template <class T = void>
class any_body_t;

template <>
class any_body_t<void> {
 public:
  virtual ~any_body_t() = default;
  virtual any_body_t* clone() const = 0;
  virtual const char* type_name() const = 0;
};

template <class T>
class any_body_t : public any_body_t<void> {
 public:
  explicit any_body_t(const T& v) : value(v) {}
  any_body_t<void>* clone() const override { return new any_body_t(value); }
  const char* type_name() const override { return typeid(T).name(); }
  T value;
};
}  // namespace detail

class CAny {
 public:
  enum Kind : std::int32_t {
    Empty = 0,
    Plain1 = 1,
    Integer2 = 2,
    Integer3 = 3,
    Plain4 = 4,
    String = 5,
    Array = 6,
    Map = 7,
    Object = 8
  };
  using string_t = std::u16string;
  using array_t = std::vector<CAny>;
  using map_t = std::unordered_map<std::u16string, CAny>;

  CAny() = default;
  CAny(const CAny& other);
  CAny(CAny&& other) noexcept;
  CAny& operator=(const CAny& other);
  CAny& operator=(CAny&& other) noexcept;
  ~CAny();

  static CAny FromInt(std::int32_t value);
  static CAny FromString(string_t value);
  static CAny FromArray(array_t value);
  static CAny FromMap(map_t value);
  // Any other type is kept as a copy behind a holder.
  template <class T>
  static CAny FromObject(const T& value)
  {
    CAny a;
    a.kind_ = Object;
    a.body_ = new detail::any_body_t<T>(value);
    return a;
  }

  Kind kind() const { return kind_; }
  std::int32_t AsInt() const { return static_cast<std::int32_t>(bits_ & 0xFFFFFFFFu); }
  const string_t& AsString() const { return *string_; }
  const array_t& AsArray() const { return *array_; }
  const map_t& AsMap() const { return *map_; }
  template <class T>
  bool Holds() const
  {
    return kind_ == Object && dynamic_cast<const detail::any_body_t<T>*>(body_) != nullptr;
  }
  // Throws std::bad_cast when the held object is another type.
  template <class T>
  const T& As() const
  {
    if (kind_ != Object) throw std::bad_cast();
    return dynamic_cast<const detail::any_body_t<T>&>(*body_).value;
  }

 private:
  void destroy();
  void copy_from(const CAny& other);

  Kind kind_ = Empty;
  union {
    std::uint64_t bits_ = 0;
    string_t* string_;
    array_t* array_;
    map_t* map_;
    detail::any_body_t<void>* body_;
  };
};

}  // namespace any
