// Static tables of fixed-size records read from FLD files. A table reads its
// file the first time any code touches it, prepares the records in place
// (load operation, then a stable sort by key) and answers lookups by binary
// search. Unloading frees the records; the next use reads the file again.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <type_traits>
#include <utility>

#include "foundation/loaded_block.h"
#include "tlib/fld_file.h"

namespace tobiro {

namespace fld_detail {
// Stands for "no ordering" (keep file order) and for "no load operation".
struct no_operate {};
}  // namespace fld_detail

template <class Record, class Order = fld_detail::no_operate, class Operation = fld_detail::no_operate>
class fld_t;

// The part shared by every table: its name, lock, load state and records.
template <>
class fld_t<void, fld_detail::no_operate, fld_detail::no_operate> {
 public:
  explicit fld_t(const char16_t* table_name) noexcept : name(table_name) {}
  fld_t(const fld_t&) = delete;
  fld_t& operator=(const fld_t&) = delete;
  virtual ~fld_t() = default;

  virtual void load() = 0;
  virtual void release() = 0;

  // Makes the table current. The flag is cleared before the load runs, so a
  // nested use from inside the load sees what is installed and never loads
  // a second time.
  void ensure_loaded()
  {
    if (needs_load.load(std::memory_order_acquire) != 0) load_once();
  }

  const char16_t* const name;
  std::recursive_mutex mutex;
  const std::uint8_t has_header = 1;
  std::atomic<std::uint8_t> needs_load{1};

 protected:
  loaded_block buffer;
  std::uint8_t* begin = nullptr;
  std::uint8_t* end = nullptr;

 private:
  // The locked part of ensure_loaded, out of line: every lookup inlines
  // ensure_loaded, and only the first one of a load takes this path.
  void load_once();
};

using fld_base_t = fld_t<void, fld_detail::no_operate, fld_detail::no_operate>;

template <class Record, class Order, class Operation>
class fld_t final : public fld_base_t {
  static_assert(std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record>);

 public:
  using record_type = Record;

  explicit fld_t(const char16_t* table_name) noexcept : fld_base_t(table_name) {}
  ~fld_t() override = default;

  void load() override
  {
    fld_read_result_t file = read_fld_file(name, has_header != 0, sizeof(Record));
    // Records start 8 or 16 bytes into a block from the allocator, so they
    // are aligned; a block that is not is treated as an empty table.
    if (file.begin == file.end || reinterpret_cast<std::uintptr_t>(file.begin) % alignof(Record) != 0) {
      release();
      return;
    }
    std::uint8_t* first_byte = file.bytes.data() + (file.begin - file.bytes.data());
    Record* first = reinterpret_cast<Record*>(first_byte);
    Record* last = first + static_cast<std::size_t>(file.end - file.begin) / sizeof(Record);
    if constexpr (!std::is_same_v<Operation, fld_detail::no_operate>) Operation{}(first, last);
    if constexpr (!std::is_same_v<Order, fld_detail::no_operate>) std::stable_sort(first, last, Order{});
    buffer = std::move(file.bytes);
    begin = reinterpret_cast<std::uint8_t*>(first);
    end = reinterpret_cast<std::uint8_t*>(last);
  }

  void release() override
  {
    buffer = loaded_block();
    begin = nullptr;
    end = nullptr;
  }

  std::span<Record> records()
  {
    ensure_loaded();
    return {reinterpret_cast<Record*>(begin), reinterpret_cast<Record*>(end)};
  }
  std::size_t count() { return records().size(); }
};

}  // namespace tobiro
