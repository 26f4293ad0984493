# The test sources that GAME_UNITY_BUILD compiles alone, from the checkout's
# root: each holds a file-local name (a helper, a fixture, a constant) that
# clashes with one of a neighbour in its batch, or a helper overloading a
# neighbour's, whose calls a batch could quietly send to the neighbour's.
set(GAME_UNITY_ALONE_TESTS
  tests/app/playthrough/battleplay_stops_test.cpp
  tests/app/playthrough/camp_lists_test.cpp
  tests/app/playthrough/capture_stops_test.cpp
  tests/app/playthrough/cockpit_stops_test.cpp
  tests/app/playthrough/harden_stops_test.cpp
  tests/app/playthrough/loose_stops_test.cpp
  tests/app/playthrough/player_stops_test.cpp
  tests/app/playthrough/playthrough_test.cpp
  tests/app/playthrough/rewards_stops_test.cpp
  tests/app/playthrough/scenario_stops_test.cpp
  tests/backends/shadow_map_test.cpp
  tests/battle/act/action_presentation_test.cpp
  tests/battle/act/participants_test.cpp
  tests/battle/engine/facing_search_test.cpp
  tests/battle/engine/kind_verdicts_test.cpp
  tests/battle/engine/skill_choice_test.cpp
  tests/battle/engine/step_primitives_test.cpp
  tests/battle/engine/steps_test.cpp
  tests/battle/engine/use_resolution_test.cpp
  tests/battle/hud/satellite_test.cpp
  tests/battle/turn/turn_callbacks_orders_test.cpp
  tests/battle/turn/turn_end_hp_test.cpp
  tests/dungeon/room_tables_test.cpp
  tests/effects/blade_strikes_test.cpp
  tests/effects/catalogue_hits_test.cpp
  tests/effects/catalogue_protocol_test.cpp
  tests/effects/catalogue_reach_test.cpp
  tests/effects/fire_spiral_test.cpp
  tests/effects/fire_storm_test.cpp
  tests/effects/leftover_stone_rain_test.cpp
  tests/menu_toolkit/list_menu_draw_test.cpp
  tests/menu_toolkit/list_menu_test.cpp
  tests/menu_toolkit/menu_demo_test.cpp
  tests/menu_toolkit/popup_menu_test.cpp
  tests/platform/d3dx9_load_surface_test.cpp
  tests/platform/present_damage_test.cpp
  tests/runtime/widget_demo_test.cpp
  tests/runtime/widget_menu_test.cpp
  tests/script/message/message_buttons_test.cpp
  tests/shell/launcher_startup_test.cpp
  tests/system_menus/system_menu_page/system_menu_fixture.cpp
  tests/tools/effectview_test.cpp
)
