// Static tables of fixed-size records read from FLD files. A table reads its
// file the first time any code touches it, prepares the records in place
// (load operation, then a stable sort by key) and answers lookups by binary
// search. Unloading frees the records; the next use reads the file again.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <type_traits>
#include <utility>

namespace tobiro {

namespace fld_detail {
// Stands for "no ordering" (keep file order) and for "no load operation".
struct no_operate {};

// The bytes of one table file and the range of whole records inside them.
struct loaded_file_t {
  std::unique_ptr<void, void (*)(void*)> owner{nullptr, nullptr};
  std::byte* begin = nullptr;
  std::byte* end = nullptr;
};
}  // namespace fld_detail

template <class Record, class Order = fld_detail::no_operate, class Operation = fld_detail::no_operate>
class fld_t;

// The part shared by every table: its name, lock, load state and records.
template <>
class fld_t<void, fld_detail::no_operate, fld_detail::no_operate> {
 public:
  fld_t(const char16_t* name, std::size_t record_size, std::size_t record_align) noexcept
      : name_(name), record_size_(record_size), record_align_(record_align) {}
  fld_t(const fld_t&) = delete;
  fld_t& operator=(const fld_t&) = delete;
  virtual ~fld_t() = default;

  virtual void load() = 0;
  virtual void release() = 0;

  // Makes the table current. The flag is cleared before the load runs, so a
  // nested use from inside the load sees what is installed and never loads
  // a second time.
  void ensure_loaded() {
    if (needs_load_.load(std::memory_order_acquire) == 0) return;
    std::lock_guard lock(mutex_);
    if (needs_load_.load(std::memory_order_relaxed) == 0) return;
    needs_load_.store(0, std::memory_order_release);
    load();
  }

  const char16_t* name() const { return name_; }
  bool needs_load() const { return needs_load_.load(std::memory_order_acquire) != 0; }

  friend void fld_unload(fld_t& table);

 protected:
  // Reads the table's file; the range is empty when the file is missing,
  // empty or rejected.
  fld_detail::loaded_file_t read_file() const;
  void install(fld_detail::loaded_file_t&& file) {
    buffer_ = std::move(file.owner);
    begin_ = file.begin;
    end_ = file.end;
  }
  void release_records() {
    buffer_.reset();
    begin_ = nullptr;
    end_ = nullptr;
  }

  const char16_t* name_;
  std::size_t record_size_;
  std::size_t record_align_;
  std::recursive_mutex mutex_;
  std::uint8_t has_header_ = 1;
  std::atomic<std::uint8_t> needs_load_{1};
  std::unique_ptr<void, void (*)(void*)> buffer_{nullptr, nullptr};
  std::byte* begin_ = nullptr;
  std::byte* end_ = nullptr;
};

using fld_base_t = fld_t<void, fld_detail::no_operate, fld_detail::no_operate>;

// Marks the table for reloading and frees its records; a table that was
// never loaded is left as it is.
void fld_unload(fld_base_t& table);

template <class Record, class Order, class Operation>
class fld_t final : public fld_base_t {
  static_assert(std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record>);

 public:
  using record_type = Record;

  explicit fld_t(const char16_t* name) noexcept : fld_base_t(name, sizeof(Record), alignof(Record)) {}
  ~fld_t() override = default;

  void load() override {
    fld_detail::loaded_file_t file = read_file();
    if (file.begin == file.end) {
      release();
      return;
    }
    Record* first = reinterpret_cast<Record*>(file.begin);
    Record* last = reinterpret_cast<Record*>(file.end);
    if constexpr (!std::is_same_v<Operation, fld_detail::no_operate>) Operation{}(first, last);
    if constexpr (!std::is_same_v<Order, fld_detail::no_operate>) std::stable_sort(first, last, Order{});
    install(std::move(file));
  }

  void release() override { release_records(); }

  std::span<Record> records() {
    ensure_loaded();
    return {reinterpret_cast<Record*>(begin_), reinterpret_cast<Record*>(end_)};
  }
  std::size_t count() { return records().size(); }
};

}  // namespace tobiro
