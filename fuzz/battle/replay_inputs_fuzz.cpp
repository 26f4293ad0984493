// The replay tool's input files, from one input: the floor drawing, the unit
// list and the command file, separated by lines of "%%". Each is read as the
// tool reads it, and the battle is set up on the drawn floor with the listed
// units and objects over the demo's tables.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "battle/system/battle_lifecycle.h"
#include "demo_world.h"
#include "game_data/store/game_data_blob.h"
#include "replay_board.h"
#include "replay_commands.h"

namespace {

std::vector<std::string> parts_of(const std::string& text)
{
  std::vector<std::string> parts(1);
  std::size_t start = 0;
  for (std::size_t at; parts.size() < 3 && (at = text.find("\n%%\n", start)) != std::string::npos; start = at + 4) {
    parts.back() = text.substr(start, at - start);
    parts.emplace_back();
  }
  parts.back() = text.substr(start);
  parts.resize(3);
  return parts;
}

std::string file_of(const char* what, const std::string& text)
{
  const std::string path = "/tmp/fuzz_replay_" + std::to_string(::getpid()) + "_" + what;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  using namespace tobiro;
  install_demo_battle_world();
  const std::vector<std::string> parts = parts_of(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  if (const auto commands = parse_commands(parts[2], error))
    for (const replay_command_t& command : *commands) (void)command_line(command);
  const std::optional<board_t> board = read_board(file_of("floor", parts[0]), file_of("units", parts[1]));
  if (board && battle::battle_initialize(false, false)) {
    if (battle::system_t* system = battle::running_system(); system && build_floor_with_rooms(*system, board->rows)) {
      if (place_units(*system, board->units)) lay_objects(*system, board->objects);
    }
    battle::battle_release();
  }
  data::reset_all();
  return 0;
}
