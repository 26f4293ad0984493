#include "script/lua_chunk_check.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The header this build of Lua writes and accepts: signature, version 5.1,
// official format, little-endian, int 4, size_t 8, instruction 4, number 8
// (floating point). A chunk with another header is refused by the loader
// itself before it reads any count.
constexpr unsigned char kHeader[12] = {0x1B, 'L', 'u', 'a', 0x51, 0, 1, 4, 8, 4, 8, 0};
// The loader's own limit on nested functions.
constexpr size_t kMaxDepth = 200;

enum constant_type : uint8_t { kNil = 0, kBoolean = 1, kNumber = 3, kString = 4 };

class reader {
 public:
  reader(const char* bytes, size_t size) : p_(reinterpret_cast<const unsigned char*>(bytes)), left_(size) {}

  bool skip(uint64_t n)
  {
    if (n > left_) return false;
    p_ += n;
    left_ -= size_t(n);
    return true;
  }
  bool byte(uint8_t& out)
  {
    if (left_ < 1) return false;
    out = *p_;
    return skip(1);
  }
  // A count of elements of at least `element` bytes each, which must fit in
  // what is left.
  bool count(uint64_t element, uint32_t& out)
  {
    if (left_ < 4) return false;
    int32_t n;
    std::memcpy(&n, p_, 4);
    skip(4);
    if (n < 0 || uint64_t(n) * element > left_) return false;
    out = uint32_t(n);
    return true;
  }
  bool string()
  {
    if (left_ < 8) return false;
    uint64_t n;
    std::memcpy(&n, p_, 8);
    skip(8);
    return skip(n);
  }

 private:
  const unsigned char* p_;
  size_t left_;
};

// Source, lines, the four small fields, code and constants; `protos` is the
// count of nested functions that follow.
const char* function_head(reader& r, uint32_t& protos)
{
  uint32_t n = 0;
  if (!r.string() || !r.skip(4 + 4 + 4)) return "a function's header runs past the end";
  if (!r.count(4, n) || !r.skip(uint64_t(n) * 4)) return "the count of instructions is more than the chunk holds";
  if (!r.count(1, n)) return "the count of constants is more than the chunk holds";
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t type = 0;
    if (!r.byte(type)) return "a constant runs past the end";
    const bool ok = type == kNil || (type == kBoolean && r.skip(1)) || (type == kNumber && r.skip(8)) ||
                    (type == kString && r.string());
    if (!ok) return "a constant is damaged or runs past the end";
  }
  // A nested function takes at least its source's length, header and six counts.
  if (!r.count(8 + 12 + 6 * 4, protos)) return "the count of nested functions is more than the chunk holds";
  return nullptr;
}

const char* function_debug(reader& r)
{
  uint32_t n = 0;
  if (!r.count(4, n) || !r.skip(uint64_t(n) * 4)) return "the count of line numbers is more than the chunk holds";
  if (!r.count(8 + 4 + 4, n)) return "the count of local names is more than the chunk holds";
  for (uint32_t i = 0; i < n; ++i)
    if (!r.string() || !r.skip(8)) return "a local name runs past the end";
  if (!r.count(8, n)) return "the count of upvalue names is more than the chunk holds";
  for (uint32_t i = 0; i < n; ++i)
    if (!r.string()) return "an upvalue name runs past the end";
  return nullptr;
}

}  // namespace

const char* precompiled_chunk_fault(const char* bytes, size_t size)
{
  if (size == 0 || bytes[0] != 0x1B) return nullptr;
  if (size < sizeof kHeader || std::memcmp(bytes, kHeader, sizeof kHeader) != 0) return nullptr;
  reader r(bytes + sizeof kHeader, size - sizeof kHeader);
  // Functions nest: each open one waits for its remaining nested functions,
  // then its debug section.
  std::vector<uint32_t> open;
  uint32_t protos = 0;
  if (const char* fault = function_head(r, protos)) return fault;
  open.push_back(protos);
  while (!open.empty()) {
    if (open.back() == 0) {
      if (const char* fault = function_debug(r)) return fault;
      open.pop_back();
      continue;
    }
    --open.back();
    if (open.size() >= kMaxDepth) return "functions nest deeper than the loader allows";
    if (const char* fault = function_head(r, protos)) return fault;
    open.push_back(protos);
  }
  return nullptr;
}
