// The memory of one parsed tree: its containers, and the keys that are not
// views of the document bytes, are carved out of blocks of a fixed size and
// released all at once with the tree; the arena also keeps the document's
// string table for the tree. Released blocks are kept for the next tree on
// the same thread, up to spare_limit bytes, so that parsing one document
// after another does not fault in fresh memory for each.
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "tlib/tdx_format.h"

class tdx_arena_t final : public std::pmr::memory_resource {
 public:
  static constexpr std::size_t block_bytes = 256 * 1024;
  static constexpr std::size_t spare_limit = 64u << 20;

  tdx_arena_t() = default;
  ~tdx_arena_t() override;
  tdx_arena_t(const tdx_arena_t&) = delete;
  tdx_arena_t& operator=(const tdx_arena_t&) = delete;

  // A copy of the text that lives as long as the arena.
  std::string_view copy_text(std::string_view text);
  void keep(tdx_string_table_ptr table) { table_ = std::move(table); }

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::vector<bool> block_sized_;  // false for a block of one large request
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
  tdx_string_table_ptr table_;
};
