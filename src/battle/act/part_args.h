// The arguments of one btMotion part entry, read in order; a missing or
// unreadable argument takes the caller's default.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class tdx_value_t;

namespace tobiro::battle::act {

class part_args_t {
 public:
  part_args_t(std::span<const tdx_value_t> args, std::uint32_t flags_) : args_(args), flags(flags_) {}

  float next_float(float fallback);
  double next_double(double fallback);
  std::int32_t next_int(std::int32_t fallback);
  std::uint32_t next_uint(std::uint32_t fallback);
  bool next_bool(bool fallback);
  // Any text kind; empty otherwise.
  std::u16string next_text();

 private:
  const tdx_value_t* next();
  std::span<const tdx_value_t> args_;
  std::size_t index_ = 0;

 public:
  // The entry's flag bits (kind word and 0x0FFF0000), which some parts read.
  const std::uint32_t flags;
};

}  // namespace tobiro::battle::act
