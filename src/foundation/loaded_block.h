// A block of loaded bytes (a whole file or unpacked data) followed by four
// zero bytes, so that text can be read as a terminated string of any element
// width up to four bytes. Owns its memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

class loaded_block {
 public:
  loaded_block() = default;

  // size data bytes plus the four zero bytes; an empty block when memory
  // is short.
  static loaded_block allocate(std::size_t size)
  {
    loaded_block b;
    if (size > SIZE_MAX - 4) return b;
    b.memory_.reset(static_cast<std::uint8_t*>(std::malloc(size + 4)));
    if (!b.memory_) return b;
    std::memset(b.memory_.get() + size, 0, 4);
    b.size_ = size;
    return b;
  }

  std::uint8_t* data() { return memory_.get(); }
  const std::uint8_t* data() const { return memory_.get(); }
  std::size_t size() const { return size_; }
  explicit operator bool() const { return memory_ != nullptr; }

  // Keeps the first n bytes (n <= size) and moves the zero tail behind them.
  void shrink(std::size_t n)
  {
    if (!memory_ || n > size_) return;
    size_ = n;
    std::memset(memory_.get() + n, 0, 4);
  }

  template <class T>
  const T* as() const
  {
    return reinterpret_cast<const T*>(memory_.get());
  }

 private:
  struct free_deleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<std::uint8_t, free_deleter> memory_;
  std::size_t size_ = 0;
};
