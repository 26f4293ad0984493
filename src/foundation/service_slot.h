#pragma once
// Where a lower layer reaches a service that a higher one provides: a slot
// holding the installed implementation of a small interface. Until one is
// installed the slot holds the service's null object, which answers as the
// game does without that service, so no caller tests for a missing one.
//
// The game's services are installed in src/app (game_wiring.cpp) only; a
// running battle installs its own while it runs. Tests install their
// doubles through scoped_install, which puts the previous one back.
#include <type_traits>

template <class Service>
class service_slot {
 public:
  template <class Null>
  explicit service_slot(Null& null_service) : current_(&null_service), holds_null_(&is_null<Null>)
  {
  }
  service_slot(const service_slot&) = delete;
  service_slot& operator=(const service_slot&) = delete;

  Service& operator*() const { return *current_; }
  Service* operator->() const { return current_; }

  // Installs `service` and returns the one it replaces.
  Service& install(Service& service)
  {
    Service& previous = *current_;
    current_ = &service;
    return previous;
  }

  // Whether the slot holds an object of its null object's class, or of a
  // class made from that one: then the service is absent, whatever object
  // answers for it.
  bool holds_null() const { return holds_null_(*current_); }

 private:
  template <class Null>
  static bool is_null(const Service& service)
  {
    static_assert(std::is_abstract_v<Service>, "a service is an interface of pure virtual operations");
    static_assert(!std::is_same_v<Null, Service>, "a service's null object is a class of its own");
    return dynamic_cast<const Null*>(&service) != nullptr;
  }

  Service* current_;
  bool (*holds_null_)(const Service&);
};

// Installs a service for one scope and puts back the one it replaced.
template <class Service>
class scoped_install {
 public:
  scoped_install(service_slot<Service>& slot, Service& service) : slot_(slot), previous_(slot.install(service)) {}
  ~scoped_install() { slot_.install(previous_); }
  scoped_install(const scoped_install&) = delete;
  scoped_install& operator=(const scoped_install&) = delete;

 private:
  service_slot<Service>& slot_;
  Service& previous_;
};
