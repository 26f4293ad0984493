/*
 * Implements a tagged union that owns its heap payloads through raw pointers. The tag decides what
 * destroy frees and copy_from duplicates, so tag and pointer must change together.
 */
#include "menu_toolkit/any_value.h"

#include <utility>

namespace any {

CAny::CAny(const CAny& other) { copy_from(other); }

// Copying the 64-bit member carries over whichever pointer the union holds; emptying the source
// leaves one owner.
CAny::CAny(CAny&& other) noexcept : kind_(other.kind_), bits_(other.bits_)
{
  other.kind_ = Empty;
  other.bits_ = 0;
}

CAny& CAny::operator=(const CAny& other)
{
  if (this != &other) {
    // The copy is finished before the old value is freed, so a failed allocation leaves this value
    // intact.
    CAny copy(other);
    *this = std::move(copy);
  }
  return *this;
}

CAny& CAny::operator=(CAny&& other) noexcept
{
  if (this != &other) {
    destroy();
    kind_ = other.kind_;
    bits_ = other.bits_;
    other.kind_ = Empty;
    other.bits_ = 0;
  }
  return *this;
}

CAny::~CAny() { destroy(); }

void CAny::destroy()
{
  switch (kind_) {
    case String:
      delete string_;
      break;
    case Array:
      delete array_;
      break;
    case Map:
      delete map_;
      break;
    case Object:
      delete body_;
      break;
    default:
      break;
  }
  kind_ = Empty;
  bits_ = 0;
}

// Overwrites the union without freeing it, so it may run only on an empty value.
void CAny::copy_from(const CAny& other)
{
  switch (other.kind_) {
    case String:
      string_ = new string_t(*other.string_);
      break;
    case Array:
      array_ = new array_t(*other.array_);
      break;
    case Map:
      map_ = new map_t(*other.map_);
      break;
    case Object:
      body_ = other.body_->clone();
      break;
    default:
      bits_ = other.bits_;
      break;
  }
  kind_ = other.kind_;
}

CAny CAny::FromInt(std::int32_t value)
{
  CAny a;
  a.kind_ = Integer2;
  // Going through unsigned leaves the upper half zero: -1 is stored as 0xFFFFFFFF and AsInt reads
  // back -1.
  a.bits_ = static_cast<std::uint32_t>(value);
  return a;
}

CAny CAny::FromString(string_t value)
{
  CAny a;
  a.string_ = new string_t(std::move(value));
  // Tagged after the allocation, so if new throws, the destructor sees an empty value.
  a.kind_ = String;
  return a;
}

CAny CAny::FromArray(array_t value)
{
  CAny a;
  a.array_ = new array_t(std::move(value));
  a.kind_ = Array;
  return a;
}

CAny CAny::FromMap(map_t value)
{
  CAny a;
  a.map_ = new map_t(std::move(value));
  a.kind_ = Map;
  return a;
}

}  // namespace any
