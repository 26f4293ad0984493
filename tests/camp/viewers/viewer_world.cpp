/*
 * Supplies the small data set and the camp system that the viewer tests run against, plus helpers
 * that read back what the viewers produced. The data files are written once per process, while the
 * store and the system are renewed for each test, so values set by one test do not reach the next.
 * Tests change the store or the system's io, build content or let a step pass, and then compare
 * the collected texts. Expected strings in the tests are put together from the phrases and numbers
 * written here, so changing a record or a phrase here can break tests in other files.
 */
#include "viewer_world.h"

#include "backends/text_startup.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "game_data/tdx_fixture.h"
#include "game_data/text/bt_text.h"
#include "game_data/world_fixture.h"
#include "camp/data/camp_io.h"
#include "camp/facilities/facilities.h"
#include "runtime/inputter.h"
#include "runtime/widget/font_text.h"

using namespace tobiro;

namespace viewer_world {
// May be called from every SetUp, as the work happens on the first call only. Tests must treat the
// written files as read-only, because nothing writes them again for a later test.
void install()
{
  // A function-local static is initialised once, so the lambda's body runs a single time however
  // often install is called.
  static const bool installed = [] {
    using namespace fixture;
    // The table is addressed by fixed index, and 226 is the highest one set below, so the size of
    // 230 covers them all. Entries not assigned keep the default tv.
    tv_array config(230, tv());
    // This runs before the single assignments, so those win in any slot that both write.
    set_config_checks(config);
    config[6] = tv(10);
    config[14] = tv(1.0);
    config[15] = tv(0.5);
    config[188] = tv(5);
    // The index is 199, next to entry 198 below; the two hold different values, 7 and 3.
    config[197 + 2] = tv(7);
    config[198] = tv(3);
    config[225] = tv(0.5);
    config[226] = tv(0.25);
    // The document is made from the array as it is at this point, so a setting added after this
    // line would not reach the file.
    write_data_file("btConfig", document(tv(config)));
    // JSON has no hexadecimal numbers, so ids the code writes in hex stand here in decimal:
    // 33554448 is 0x02000010, 50331649 is 0x03000001 and 553648385 is 0x21000101. Units 10 and 20
    // are the two players. The ten rows from 50331904 on carry no stats; they exist so that the
    // passive rows below have items to belong to.
    write_table("btUnit", "unit", R"([
      {"id": 10, "type": 1, "value_word": 1, "stats": [100, 10, 8, 6, 0]},
      {"id": 20, "type": 1, "value_word": 4, "stats": [80, 9, 9, 9, 0]},
      {"id": 33554448, "type": 6, "kind_bits": 99, "value_word": 3, "stats": [12, 0, 0, 0, 0]},
      {"id": 33554449, "type": 6, "kind_bits": 1},
      {"id": 33554450, "type": 10, "kind_bits": 9},
      {"id": 50331649, "type": 7, "kind_bits": 1, "value_word": 10, "stats": [5, 0, 0, 0, 0]},
      {"id": 50331650, "type": 8, "growth_id": 13, "stats": [3, 0.1, 0, 0, 0], "item_flags": 2},
      {"id": 50331904, "type": 7, "kind_bits": 1},
      {"id": 50331905, "type": 7, "kind_bits": 1},
      {"id": 50331906, "type": 7, "kind_bits": 1},
      {"id": 50331907, "type": 7, "kind_bits": 1},
      {"id": 50331908, "type": 7, "kind_bits": 1},
      {"id": 50331909, "type": 7, "kind_bits": 1},
      {"id": 50331910, "type": 7, "kind_bits": 1},
      {"id": 50331911, "type": 7, "kind_bits": 1},
      {"id": 50331912, "type": 7, "kind_bits": 1},
      {"id": 50331913, "type": 7, "kind_bits": 1},
      {"id": 553648385, "type": 1, "stats": [30, 4, 4, 4, 0]}])");
    // One item per passive case (0x03000100 + n).
    write_table("btPassive", "passive", R"([
      {"id": 50331904, "kind": 8, "target1": 1, "factor": 0.15},
      {"id": 50331905, "kind": 8, "target1": 1, "factor": -0.15, "addend": -3},
      {"id": 50331906, "kind": 8, "target1": 1, "addend": 4},
      {"id": 50331907, "kind": 8, "target1": 2, "factor": 0.5},
      {"id": 50331908, "kind": 21},
      {"id": 50331908, "variant": 1, "kind": 21},
      {"id": 50331909, "kind": 62, "target1": 603979779},
      {"id": 50331910, "kind": 72, "target1": -2147483648, "factor": -1},
      {"id": 50331911, "kind": 79},
      {"id": 50331912, "kind": 79, "addend": 2},
      {"id": 50331913, "kind": 2, "target1": 603979779},
      {"id": 50331913, "variant": 1, "kind": 3, "target1": 603979779},
      {"id": 553648385, "kind": 3, "target1": 603979777, "factor": 0.79},
      {"id": 738197505, "kind": 145, "target1": 318767105, "skill_id": 0},
      {"id": 553648385, "variant": 1, "kind": 5, "target1": 0, "factor": 0.8}])");
    // Three skills from level 1, a power of youriki rank 3 and one of a
    // level window the valet has not reached.
    write_table("btMaster", "master", R"([{"id": 553648385,
      "skill0": 301, "low0": 1, "high0": 100, "skill1": 302, "low1": 1, "high1": 100,
      "skill2": 303, "low2": 32767, "high2": 3, "skill3": 304, "low3": 1, "high3": 100,
      "skill4": 305, "low4": 50, "high4": 100}])");
    // These ids, 0x24000001 and 0x24000003, are the ones that passive rows above name in target1.
    // A passive that refers to a new condition needs its row here as well.
    write_table("btCondition", "condition", R"([
      {"id": 603979777, "value": 1, "flags3": 1},
      {"id": 603979779, "value": 1, "flags3": 1}])");
    // Ids are decimal again: 268435457 is 0x10000001, and 276824065 is the same id plus
    // 0x00800000, which holds the skill's further records. Rows of kind 84 and 86 carry no numbers
    // of their own but name another skill in first_param, so 0x10000003 reaches 0x10000005 that
    // way. In real_params the multiplier comes first and the addend second: 1.2 and 5 print as
    // x120%+5. Row order matters where an id appears twice, as for 276824067, whose chain precedes
    // its direct line.
    write_table("btSkill", "skill", R"([
      {"skill_id": 33554450, "effect_kind": 2, "real_params": [1.2, 5, 1.0, 0]},
      {"skill_id": 268435457, "effect_kind": 2, "real_params": [1.0, 0, 1.0, 0], "flags82": 128},
      {"skill_id": 268435458, "effect_kind": 2, "real_params": [1.0, 0, 1.0, 0]},
      {"skill_id": 268435459, "effect_kind": 84, "first_param": 268435461},
      {"skill_id": 268435461, "effect_kind": 2, "real_params": [1.0, 0, 1.0, 0]},
      {"skill_id": 268435462, "effect_kind": 2, "real_params": [1.0, 0, 1.0, 0]},
      {"skill_id": 276824065, "effect_kind": 2, "real_params": [1.0, 0, 1.0, 0]},
      {"skill_id": 276824066, "effect_kind": 3, "int_params": [0, 1, 0, 0], "real_params": [1.0, 0, 1.0, 0]},
      {"skill_id": 276824067, "effect_kind": 86, "first_param": 268435462},
      {"skill_id": 276824067, "effect_kind": 3, "int_params": [0, 1, 0, 0], "real_params": [1.0, 0, 1.0, 0]}])");
    // Experience never falls from one row to the next, and the last row holds the largest signed
    // 32-bit value, which no 32-bit experience can exceed.
    write_table("btLevel", "level", R"([{"experience": 0}, {"experience": 0}, {"experience": 100},
                                        {"experience": 300}, {"experience": 2147483647}])");
    using bt_text_fixture::array;
    // Section 0 holds phrases by number, section 1 names by unit, item or skill id, and section 3
    // a short list from 0. An array gives one entry several strings, read by position: entry 43
    // has a caption and a description, and entry 269 has its phrase at index 7. Placeholders must
    // keep their number, order and type, since the arguments are matched to them: text 211 takes
    // two numbers, a sign string and a number, giving "=25,5,+20".
    write_data_file(
        "btText",
        bt_text_fixture::document(
            {{"0", bt_text_fixture::numbered({{4, "->"},
                                              {16, array{"", ", "}},
                                              {17, "??"},
                                              {43, array{"Leave", "Leave this place."}},
                                              {45, array{"Buy"}},
                                              {108, "{%02x}-"},
                                              {109, "Money"},
                                              {110, "Change"},
                                              {111, "After"},
                                              {151, "Youkon"},
                                              {138, " [%s]"},
                                              {139, " (%s)"},
                                              {140, "with %s"},
                                              {168, "[\r\n/]+"},
                                              {195, "nobody"},
                                              {202, "Best"},
                                              {209, "max %d"},
                                              {210, "sweets %d"},
                                              {211, "=%d,%d,%s%d"},
                                              {212, "=%s%d,%d,%d,%s%d"},
                                              {213, "Atk"},
                                              {214, "Def"},
                                              {215, "Mag"},
                                              {216, " res"},
                                              {217, "anyone"},
                                              {222, "<"},
                                              {223, "|"},
                                              {224, "Value"},
                                              {229, "twice"},
                                              {239, "up %s"},
                                              {240, "down %s"},
                                              {246, "hurt %s"},
                                              {253, "l253"},
                                              {269, array{"", "", "", "", "", "", "", "weak [00ff00]x[] [12345678]y"}},
                                              {287, "{%02x}%s"},
                                              {291, "P"},
                                              {105, "???"},
                                              {150, "Lv"},
                                              {156, "%s youkon"},
                                              {288, "Level"},
                                              {290, "Next %d"},
                                              {293, "Atk"},
                                              {294, "Def"},
                                              {295, "Spd"},
                                              {296, "Mag"}})},
             {"1", bt_text_fixture::numbered({{10, "Aki"},
                                              {20, "Bea"},
                                              {0x03000001, array{"Sword", "A plain sword.", "Blade"}},
                                              {301, "One"},
                                              {302, "Two"},
                                              {303, "Rank"},
                                              {304, "Four"},
                                              {305, "Five"}})},
             {"3", bt_text_fixture::numbered({{0, "Fire"}, {1, "Ice"}, {2, "Wind"}})}}));
    // The value carries no information; it only gives the static something to be initialised with.
    return true;
  }();
  (void)installed;
}

}  // namespace viewer_world

