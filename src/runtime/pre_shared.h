#pragma once
// Creation of shared objects whose control block exists before their
// constructor runs, so that a constructor can hand out weak pointers to the
// object it is building. The constructor receives the new shared pointer as
// its first argument. When it throws, the storage is freed without running a
// destructor and every weak pointer it handed out has expired.
#include <memory>
#include <new>
#include <utility>

namespace tobiro::pre_shared {
namespace detail {

template <class T>
class _has_weak_this_t {
 public:
  virtual ~_has_weak_this_t() = default;

 protected:
  std::weak_ptr<T> weak_this_;

  template <class U>
  friend struct assign_weak_this;
};

// The storage of one object: the constructed flag in front of the object.
template <class T>
struct storage_t {
  bool constructed = false;
  alignas(T) unsigned char object[sizeof(T)];
};

template <class T>
struct _deleter_t {
  storage_t<T>* storage;

  void operator()(T* object) const
  {
    if (!object) return;
    if (storage->constructed) object->~T();
    delete storage;
  }
};

template <class T>
struct assign_weak_this {
  template <class U>
  static void to(U* object, const std::shared_ptr<U>& self)
  {
    if (auto* base = dynamic_cast<_has_weak_this_t<T>*>(object)) base->weak_this_ = std::static_pointer_cast<T>(self);
  }
};

}  // namespace detail

// The base a class names to take part; `weak_from_this` is valid once
// `make` returns, and during the constructor when it stored one.
template <class T>
class enable_pre_shared_from_this : public detail::_has_weak_this_t<T> {
 public:
  std::shared_ptr<T> shared_from_this() const { return std::shared_ptr<T>(this->weak_this_); }
  std::weak_ptr<T> weak_from_this() const { return this->weak_this_; }

 protected:
  // Lets a constructor fill its weak self at once from the maker's pointer.
  void set_weak_this(const std::shared_ptr<T>& self) { this->weak_this_ = self; }
};

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args)
{
  auto* storage = new detail::storage_t<T>;
  T* object = reinterpret_cast<T*>(storage->object);
  // Should the control block fail to allocate, the deleter frees the storage.
  std::shared_ptr<T> self(object, detail::_deleter_t<T>{storage});
  ::new (static_cast<void*>(storage->object)) T(self, std::forward<Args>(args)...);
  storage->constructed = true;
  if constexpr (std::is_polymorphic_v<T>) {
    using base_t = std::remove_cv_t<T>;
    detail::assign_weak_this<base_t>::to(object, self);
  }
  return self;
}

}  // namespace tobiro::pre_shared
