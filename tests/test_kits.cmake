# The test kits: fixtures, worlds and recording parts shared by the test
# programs and the benchmarks, each compiled once into a library that its
# users link instead of once in every file that includes its header.
find_package(GTest REQUIRED)
set(kits ${PROJECT_SOURCE_DIR}/tests)

# The fixtures that write tables and documents into a program's data folder.
add_library(data_test_kit STATIC ${kits}/game_data/world_fixture.cpp ${kits}/game_data/tdx_fixture.cpp
                                 ${kits}/game_data/bt_text_fixture.cpp)
target_link_libraries(data_test_kit PUBLIC tlib fld_json GTest::gtest)
target_include_directories(data_test_kit PUBLIC ${kits})
target_compile_definitions(data_test_kit PRIVATE GAME_DATA_SOURCES="${PROJECT_SOURCE_DIR}/data/data")

# The battle world, the battle fixture and its recording parts, and the unit
# world.
add_library(battle_test_kit STATIC ${kits}/battle/kit/battle_world.cpp ${kits}/battle/kit/battle_fixture.cpp
                                   ${kits}/battle/kit/recording_parts.cpp ${kits}/battle/unit/unit_world.cpp)
target_link_libraries(battle_test_kit PUBLIC battle camp data_test_kit GTest::gtest)
# The rules nothing in the game calls, kept with their tests: the weapon
# use facing backwards, the flight from a threat and the seeded cell search.
add_library(uncalled_rules_kit STATIC ${kits}/battle/uncalled/flee_from.cpp ${kits}/battle/uncalled/weapon_turned_use.cpp
                                      ${kits}/battle/uncalled/seeded_cells.cpp)
target_link_libraries(uncalled_rules_kit PUBLIC battle)
target_include_directories(uncalled_rules_kit PUBLIC ${kits})
# The headless battle stage and the HUD's makers over it.
add_library(stage_test_kit STATIC ${kits}/battle/kit/stage_kit.cpp ${kits}/battle/kit/hud_kit.cpp)
target_link_libraries(stage_test_kit PUBLIC battle data_test_kit GTest::gtest)

# The offscreen device, the sound fixtures and the device state recorder.
add_library(backends_test_kit STATIC ${kits}/backends/d3d_fixture.cpp ${kits}/backends/sound_fixtures.cpp
                                     ${kits}/backends/device_state_recorder.cpp)
target_link_libraries(backends_test_kit PUBLIC backends GTest::gtest PRIVATE stb)
target_include_directories(backends_test_kit PUBLIC ${kits})
# The menu fixture with its frame pictures.
add_library(menu_test_kit STATIC ${kits}/menu_toolkit/menu_fixture.cpp)
target_link_libraries(menu_test_kit PUBLIC menu_toolkit backends_test_kit PRIVATE stb)
# The widget fixture.
add_library(widget_test_kit STATIC ${kits}/runtime/widget_fixture.cpp)
target_link_libraries(widget_test_kit PUBLIC runtime menu_test_kit PRIVATE fld_json stb)
target_compile_definitions(widget_test_kit PRIVATE GAME_DATA_SOURCES="${PROJECT_SOURCE_DIR}/data/data")
# The camp's core fixture over the drawing fixtures.
add_library(camp_test_kit STATIC ${kits}/camp/core_fixture.cpp)
target_link_libraries(camp_test_kit PUBLIC camp widget_test_kit data_test_kit)

# The kits are test code too (cmake/game_library.cmake, game_test_code).
foreach(kit data_test_kit battle_test_kit uncalled_rules_kit stage_test_kit backends_test_kit menu_test_kit widget_test_kit camp_test_kit)
  game_test_code(${kit})
endforeach()
