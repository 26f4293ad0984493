#include "script/script_services.h"

#include "script/null_script_services.h"

#include <utility>

namespace {

null_message_window_service null_message_window;
null_backlog_service null_backlog;
null_reading_mode_service null_reading_modes;
null_scene_service null_scene;
null_save_point_service null_save_points;
null_save_data_service null_save_data;
null_effect_service null_effects;
null_gallery_service null_gallery;
null_battle_service null_battle;

}  // namespace

script_services::script_services() { reset(); }

void script_services::reset()
{
  message_window_ = &null_message_window;
  backlog_ = &null_backlog;
  reading_modes_ = &null_reading_modes;
  scene_ = &null_scene;
  save_points_ = &null_save_points;
  save_data_ = &null_save_data;
  effects_ = &null_effects;
  gallery_ = &null_gallery;
  battle_ = &null_battle;
}

message_window_service& script_services::install(message_window_service& service)
{
  return *std::exchange(message_window_, &service);
}
backlog_service& script_services::install(backlog_service& service) { return *std::exchange(backlog_, &service); }
reading_mode_service& script_services::install(reading_mode_service& service)
{
  return *std::exchange(reading_modes_, &service);
}
scene_service& script_services::install(scene_service& service) { return *std::exchange(scene_, &service); }
save_point_service& script_services::install(save_point_service& service)
{
  return *std::exchange(save_points_, &service);
}
save_data_service& script_services::install(save_data_service& service) { return *std::exchange(save_data_, &service); }
effect_service& script_services::install(effect_service& service) { return *std::exchange(effects_, &service); }
gallery_service& script_services::install(gallery_service& service) { return *std::exchange(gallery_, &service); }
battle_service& script_services::install(battle_service& service) { return *std::exchange(battle_, &service); }

script_services& scenario_parts()
{
  static script_services instance;
  return instance;
}
