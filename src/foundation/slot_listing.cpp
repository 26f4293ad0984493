/*
 * Keeps one process-wide list that slot_listing objects join on construction and leave on
 * destruction, and turns a service's type into readable text.
 */
#include "foundation/slot_listing.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

std::vector<const slot_listing*>& registry()
{
  // Built inside the first listing's constructor, so static listings can register in any order and
  // the list outlives them.
  static std::vector<const slot_listing*> slots;
  return slots;
}

}  // namespace

void slot_listing::enter() { registry().push_back(this); }

slot_listing::~slot_listing()
{
  std::vector<const slot_listing*>& slots = registry();
  slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
}

std::string slot_listing::service_name() const
{
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(service_.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? name.get() : service_.name();
}

const std::vector<const slot_listing*>& listed_slots() { return registry(); }
