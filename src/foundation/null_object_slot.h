#pragma once
// The slot behind a service's accessor, first holding a `Null` made on
// first use. Each service has exactly one accessor, so each instantiation
// stands for one slot.
#include "foundation/service_slot.h"

template <class Service, class Null>
service_slot<Service>& null_object_slot()
{
  static Null none;
  static service_slot<Service> slot(none);
  return slot;
}
