// tobiro::basic_string_t: an immutable, reference-counted string. A handle is
// one pointer to a block {reference count, length, cached hash, elements,
// terminator}; the empty string is always the null handle. Element types:
// char16_t (wide), char8_t (UTF-8) and char (thread ANSI code page).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tobiro {

namespace detail {

struct string_block_header {
  std::atomic<std::int32_t> references;
  std::int32_t length;
  std::atomic<std::uint32_t> hash;  // 0 until computed; every writer stores the same value
};

template <class T>
struct string_block {
  string_block_header header;
  T* elements() { return reinterpret_cast<T*>(this + 1); }
  const T* elements() const { return reinterpret_cast<const T*>(this + 1); }
};

// The sampled 32-bit FNV-1 hash: every s-th element (s = length / 10 + 1),
// multiply first, then XOR; narrow elements are taken as signed bytes.
template <class T>
std::uint32_t sampled_hash(const T* text, std::int32_t length)
{
  std::uint32_t h = 2166136261u;
  const std::int32_t step = length / 10 + 1;
  for (std::int32_t i = 0; i < length; i += step) {
    std::uint32_t v;
    if constexpr (std::is_same_v<T, char>)
      v = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(text[i])));
    else
      v = static_cast<std::uint32_t>(text[i]);
    h = (h * 16777619u) ^ v;
  }
  return h;
}

}  // namespace detail

template <class T>
class basic_string_t {
 public:
  using value_type = T;

  basic_string_t() noexcept = default;
  basic_string_t(const T* text) : basic_string_t(text, -1) {}  // NOLINT: as a C string converts
  basic_string_t(const T* text, std::ptrdiff_t length)
  {
    const std::size_t n = !text ? 0 : length < 0 ? std::char_traits<T>::length(text) : static_cast<std::size_t>(length);
    if (n == 0) return;
    block_ = new_block(n);
    std::memcpy(block_->elements(), text, n * sizeof(T));
    block_->elements()[n] = 0;
  }
  explicit basic_string_t(std::basic_string_view<T> text)
      : basic_string_t(text.data(), static_cast<std::ptrdiff_t>(text.size()))
  {
  }

  basic_string_t(const basic_string_t& other) noexcept : block_(other.block_)
  {
    if (block_) block_->header.references.fetch_add(1, std::memory_order_relaxed);
  }
  basic_string_t(basic_string_t&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  basic_string_t& operator=(basic_string_t other) noexcept
  {
    std::swap(block_, other.block_);
    return *this;
  }
  ~basic_string_t() { release(); }

  // From a pointer and a length (< 0: up to the terminator).
  static basic_string_t make_wide(const char16_t* text, std::ptrdiff_t length) requires std::is_same_v<T, char16_t>
  {
    return basic_string_t(text, length);
  }

  // A block of length elements whose text the caller writes (terminator
  // included); length 0 gives null.
  static basic_string_t allocate(std::size_t length)
  {
    basic_string_t s;
    if (length) s.block_ = new_block(length);
    return s;
  }

  // Writable elements of a string just made by allocate.
  T* data() { return block_ ? block_->elements() : nullptr; }

  // Shortens the length to min(n, allocated) (n < 0: up to the first
  // terminator), writes the terminator, and becomes null at length 0.
  void truncate(std::ptrdiff_t n)
  {
    if (!block_) return;
    const std::int32_t allocated = block_->header.length;
    std::int32_t len = allocated;
    if (n < 0) {
      len = 0;
      while (len < allocated && block_->elements()[len]) ++len;
    } else if (n < allocated) {
      len = static_cast<std::int32_t>(n);
    }
    block_->header.length = len;
    block_->elements()[len] = 0;
    if (len == 0) release();
  }

  void release() noexcept
  {
    if (block_ && block_->header.references.fetch_sub(1, std::memory_order_acq_rel) == 1) ::operator delete(block_);
    block_ = nullptr;
  }

  const T* c_str() const noexcept { return block_ ? block_->elements() : empty_text(); }
  std::size_t length() const noexcept { return block_ ? static_cast<std::size_t>(block_->header.length) : 0; }
  std::size_t size() const noexcept { return length(); }
  bool empty() const noexcept { return !block_ || block_->header.length == 0; }
  std::basic_string_view<T> view() const noexcept { return {c_str(), length()}; }
  std::int32_t use_count() const noexcept { return block_ ? block_->header.references.load() : 0; }
  const void* block() const noexcept { return block_; }

  std::uint32_t hash() const noexcept
  {
    if (!block_) return 2166136261u;
    std::uint32_t h = block_->header.hash.load(std::memory_order_relaxed);
    if (h) return h;
    h = detail::sampled_hash(block_->elements(), block_->header.length);
    if (h == 0) h = 1;
    block_->header.hash.store(h, std::memory_order_relaxed);
    return h;
  }

  friend bool operator==(const basic_string_t& a, const basic_string_t& b) noexcept
  {
    return a.block_ == b.block_ || a.view() == b.view();
  }
  friend auto operator<=>(const basic_string_t& a, const basic_string_t& b) noexcept { return a.view() <=> b.view(); }

 protected:
  static const T* empty_text() noexcept
  {
    static const T zero{};
    return &zero;
  }

  static detail::string_block<T>* new_block(std::size_t length)
  {
    if (length > static_cast<std::size_t>(INT32_MAX)) throw std::bad_alloc();
    void* memory = ::operator new(sizeof(detail::string_block<T>) + (length + 1) * sizeof(T));
    auto* b = static_cast<detail::string_block<T>*>(memory);
    new (&b->header.references) std::atomic<std::int32_t>(1);
    b->header.length = static_cast<std::int32_t>(length);
    new (&b->header.hash) std::atomic<std::uint32_t>(0);
    b->elements()[0] = 0;
    return b;
  }

  detail::string_block<T>* block_ = nullptr;
};

using wstring_t = basic_string_t<char16_t>;
using u8string_t = basic_string_t<char8_t>;
using astring_t = basic_string_t<char>;

// A copy of wide text as a reference-counted string (length < 0: up to the
// terminator).
inline wstring_t counted_wstring_make(const char16_t* text, std::ptrdiff_t length) { return wstring_t(text, length); }
inline astring_t counted_string_make(const char* text, std::ptrdiff_t length) { return astring_t(text, length); }

}  // namespace tobiro

template <class T>
struct std::hash<tobiro::basic_string_t<T>> {
  std::size_t operator()(const tobiro::basic_string_t<T>& s) const noexcept { return s.hash(); }
};