namespace {

// A facility that does nothing on start and lists no commands, so a system can be built around it
// and the balloon and panel show just what a test asks for.
class quiet_facility_t : public camp::command_facilitator_t {
 public:
  quiet_facility_t() : command_facilitator_t(true, false) {}
  void start(camp::system_t&) override {}
  void list_commands(camp::io_t&, bool, const add_fn&) override {}
};

}  // namespace

// The order matters: the files are installed before the store is reset and filled, and the system
// is created last, when players and texts are in place.
void CampViewers::SetUp()
{
  WidgetFixture::SetUp();
  text_engine::Initialize();
  viewer_world::install();
  // Texts loaded earlier in the process are let go after the install, so that lookups from here on
  // work from the btText written above.
  battle::bt_text_release();
  data::reset_store();
  // Both players exist and 10 is the current one. This has to follow the reset, which would
  // otherwise discard it. Tests switch players by setting integer 0 to 20.
  data::game_data_store().exist.for_change() = {10, 20};
  data::set_integer_value(0, 10);
  // The plain camp_io_t is only a starting point: tests that need fixed answers put their own
  // object into system->io afterwards.
  system = pre_shared::make<camp::system_t>(
      camp::system_t::start_t{std::make_shared<quiet_facility_t>(), std::make_shared<camp::camp_io_t>()});
}

