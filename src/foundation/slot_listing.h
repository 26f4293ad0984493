#pragma once
// The list of every service slot, for the check that the game runs no null
// object where it means to run the real service. One slot_listing stands
// beside each slot's accessor, made at the program's start.
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/service_slot.h"

class slot_listing {
 public:
  template <class Service>
  explicit slot_listing(service_slot<Service>& (*accessor)())
      : service_(typeid(Service)), holds_null_([accessor] { return accessor().holds_null(); })
  {
    enter();
  }
  ~slot_listing();
  slot_listing(const slot_listing&) = delete;
  slot_listing& operator=(const slot_listing&) = delete;

  bool holds_null() const { return holds_null_(); }
  // The service interface's qualified name.
  std::string service_name() const;

 private:
  void enter();

  const std::type_info& service_;
  std::function<bool()> holds_null_;
};

// Every listed slot, in the order the program made them.
const std::vector<const slot_listing*>& listed_slots();
