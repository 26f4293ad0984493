#pragma once
// What the shell's start-up, window and frame call in the layers above it.
// The shell sits below the back ends, the scenario and the modes, so it
// reaches them through these small interfaces, one per service. Until the
// program installs a service, its null implementation (shell/null_services.h)
// answers: it behaves as the game does when that service is absent, so no
// caller tests for a missing service.
//
// To add a service: declare its interface in shell/service_interfaces.h,
// give it a null implementation in shell/null_services.{h,cpp} and a slot
// in shell_services, and install the real one in src/app/game_wiring.cpp
// (the only place that wires services). Add a method only when a caller needs it.
#include "shell/service_interfaces.h"

// The installed services; each is its null implementation until installed.
class shell_services {
 public:
  shell_services();
  device_service& device() const { return *device_; }
  input_service& input() const { return *input_; }
  sound_service& sound() const { return *sound_; }
  text_service& text() const { return *text_; }
  scenario_service& scenario() const { return *scenario_; }
  frame_service& frame() const { return *frame_; }
  desktop_service& desktop() const { return *desktop_; }
  window_command_service& window_commands() const { return *window_commands_; }
  system_menu_service& system_menu() const { return *system_menu_; }

  // Each installs a service and returns the one it replaces.
  device_service& install(device_service& service);
  input_service& install(input_service& service);
  sound_service& install(sound_service& service);
  text_service& install(text_service& service);
  scenario_service& install(scenario_service& service);
  frame_service& install(frame_service& service);
  desktop_service& install(desktop_service& service);
  window_command_service& install(window_command_service& service);
  system_menu_service& install(system_menu_service& service);

 private:
  device_service* device_;
  input_service* input_;
  sound_service* sound_;
  text_service* text_;
  scenario_service* scenario_;
  frame_service* frame_;
  desktop_service* desktop_;
  window_command_service* window_commands_;
  system_menu_service* system_menu_;
};

shell_services& services();

// Installs a service for one scope and puts back the one it replaced, so a
// test that fails half-way leaves no fake behind for the next.
template <class Service>
class scoped_service {
 public:
  explicit scoped_service(Service& service) : previous_(services().install(service)) {}
  ~scoped_service() { services().install(previous_); }
  scoped_service(const scoped_service&) = delete;
  scoped_service& operator=(const scoped_service&) = delete;

 private:
  Service& previous_;
};
