// battle_replay [--seed N] [--turns N] [--no-present] [--load SAVE] [--save OUT]
//               [--record OUT] [--dump] [--null-verdicts] FLOOR.txt UNITS.json COMMANDS.txt
//
// Runs a battle headless for N turns (10 by default) on the floor drawn in
// FLOOR.txt with the units of UNITS.json (the rules bench's board files),
// the player taking the commands of COMMANDS.txt in turn and from the first
// again when they run out (an empty file makes every turn a wait). Prints
// "turn T" and then each order of the turn's list, one line per order.
// --seed seeds the battle's streams (1 by default); --no-present builds no
// stage and plays no order; --load continues from a save this tool wrote
// (its battle on the same floor) in place of placing the units; --save
// writes the game data with the battle into OUT after the last turn;
// --record writes the command of each turn played into OUT, one a line, as
// a command file that plays the same turns again; --dump writes the
// battle's state line and complete state dump to the log (standard error)
// after the last turn; --null-verdicts leaves the AI without the game's
// verdicts on its skills' effects (none is judged), to show where they
// decide. The run stops early, with a line
// on the log, once the battle is decided (the player fell, say). The
// tables come from the archive beside the game. Exit status 1 when a file
// cannot be read or the battle not set up, 2 for bad arguments.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/controller/console/state_dump.h"
#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/battle_rule_hooks.h"
#include "battle/logic/engine/action_kind_verdicts.h"
#include "battle/logic/memory_backup.h"
#include "battle/logic/presentation_orders.h"
#include "battle/logic/range_table.h"
#include "battle/stage/stage_effects.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_system.h"
#include "battle/system/unit_seam.h"
#include "battle/turn/callbacks/order_sinks.h"
#include "battle/turn/conditions/action_conditions.h"
#include "battle/turn/procedure/rules_turn_end_services.h"
#include "battle/turn/end/turn_end_services.h"
#include "battle/turn/helpers/player_skill_engine.h"
#include "battle/turn/procedure/engine_player_skill.h"
#include "battle/turn/procedure/engine_turn_skill_uses.h"
#include "battle/turn/procedure/npc_turn.h"
#include "battle/turn/procedure/rules_unit_turns.h"
#include "battle/turn/procedure/run_turn.h"
#include "battle/turn/procedure/turn_opening.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "battle/turn/ai/unit_turns.h"
#include "battle/turn/views/visibility_decisions.h"
#include "battle/unit/memory_backup_seam.h"
#include "battle/unit/unit_base.h"
#include "battle/unit/unit_save.h"
#include "battle/unit/visibility_rule.h"
#include "effects/effect_spawner.h"
#include "foundation/archives.h"
#include "foundation/file_layer.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "game_data/game_mode.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "order_lines.h"
#include "platform/module.h"
#include "platform/product_identity.h"
#include "presenter.h"
#include "replay_board.h"
#include "replay_commands.h"
#include "tlib/data_path.h"
#include "tlib/tdx_value.h"

namespace {

using namespace tobiro;

int usage()
{
  std::fputs(
      "usage: battle_replay [--seed N] [--turns N] [--no-present] [--load SAVE] [--save OUT]\n"
      "                     [--record OUT] [--dump] [--null-verdicts] FLOOR.txt UNITS.json COMMANDS.txt\n"
      "COMMANDS.txt holds one command a line (blank lines and '#' lines are skipped):\n"
      "  move DIR        one step toward DIR (0 north, clockwise to 7)\n"
      "  attack          the plain attack toward the facing\n"
      "  skill ID DIR    skill ID (decimal or 0x-hexadecimal) after facing DIR\n"
      "  wait            the turn passes\n",
      stderr);
  return 2;
}

struct options_t {
  std::uint64_t seed = 1;
  std::int32_t turns = 10;
  bool present = true;
  bool dump = false;
  bool null_verdicts = false;
  std::optional<std::string> load;
  std::optional<std::string> save;
  std::optional<std::string> record;
  std::vector<std::string> files;
};

template <class Number>
bool parse_number(std::string_view text, Number& out)
{
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::optional<options_t> parse(int argc, char** argv)
{
  options_t o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--seed" && has_value) {
      if (!parse_number(argv[++i], o.seed)) return std::nullopt;
    } else if (a == "--turns" && has_value) {
      if (!parse_number(argv[++i], o.turns) || o.turns < 0) return std::nullopt;
    } else if (a == "--no-present") {
      o.present = false;
    } else if (a == "--dump") {
      o.dump = true;
    } else if (a == "--null-verdicts") {
      o.null_verdicts = true;
    } else if (a == "--load" && has_value) {
      o.load = argv[++i];
    } else if (a == "--save" && has_value) {
      o.save = argv[++i];
    } else if (a == "--record" && has_value) {
      o.record = argv[++i];
    } else if (a.starts_with("--")) {
      return std::nullopt;
    } else {
      o.files.emplace_back(a);
    }
  }
  if (o.files.size() != 3) return std::nullopt;
  return o;
}

