#pragma once
// The list of every service slot, for the check that the game runs no null
// object where it means to run the real service. One slot_listing stands
// beside each slot's accessor: made at the program's start, it asks the
// accessor once and keeps the null object the slot then holds, so that the
// slot can later say whether it still holds it.
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/service_slot.h"

class slot_listing {
 public:
  template <class Service>
  explicit slot_listing(service_slot<Service>& (*accessor)())
      : service_(typeid(Service)), null_(&*accessor()), current_([accessor] { return (const void*)&*accessor(); })
  {
    enter();
  }
  ~slot_listing();
  slot_listing(const slot_listing&) = delete;
  slot_listing& operator=(const slot_listing&) = delete;

  bool holds_null() const { return current_() == null_; }
  // The service interface's qualified name.
  std::string service_name() const;

 private:
  void enter();

  const std::type_info& service_;
  const void* null_;
  std::function<const void*()> current_;
};

// Every listed slot, in the order the program made them.
const std::vector<const slot_listing*>& listed_slots();
