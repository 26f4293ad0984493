#pragma once
// What the scenario's frame, commands and flags call in the parts built on
// top of them or beside them. Each part is a small interface, one per
// service; until a part is installed, its null implementation
// (script/null_script_services.h) answers as the game does without that
// part, so no caller tests for a missing one. The system menu is reached
// through the shell's service (shell/shell_services.h).
//
// The parts built in this library install themselves with the scene
// (InstallScenarioScene, InstallBacklogAndButtons); the saving side and the
// gallery install theirs with their own start-up; the program's wiring
// (src/app) calls all of these. Add a method only when a caller needs it.
#include "script/script_service_interfaces.h"

// The installed services; each is its null implementation until installed.
class script_services {
 public:
  script_services();
  message_window_service& message_window() const { return *message_window_; }
  backlog_service& backlog() const { return *backlog_; }
  reading_mode_service& reading_modes() const { return *reading_modes_; }
  scene_service& scene() const { return *scene_; }
  save_point_service& save_points() const { return *save_points_; }
  save_data_service& save_data() const { return *save_data_; }
  effect_service& effects() const { return *effects_; }
  gallery_service& gallery() const { return *gallery_; }
  battle_service& battle() const { return *battle_; }

  // Each installs a service and returns the one it replaces.
  message_window_service& install(message_window_service& service);
  backlog_service& install(backlog_service& service);
  reading_mode_service& install(reading_mode_service& service);
  scene_service& install(scene_service& service);
  save_point_service& install(save_point_service& service);
  save_data_service& install(save_data_service& service);
  effect_service& install(effect_service& service);
  gallery_service& install(gallery_service& service);
  battle_service& install(battle_service& service);

  // Every service back to its null implementation.
  void reset();

 private:
  message_window_service* message_window_;
  backlog_service* backlog_;
  reading_mode_service* reading_modes_;
  scene_service* scene_;
  save_point_service* save_points_;
  save_data_service* save_data_;
  effect_service* effects_;
  gallery_service* gallery_;
  battle_service* battle_;
};

script_services& scenario_parts();

// Installs a service for one scope and puts back the one it replaced, so a
// test that fails half-way leaves no fake behind for the next.
template <class Service>
class scoped_script_service {
 public:
  explicit scoped_script_service(Service& service) : previous_(scenario_parts().install(service)) {}
  ~scoped_script_service() { scenario_parts().install(previous_); }
  scoped_script_service(const scoped_script_service&) = delete;
  scoped_script_service& operator=(const scoped_script_service&) = delete;

 private:
  Service& previous_;
};