// The game's archive lies beside the game, in the folder above the tools'
// own (the program folder ends in a separator, hence two steps up).
void mount_tables()
{
  const std::filesystem::path tools(u16_to_utf8(program_folder()));
  pak_mount(utf8_to_u16((tools.parent_path().parent_path() / "game.pak").string()), nullptr);
  std::size_t size = 0;
  const loaded_block block = read_data_file(tlib_data_path(u"btRange").c_str(), &size);
  if (block) battle::logic::install_bt_range(std::vector<std::uint8_t>(block.data(), block.data() + size));
}

// The battle's streams are drawn from integer entries 8 to 11 of the game
// data when the battle starts. A new game seeds the item streaks from the
// machine's random source; a replay seeds them from its seed as well, so
// that two runs save alike.
void seed_game_data(std::uint64_t seed)
{
  const std::uint32_t words[4] = {std::uint32_t(seed), std::uint32_t(seed >> 32), 0x2545F491u, 0x9E3779B9u};
  for (std::uint32_t i = 0; i < 4; ++i) data::set_integer_value(data::run_seeds_entry + i, std::int32_t(words[i]));
  data::streak_streams_t& streaks = data::game_data_store().rdrp.for_change();
  for (std::size_t i = 0; i < streaks.size(); ++i) {
    // An odd multiplier keeps distinct seeds apart; a stream's state is never 0.
    const std::uint64_t state = (seed + i + 1) * 0x9E3779B97F4A7C15ull;
    streaks[i] = {};
    streaks[i].state.set(state != 0 ? state : 1);
  }
}

std::optional<std::vector<std::uint8_t>> read_bytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The running battle on the drawn floor: the saved one when `saved` holds a
// battle, else a fresh one with the board's units.
battle::system_t* open_battle(const board_t& board, const std::vector<std::uint8_t>* saved)
{
  std::vector<std::uint8_t> battle_bytes;
  if (saved) {
    if (!data::decode_game_data(saved->data(), saved->data() + saved->size()) ||
        data::game_data_store().battle.empty()) {
      std::fputs("battle_replay: the save holds no battle\n", stderr);
      return nullptr;
    }
    battle_bytes = std::move(data::game_data_store().battle);
  }
  if (!battle::battle_initialize(false, false)) {
    std::fputs("battle_replay: the battle cannot be set up\n", stderr);
    return nullptr;
  }
  battle::system_t* system = battle::running_system();
  if (!system || !build_floor_with_rooms(*system, board.rows)) {
    std::fputs("battle_replay: the floor cannot be built\n", stderr);
    return nullptr;
  }
  if (!saved) {
    if (!place_units(*system, board.units)) return nullptr;
    lay_objects(*system, board.objects);
    return system;
  }
  tdx_cursor cursor = battle_bytes.data();
  const tdx_value_t root = tdx_parse(cursor, battle_bytes.data() + battle_bytes.size(), false);
  if (!root.is_object()) {
    std::fputs("battle_replay: the saved battle cannot be read\n", stderr);
    return nullptr;
  }
  system->backup.restore(root);
  // A battle the player lost keeps no player; it loads, and plays no turn.
  if (!system->registry.has_kept_player() && data::result_section_get().latest_result == -1) {
    std::fputs("battle_replay: the saved battle has no player\n", stderr);
    return nullptr;
  }
  return system;
}

bool write_bytes(const std::string& path, const char* bytes, std::size_t size)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes, std::streamsize(size));
  return bool(out);
}

