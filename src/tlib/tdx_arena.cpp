#include "tlib/tdx_arena.h"

#include <cstdint>
#include <cstring>

namespace {

using block_t = std::unique_ptr<std::byte[]>;

// A tree that outlives its thread's pool (held by a static or a later
// thread-local object) frees its blocks instead of handing them back.
thread_local bool spare_pool_gone = false;

struct spare_pool_t {
  std::vector<block_t> blocks;
  ~spare_pool_t() { spare_pool_gone = true; }
};

// Null once the thread's pool is destroyed.
std::vector<block_t>* spare_blocks()
{
  if (spare_pool_gone) return nullptr;
  thread_local spare_pool_t pool;
  return &pool.blocks;
}

block_t take_block()
{
  std::vector<block_t>* spare = spare_blocks();
  if (!spare || spare->empty()) return std::make_unique_for_overwrite<std::byte[]>(tdx_arena_t::block_bytes);
  block_t b = std::move(spare->back());
  spare->pop_back();
  return b;
}

}  // namespace

tdx_arena_t::~tdx_arena_t()
{
  std::vector<block_t>* spare = spare_blocks();
  if (!spare) return;
  for (std::size_t i = 0; i < blocks_.size() && spare->size() * block_bytes < spare_limit; ++i)
    if (block_sized_[i]) spare->push_back(std::move(blocks_[i]));
}

void* tdx_arena_t::do_allocate(std::size_t bytes, std::size_t alignment)
{
  const auto padding = [&] { return (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment; };
  if (next_ == nullptr || padding() + bytes > left_) {
    // A request larger than a block gets a block of its own.
    if (bytes + alignment > block_bytes) {
      blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes + alignment));
      block_sized_.push_back(false);
      std::byte* own = blocks_.back().get();
      return own + (alignment - reinterpret_cast<std::uintptr_t>(own) % alignment) % alignment;
    }
    blocks_.push_back(take_block());
    block_sized_.push_back(true);
    next_ = blocks_.back().get();
    left_ = block_bytes;
  }
  const std::size_t skip = padding();
  std::byte* at = next_ + skip;
  next_ = at + bytes;
  left_ -= skip + bytes;
  return at;
}

std::string_view tdx_arena_t::copy_text(std::string_view text)
{
  if (text.empty()) return {};
  auto* at = static_cast<char*>(allocate(text.size(), 1));
  std::memcpy(at, text.data(), text.size());
  return {at, text.size()};
}