void CampViewers::TearDown()
{
  // The system goes before the base fixture is torn down, the reverse of the order in SetUp.
  system.reset();
  WidgetFixture::TearDown();
}

// Runs one update by hand in place of a frame loop. Changes that wait for the next step, such as
// the end of a comparison once its tokens are released, become visible only after this call.
void CampViewers::step(double dt)
{
  inputter::state_t state;
  state.live = true;
  state.dt = dt;
  // Advancers added since the last step are put in order first, so the pass runs over a sorted
  // list.
  system->advancers.sort_if_changed();
  system->advancers.advance_pass(state);
}

std::vector<CampViewers::text_t> CampViewers::texts(const camp::balloon_viewer_t::content_handle_t& content)
{
  std::vector<text_t> out;
  // Content without a part list gives an empty vector, so callers can compare the result without
  // checking the handle.
  if (!content.parts) return out;
  // Parts of other kinds are skipped, and the rest keep their order, so an index in the result
  // counts texts and not parts.
  for (const auto& part : *content.parts)
    if (const auto* t = dynamic_cast<const camp::balloon_viewer_t::text_part_t*>(part.get()))
      out.push_back({t->x, t->line, t->align, t->text});
  return out;
}

// The pointers are borrowed from the tree. They are good only while those nodes live, so collect
// them again after anything that rebuilds a viewer.
std::vector<widget::font_text_t*> CampViewers::text_widgets(draw::has_children_t& root)
{
  std::vector<widget::font_text_t*> out;
  // The pass hands over nodes of every kind, and the cast keeps just the text widgets, in the
  // order visited.
  root.pass([&out](draw::node_t& node) {
    if (auto* t = dynamic_cast<widget::font_text_t*>(&node)) out.push_back(t);
  });
  return out;
}