bool write_save(const std::string& path)
{
  std::vector<std::uint8_t> bytes;
  data::encode_game_data(bytes);
  return write_bytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool write_text(const std::string& path, const std::string& text)
{
  return write_bytes(path, text.data(), text.size());
}

int replay(const options_t& o)
{
  const std::optional<board_t> board = read_board(o.files[0], o.files[1]);
  if (!board) return 1;
  const std::optional<std::string> command_text = read_text(o.files[2]);
  std::string error;
  const std::optional<std::vector<replay_command_t>> commands =
      command_text ? parse_commands(*command_text, error) : std::nullopt;
  if (!commands) {
    std::fprintf(stderr, "battle_replay: %s: %s\n", o.files[2].c_str(),
                 command_text ? error.c_str() : "cannot be read");
    return 1;
  }
  std::optional<std::vector<std::uint8_t>> saved;
  if (o.load && !(saved = read_bytes(*o.load))) {
    std::fprintf(stderr, "battle_replay: cannot read %s\n", o.load->c_str());
    return 1;
  }
  battle::system_t* system = open_battle(*board, saved ? &*saved : nullptr);
  if (!system) return 1;
  std::optional<presenter_t> presenter;
  if (o.present) presenter.emplace();
  std::string played;
  for (std::int32_t turn = 1; turn <= o.turns; ++turn) {
    // A decided battle plays no more turns, as the controller leaves it.
    if (const std::int32_t result = data::result_section_get().latest_result; result != -1) {
      std::fprintf(stderr, "battle_replay: the battle is decided (result %d) before turn %d\n", result, turn);
      break;
    }
    const auto player = std::dynamic_pointer_cast<battle::unit::unit_t>(system->registry.kept_player());
    if (!player) break;
    const replay_command_t command =
        commands->empty() ? replay_command_t{} : (*commands)[std::size_t(turn - 1) % commands->size()];
    // The turn opens as the controller opens it: the player's previous
    // turn ends and every unit's per-turn marks start over.
    battle::act::order_list_t orders = battle::turn::turn_opening(*system);
    for (auto& order : battle::turn::run_turn(*player, make_turn_command(*player, command), false, false))
      orders.push_back(std::move(order));
    played += command_line(command) + "\n";
    std::printf("turn %d\n", turn);
    for (const auto& order : orders)
      if (order) std::printf("  %s\n", order_line(*order).c_str());
    if (presenter) presenter->play(orders);
  }
  if (o.dump) {
    battle::dump_battle_state(*system, "final");
    battle::dump_complete(*system);
  }
  if (o.save && !write_save(*o.save)) {
    std::fprintf(stderr, "battle_replay: cannot write %s\n", o.save->c_str());
    return 1;
  }
  if (o.record && !write_text(*o.record, played)) {
    std::fprintf(stderr, "battle_replay: cannot write %s\n", o.record->c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  const std::optional<options_t> o = parse(argc, argv);
  if (!o) return usage();
  // The stage's effects are not built (the spawner's catalogue stays the
  // null one): the replay prints what the turns present.
  // The stage's figures find their model files through the path tables.
  init_path_tables(kMakerAndProduct);
  mount_tables();
  data::set_game_mode(0, 0, 0, 0);
  seed_game_data(o->seed);
  scoped_install<battle::unit_maker_t> unit_classes(battle::unit_maker(), battle::unit::unit_classes_maker());
  scoped_install<battle::unit::memory_backup_t> memories(battle::unit::memory_backup(),
                                                         battle::logic::rules_memory_backup());
  // The valets and enemies take their turns as in the game.
  scoped_install<battle::turn::npc_turn_procedure_t> npc_turns(battle::turn::npc_turn_procedure(),
                                                               battle::turn::turn_step_procedure());
  scoped_install<battle::turn::unit_turns_t> unit_turns(battle::turn::unit_turns(), battle::turn::rules_unit_turns());
  scoped_install<battle::turn::turn_skill_uses_t> skill_uses(battle::turn::turn_skill_uses(),
                                                             battle::turn::engine_turn_skill_uses());
  // The player's strikes and uses run the same engine.
  scoped_install<battle::turn::player_skill_engine_t> player_uses(battle::turn::player_skill_engine(),
                                                                  battle::turn::engine_player_skill());
  scoped_install<battle::unit::visibility_rule_t> visibility(battle::unit::visibility_rule(),
                                                             battle::turn::rules_visibility());
  scoped_install<battle::turn::turn_end_services_t> turn_end_services(battle::turn::turn_end_services(),
                                                                      battle::turn::rules_turn_end_services());
  scoped_install<battle::turn::player_turn_end_t> turn_end(battle::turn::player_turn_end(),
                                                           battle::turn::rules_player_turn_end());
  scoped_install<battle::logic::order_sinks_t> sinks(battle::logic::order_sinks(), battle::turn::turn_order_sinks());
  scoped_install<battle::logic::condition_presentation_t> conditions(battle::logic::condition_presentation(),
                                                                     battle::turn::action_condition_presentation());
  // Defeats, rewards and the AI's verdicts answer from the battle as in the
  // game.
  scoped_install<battle::logic::rule_hooks_t> hooks(battle::logic::rule_hooks(), battle::logic::battle_rule_hooks());
  std::optional<scoped_install<battle::logic::kind_verdict_source_t>> verdicts;
  if (!o->null_verdicts) verdicts.emplace(battle::logic::kind_verdict_source(), battle::logic::action_kind_verdicts());
  // The stage spawns its effects from the null catalogue, which reports each
  // effect it cannot make.
  scoped_install<Interface::stage_effects_t> spawner(Interface::stage_effects(), Interface::spawner_stage_effects());
  const int status = replay(*o);
  battle::battle_release();
  return status;
}
