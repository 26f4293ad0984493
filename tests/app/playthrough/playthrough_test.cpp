// The demo played as a player plays it, in three plays. The first goes
// from the title through the first pages to the question at the crossroads,
// answers it the other way, saves in slot 1 and finds that save on the save
// and load pages. The second is killed right after such a save, and a new
// start of the game loads it and resumes the saved page. The third loads the
// demo save in the camp's barn and goes on through the shop (chosen with the
// mouse), the effect-test scene (left with the pad), the dungeon's three
// floors, the camp's storage holding the boss's reward and the staff roll to
// the title again. Each stop checks what the player sees.
#include "app/playthrough/play_helpers.h"
#include "battle/system/battle_system.h"
#include "camp/camp_node.h"
#include "game_data/store/game_data_store.h"
#include "menu_toolkit/popup_menu.h"
#include "script/scene/links.h"
#include "script/script_variables.h"
#include "shell/process.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/title/gallery_data.h"
#include "system_menus/system_menu/page_stack.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sys/wait.h>

// The whole game runs in this program and leaves behind a few blocks of
// libraries it loaded and unloaded, which the leak checker can no longer
// name; the game program itself runs without the leak checker too.
// The software renderer runs a thread on every core, so each run of free
// pages the allocator hands back to the system makes the kernel flush the
// address mappings of all of them: that took a sixth of the game thread's
// time. The pages are kept instead.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:allocator_release_to_os_interval_ms=-1"; }

namespace {

constexpr uint32_t kSky = 0x6BA5E6;

// The lines of the message window's text, right of the speaker's face.
constexpr int kTextLeft = 230, kTextTop = 570, kTextRight = 900, kTextBottom = 640;
// The end of the first page's second line ("... from the rest.").
constexpr int kLineEndLeft = 690, kLineEndTop = 624, kLineEndRight = 750, kLineEndBottom = 648;
// The right part of the speaker's face, beside its eyes.
constexpr int kFaceRightLeft = 150, kFaceRightRight = 205;
// Inside the message window's SKIP and AUTO buttons, where their words are.
constexpr int kButtonWordTop = 531, kButtonWordBottom = 546, kSkipWordLeft = 646, kAutoWordLeft = 722,
              kButtonWordWidth = 60;
// The right half of the load question's first line, in its colour.
constexpr uint32_t kQuestionText = 0x7FF4FF;
constexpr int kQuestionLineLeft = 600, kQuestionLineTop = 316, kQuestionLineRight = 780, kQuestionLineBottom = 334;
// The two lights of the page that asks for a click, the right one's middle.
constexpr int kRightLightX = 832, kLightY = 288;
// A patch of the meadow's sky, left of the standing characters.
constexpr int kSkyLeft = 0, kSkyTop = 60, kSkyRight = 200, kSkyBottom = 140;
// The dungeon's room seen from above: its floor in the middle of the
// screen and its far wall along the top.
// The floor's dark ground, its two shades within reach of the colour, fills
// the rectangle but for the figures and the shadows they throw on it.
constexpr uint32_t kFloorTile = 0x62523E, kWallFace = 0x8F7F71;
constexpr int kFloorPixels = 140000;
constexpr int kFloorLeft = 300, kFloorTop = 150, kFloorRight = 900, kFloorBottom = 450;
constexpr int kWallLeft = 420, kWallTop = 0, kWallRight = 1000, kWallBottom = 90;
// The party's figure, standing in the middle of the room: the fighter's
// clothes as lit there.
constexpr uint32_t kFigureClothes = 0x727695;
// The boss one cell east of the party on the third floor, the place its
// damage number rises to (white with a grey outline), and the camp's skill
// list beside its command menu.
constexpr int kBossX = 688, kBossY = 424;
constexpr uint32_t kNumberOutline = 0x484846;
constexpr int kAboveBossLeft = 578, kAboveBossTop = 284, kAboveBossRight = 798, kAboveBossBottom = 484;
// The keeper's figure above its cell, right of the party's.
constexpr int kBesideBossLeft = 665, kBesideBossTop = 260, kBesideBossRight = 715, kBesideBossBottom = 380;
// The storage's command menu, its list of what it holds beside it and the
// list's rows under Organize, and the reward the boss leaves in it.
constexpr int kStorageCommandsLeft = 70, kStorageCommandsTop = 133, kStorageCommandsRight = 206,
              kStorageCommandsBottom = 286;
constexpr int kStorageListLeft = 422, kStorageListTop = 133, kStorageListRight = 760, kStorageListBottom = 470;
constexpr int kListRowLeft = 440, kListRowRight = 756;
constexpr int kFirstRowTop = 207, kFirstRowBottom = 229, kSecondRowTop = 231, kSecondRowBottom = 253;
constexpr std::int32_t kReward = 33554435;
// The shop's command menu with Buy on its first row, and the goods list.
constexpr uint32_t kShopBox = 0x283A5A;
constexpr int kShopCommandsLeft = 72, kShopCommandsTop = 134, kShopCommandsRight = 172, kShopCommandsBottom = 282;
constexpr int kBuyX = 120, kBuyY = 150;
constexpr int kGoodsLeft = 364, kGoodsTop = 136, kGoodsRight = 820, kGoodsBottom = 440;
// The effect-test scene: its field, the background around it and the
// walker's clothes.
constexpr uint32_t kField = 0x85CF72, kEffectTestBackground = 0x466EA0, kWalkerClothes = 0x4060B0;
constexpr int kFieldLeft = 400, kFieldTop = 450, kFieldRight = 900, kFieldBottom = 650;
constexpr int kWalkerLeft = 620, kWalkerTop = 395, kWalkerRight = 660, kWalkerBottom = 450;

// The answer's page as it was seen before the save, for the load to show
// again; the play that saves writes it to the file, if one is named, which
// the play that loads reads, since the two run in different processes.
struct answer_page {
  std::filesystem::path file;

  void keep(const std::vector<uint32_t>& text) const
  {
    if (file.empty()) return;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(text.data()), std::streamsize(text.size() * sizeof text[0]));
  }
  std::vector<uint32_t> kept() const
  {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint32_t> text(std::filesystem::exists(file) ? std::filesystem::file_size(file) / sizeof(uint32_t) : 0);
    in.read(reinterpret_cast<char*>(text.data()), std::streamsize(text.size() * sizeof text[0]));
    return text;
  }
};

// From the title to the save page, opened through the system menu on the
// page that answers the question the other way. The stops of the way there
// are looked at only when `look` is set: a play that only needs the save
// leaves them to the play that checks them, and its game draws only the
// answer's page, which it keeps.
void play_to_the_save_page(play_driver& driver, const play_files& files, const answer_page& answer, bool look)
{
  const auto then = [&driver, look](std::string name, int budget, play_driver::step_fn step) {
    if (look)
      driver.then(std::move(name), budget, std::move(step));
    else
      driver.then_unseen(std::move(name), budget, std::move(step));
  };
  if (look)
    the_title_is_drawn(driver);
  else
    the_title_is_up(driver);
  then("START is chosen", 300, [](play_driver& d) {
    if (d.step_frames() == 10) d.tap_key(SDLK_RETURN);
    return top_process_name() != "Title";
  });
  // The first page writes its text little by little; a click shows the
  // rest at once, and its second line is there to its end.
  then("the first page's text is shown whole", 600, [&files, look, shown_at = 0](play_driver& d) mutable {
    const int f = d.step_frames();
    if (shown_at == 0) {
      if (f % 10 != 9 || !files.logged("greeting: hello") ||
          (look && count_like(d, kTextLeft, kTextTop, kTextRight, kTextBottom, kWhite, 40) < 20))
        return false;
      d.tap_key(SDLK_RETURN);
      shown_at = f;
    }
    if (f < shown_at + 10) return false;
    if (!look) return true;
    stop(d, "2-first-page");
    if (count_like(d, kTextLeft, kTextTop, kTextRight, kTextBottom, kWhite, 40) < 300)
      d.fail("the message window shows no text");
    if (count_like(d, kLineEndLeft, kLineEndTop, kLineEndRight, kLineEndBottom, kWhite, 40) < 40)
      d.fail("the second line is not written to its end");
    if (count_like(d, kFaceRightLeft, kTextTop, kFaceRightRight, kTextBottom, kWhite, 40) > 0)
      d.fail("the text is written over the speaker's face");
    for (const int left : {kSkipWordLeft, kAutoWordLeft})
      if (count_like(d, left, kButtonWordTop, left + kButtonWordWidth, kButtonWordBottom, kWhite, 40) < 120)
        d.fail("a button of the message window shows no word");
    return true;
  });
  driver.then("the pages lead to the question", 3000, [look](play_driver& d) {
    if (CMenu::GetActive()) {
      if (!look) return true;
      stop(d, "3-choice");
      if (count_like(d, 480, 325, 800, 395, kMenuBox, 24) < 1000) d.fail("the choice menu is not drawn");
      return true;
    }
    if (d.step_frames() % 2 == 1) d.hold_key(SDLK_RETURN, 1);
    return false;
  });
  // Fast-forwarded from here to the save, each key comes as many 1/60 s
  // after the last as a player's would, in a quarter of the frames. The
  // answer's page is given the time to write its text whole, 100 frames of
  // 1/60 s, in 25 fast-forwarded frames.
  driver.then("the other answer is taken", 600, [](play_driver& d) {
    if (d.step_frames() == 0) d.fast_forward(true);
    if (d.step_frames() == 3) d.tap_key(SDLK_DOWN);
    if (d.step_frames() == 5) d.tap_key(SDLK_RETURN);
    return d.step_frames() >= 30;
  });
  driver.then("the answer's page is shown", 1, [&files, &answer, look](play_driver& d) {
    answer.keep(d.region(kTextLeft, kTextTop, kTextRight, kTextBottom));
    if (!look) return true;
    stop(d, "4-answer");
    if (!files.logged("trial: way 1 code 2")) d.fail("the second answer was not taken");
    if (count_like(d, kTextLeft, kTextTop, kTextRight, kTextBottom, kWhite, 40) < 300)
      d.fail("the answer's page shows no text");
    return true;
  });
  // F6 opens the system menu over the answer's page, its cursor on Save.
  driver.then("the save page opens", 300, [](play_driver& d) {
    if (d.step_frames() == 3) d.tap_key(SDLK_F6);
    if (d.step_frames() == 15) d.tap_key(SDLK_RETURN);
    return IsSaveLoadMenuOpen() && d.step_frames() > 23;
  });
}

// On to slot 1 written from the save page. Slot 1 is empty: it is written
// at once, and its notice waits for a key.
void play_to_the_save(play_driver& driver, const play_files& files, const answer_page& answer, bool look)
{
  play_to_the_save_page(driver, files, answer, look);
  driver.then("slot 1 is saved", 200, [&files, saved_at = 0](play_driver& d) mutable {
    const int f = d.step_frames();
    if (f == 3) d.tap_key(SDLK_RETURN);
    if (saved_at == 0 && f > 3 && files.slot_1_saved()) saved_at = f;
    if (saved_at == 0) return false;
    if (f == saved_at + 8) d.tap_key(SDLK_RETURN);
    if (f <= saved_at + 8 || IsSystemMenuOpen() || IsSaveLoadMenuOpen()) return false;
    d.fast_forward(false);
    return true;
  });
}

// The saved page, once slot 1 is loaded: the replay takes the saved
// answer again and the page shows the answer's text. The replay is given a
// second, 60 frames of 1/60 s, in 15 fast-forwarded frames.
void the_saved_page_is_shown_again(play_driver& driver, const play_files& files, const answer_page& answer)
{
  driver.then_unseen("the saved page is replayed", 300, [&files, loaded_at = -1](play_driver& d) mutable {
    const int f = d.step_frames();
    if (loaded_at < 0 && top_process_name() == "Script" && files.logged("_global: load_init")) {
      loaded_at = f;
      d.fast_forward(true);
    }
    if (loaded_at < 0 || f < loaded_at + 15) return false;
    d.fast_forward(false);
    return true;
  });
  driver.then("the saved page is shown again", 1, [&files, &answer](play_driver& d) {
    stop(d, "10-loaded");
    const std::string log = files.log();
    if (log.find("trial: way 1 code 2", log.find("_global: load_init")) == std::string::npos)
      d.fail("the replay did not take the saved answer");
    if (GetScriptVariable("Code") != 2) d.fail("the answer's variable is not restored");
    if (count_like(d, kSkyLeft, kSkyTop, kSkyRight, kSkyBottom, kSky, 40) < 10000) d.fail("the meadow is not shown");
    if (count_like(d, kTextLeft, kTextTop, kTextRight, kTextBottom, kWhite, 40) < 300) d.fail("the page shows no text");
    const std::vector<uint32_t> text = answer.kept();
    if (text.empty()) d.fail("the answer's page was not kept");
    if (d.count_unlike(kTextLeft, kTextTop, kTextRight, kTextBottom, text, 40) > 100)
      d.fail("the page's text is not the answer's");
    return true;
  });
}

// The third floor: its page read, the boss falls; the win event decides the
// battle and the reward goes to the camp's storage.
void the_boss_falls_and_the_reward_goes_to_storage(play_driver& driver, const play_files& files)
{
  driver.then("the boss's floor is the player's", 300, [&files](play_driver& d) {
    if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
    if (count_lines(files.log(), "dungeon: the battle is the player's") < 3) return false;
    stop(d, "6h-boss-floor");
    if (count_like(d, kFloorLeft, kFloorTop, kFloorRight, kFloorBottom, kFloorTile, 16) < kFloorPixels)
      d.fail("the boss's floor is not drawn");
    if (count_like(d, kFloorLeft, kFloorTop, kFloorRight, kFloorBottom, kFigureClothes, 16) < 500)
      d.fail("the figures are not drawn");
    return true;
  });
  // The keeper stands where the page said: one step east of the party.
  driver.then("the keeper stands one step east of the party", 600, [&files](play_driver& d) {
    tobiro::battle::system_t* system = tobiro::battle::running_system();
    if (count_lines(files.log(), "battle: turn 1 opens") < 3 || !system || !system->is_waiting_for_player())
      return false;
    stop(d, "6h-keeper");
    if (d.count_unlike(kBesideBossLeft, kBesideBossTop, kBesideBossRight, kBesideBossBottom, kFloorTile, 40) < 800)
      d.fail("the keeper is not drawn one step east of the party");
    return true;
  });
  // The party turns to the boss under the pointer and Ren, in charge since
  // the first floor, bites it with the first skill of the camp's skill list
  // over the battle, then strikes it with the strike key whenever the battle
  // waits for her; its fall leaves no enemy on the floor and fires the win
  // event.
  driver.then_unseen("the pointer on the boss turns the party to it", 1200,
                     [&files, pointed_at = -1](play_driver& d) mutable {
                       if (count_lines(files.log(), "battle: turn 1 opens") < 3) return false;
                       if (pointed_at < 0) {
                         pointed_at = d.step_frames();
                         d.point_at(kBossX, kBossY);
                       }
                       return d.step_frames() >= pointed_at + 12;
                     });
  the_first_of_the_camps_skills_is_used(driver, "the camp's skills open over the boss's floor", "6i-boss-skills");
  // The damage numbers are looked for on every third frame.
  driver.then_unseen("the bite and the strikes fell the boss under their damage numbers and the win event fires", 3600,
                     [&files, number_seen = 0, struck_at = 0](play_driver& d) mutable {
                       camp_closes_drawn(d);
                       if (d.look_every(3))
                         number_seen =
                             std::max(number_seen, count_like(d, kAboveBossLeft, kAboveBossTop, kAboveBossRight,
                                                              kAboveBossBottom, kNumberOutline, 12));
                       tobiro::battle::system_t* system = tobiro::battle::running_system();
                       if (!files.logged("dungeon: kill of kind 1101") && system && system->is_waiting_for_player() &&
                           d.step_frames() > struck_at + 30) {
                         struck_at = d.step_frames();
                         d.tap_key(SDLK_SPACE);
                       }
                       if (!files.logged("dungeon: the boss is defeated, the win event") || !d.look()) return false;
                       stop(d, "6i-boss-defeated");
                       if (!files.logged("dungeon: kill of kind 1101")) d.fail("the boss was not killed");
                       if (number_seen < 300) d.fail("no damage number rose over the boss");
                       return true;
                     });
  // The victory's page is read; the win leaves the floor.
  driver.then("the win leaves the floor with the reward in storage", 600, [&files](play_driver& d) {
    if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
    if (count_lines(files.log(), "dungeon: released") < 3) return false;
    if (!files.logged("dungeon: battle over, result 1, value 1101")) d.fail("the win did not decide the battle");
    if (!files.logged("dungeon: reward 33554435 to storage true, storage holds 1"))
      d.fail("the reward was not put in the storage");
    return true;
  });
}

// Back in the camp after the dungeon: its storage opens on the meadow, and
// Withdraw, the row under Entrust, lists what the storage holds. The
// storage was empty before the dungeon, so the reward is the list's one row
// under Organize (an empty list shows only a line on Organize's row), and
// the row below it shows the bare list as an empty list shows every row.
// The camp is drawn only where it is looked at; the way there and back is
// fast-forwarded, its keys as many 1/60 s apart as a player's in a quarter
// of the frames.
void back_in_the_camp_the_reward_is_in_the_storage_list(play_driver& driver, const play_files& files)
{
  driver.then_unseen("the camp opens after the dungeon", 600, [&files, opened_at = -1](play_driver& d) mutable {
    const int f = d.step_frames();
    if (opened_at < 0) {
      if (!files.logged("camp: open kind 4: true")) return false;
      opened_at = f;
      d.fast_forward(true);
    }
    return f >= opened_at + 15;
  });
  driver.then("the camp's storage is shown on the meadow", 1, [](play_driver& d) {
    stop(d, "6j-camp-storage");
    if (count_like(d, kStorageCommandsLeft, kStorageCommandsTop, kStorageCommandsRight, kStorageCommandsBottom,
                   kMenuBox, 40) < 10000)
      d.fail("the storage's command menu is not drawn");
    if (count_like(d, kSkyLeft, kSkyTop, kSkyRight, kSkyBottom, kSky, 40) < 10000) d.fail("the meadow is not shown");
    d.tap_key(SDLK_DOWN);
    return true;
  });
  driver.then_unseen("Withdraw is chosen", 30, [](play_driver& d) {
    if (d.step_frames() == 2) d.tap_key(SDLK_RETURN);
    return d.step_frames() >= 12;
  });
  driver.then("Withdraw lists the reward", 1, [](play_driver& d) {
    stop(d, "6k-storage-list");
    if (count_like(d, kStorageListLeft, kStorageListTop, kStorageListRight, kStorageListBottom, kMenuBox, 40) < 80000)
      d.fail("the storage's list is not drawn");
    const std::vector<uint32_t> empty_row = d.region(kListRowLeft, kSecondRowTop, kListRowRight, kSecondRowBottom);
    if (d.count_unlike(kListRowLeft, kSecondRowTop, kListRowRight, kSecondRowBottom, kMenuBox, 40) > 20)
      d.fail("the list has a second row");
    if (d.count_unlike(kListRowLeft, kFirstRowTop, kListRowRight, kFirstRowBottom, kMenuBox, 40) < 500)
      d.fail("the list's first row is empty");
    if (d.count_unlike(kListRowLeft, kFirstRowTop, kListRowRight, kFirstRowBottom, empty_row, 40) < 500)
      d.fail("the first row shows no name");
    const auto& stored = tobiro::data::item_section_get(tobiro::data::game_data_store().strage).items;
    if (stored.size() != 1 || stored.front().id != kReward) d.fail("the storage does not hold the reward alone");
    return true;
  });
  // Escape closes the list, then the storage; the start script goes on.
  // The storage's command menu takes its Escape only in a drawn frame.
  driver.then_unseen("the list is closed", 30, [](play_driver& d) {
    if (d.step_frames() == 1) d.tap_key(SDLK_ESCAPE);
    return tobiro::camp::focus_stack().size() == 1;
  });
  driver.then("the camp is left", 120, [&files](play_driver& d) {
    if (d.step_frames() % 10 == 1) d.tap_key(SDLK_ESCAPE);
    if (!files.logged("camp: kind 4 Result")) return false;
    d.fast_forward(false);
    return true;
  });
}

}  // namespace

TEST_F(Playthrough, FromTheTitleToASaveOnTheOtherAnswerShownOnTheSaveAndLoadPages)
{
  const answer_page answer;
  expect_played(start_game([this, &answer](play_driver& driver) {
    play_to_the_save(driver, files_, answer, true);
    // Each page is looked at a second after the key that opens it: 60
    // frames of 1/60 s, in 15 fast-forwarded frames.
    driver.then("the save page shows slot 1 with its picture", 300, [](play_driver& d) {
      if (d.step_frames() == 0) d.fast_forward(true);
      if (d.step_frames() == 3) d.tap_key(SDLK_F6);
      if (d.step_frames() == 15) d.tap_key(SDLK_RETURN);
      if (!IsSaveLoadMenuOpen() || d.step_frames() < 30) return false;
      d.fast_forward(false);
      stop(d, "5-saved");
      if (count_like(d, 534, 94, 694, 130, kSky, 40) < 2000) d.fail("slot 1 shows no picture of the scene");
      if (count_like(d, 534, 204, 694, 240, kSky, 40) > 0) d.fail("slot 2 shows a picture");
      return true;
    });
    // Back in the system menu, Load is the row under Save.
    driver.then("the load page shows slot 1 with its picture", 300, [](play_driver& d) {
      const int f = d.step_frames();
      if (f == 0) d.fast_forward(true);
      if (f == 3) d.tap_key(SDLK_ESCAPE);
      if (f == 10) d.tap_key(SDLK_DOWN);
      if (f == 15) d.tap_key(SDLK_RETURN);
      if (f < 30 || !IsSaveLoadMenuOpen()) return false;
      d.fast_forward(false);
      stop(d, "9-load-page");
      if (count_like(d, 534, 94, 694, 130, kSky, 40) < 2000) d.fail("slot 1 shows no picture of the scene");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The demo passes a save point before its first page, so that a save made
// there is one a load resumes: slot 1 written on the first page and loaded
// from the system menu shows that page again.
TEST_F(Playthrough, ASaveOnTheFirstPageLoadsBackToThatPage)
{
  expect_played(start_game([this](play_driver& driver) {
    the_title_is_up(driver);
    driver.then("START is chosen", 300, [](play_driver& d) {
      if (d.step_frames() == 10) d.tap_key(SDLK_RETURN);
      return top_process_name() != "Title";
    });
    auto first_page = std::make_shared<std::vector<uint32_t>>();
    driver.then("the first page's text is shown whole", 600, [this, first_page, shown_at = 0](play_driver& d) mutable {
      const int f = d.step_frames();
      if (shown_at == 0) {
        if (f % 10 != 9 || !files_.logged("greeting: hello") ||
            count_like(d, kTextLeft, kTextTop, kTextRight, kTextBottom, kWhite, 40) < 20)
          return false;
        d.tap_key(SDLK_RETURN);
        shown_at = f;
      }
      if (f < shown_at + 10) return false;
      *first_page = d.region(kTextLeft, kTextTop, kTextRight, kTextBottom);
      return true;
    });
    driver.then("the save page opens from the system menu", 300, [](play_driver& d) {
      if (d.step_frames() == 3) d.tap_key(SDLK_F6);
      if (d.step_frames() == 15) d.tap_key(SDLK_RETURN);
      return IsSaveLoadMenuOpen() && d.step_frames() > 23;
    });
    driver.then("slot 1 is saved", 200, [this, saved_at = 0](play_driver& d) mutable {
      const int f = d.step_frames();
      if (f == 3) d.tap_key(SDLK_RETURN);
      if (saved_at == 0 && f > 3 && files_.slot_1_saved()) saved_at = f;
      if (saved_at == 0) return false;
      if (f == saved_at + 8) d.tap_key(SDLK_RETURN);
      return f > saved_at + 8 && !IsSystemMenuOpen() && !IsSaveLoadMenuOpen();
    });
    // Load is the row under Save; the question's cursor starts on No.
    driver.then("the load page opens from the system menu", 300, [](play_driver& d) {
      if (d.step_frames() == 3) d.tap_key(SDLK_F6);
      if (d.step_frames() == 10) d.tap_key(SDLK_DOWN);
      if (d.step_frames() == 15) d.tap_key(SDLK_RETURN);
      return IsSaveLoadMenuOpen() && d.step_frames() > 23;
    });
    driver.then("slot 1 is loaded", 300, [this](play_driver& d) {
      const int f = d.step_frames();
      if (f == 3) d.tap_key(SDLK_RETURN);
      if (f == 10) d.tap_key(SDLK_UP);
      if (f == 13) {
        stop(d, "2a-load-question");
        // "Load "<title>"?" fits the box on one line, right of the box's
        // middle too.
        if (count_like(d, kQuestionLineLeft, kQuestionLineTop, kQuestionLineRight, kQuestionLineBottom, kQuestionText,
                       40) < 30)
          d.fail("the load question is broken over two lines");
      }
      if (f == 15) d.tap_key(SDLK_RETURN);
      return f > 15 && !IsSaveLoadMenuOpen() && files_.logged("_global: load_init");
    });
    driver.then("the first page is shown again", 900, [this, first_page](play_driver& d) {
      if (top_process_name() == "Title") {
        d.fail("the load dropped the game to the title");
        return true;
      }
      if (top_process_name() != "Script" ||
          d.count_unlike(kTextLeft, kTextTop, kTextRight, kTextBottom, *first_page, 40) > 100)
        return false;
      stop(d, "2b-first-page-loaded");
      const std::string& log = files_.log();
      if (log.find("trial: the meadow", log.find("_global: load_init")) == std::string::npos)
        d.fail("the load did not enter the save point on the meadow");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The backlog over the first pages: the entry under the pointer is the one
// highlighted, wherever the pointer goes.
TEST_F(Playthrough, TheBacklogHighlightsTheEntryUnderThePointer)
{
  expect_played(start_game([this](play_driver& driver) {
    the_title_is_up(driver);
    driver.then("START is chosen", 300, [](play_driver& d) {
      if (d.step_frames() == 10) d.tap_key(SDLK_RETURN);
      return top_process_name() != "Title";
    });
    // Three pages read, the third waits for its click; Up opens the backlog.
    driver.then("three pages are read", 900, [this, begun_at = -1](play_driver& d) mutable {
      const int f = d.step_frames();
      if (begun_at < 0) {
        if (!files_.logged("greeting: hello") ||
            count_like(d, kTextLeft, kTextTop, kTextRight, kTextBottom, kWhite, 40) < 20)
          return false;
        begun_at = f;
      }
      const int t = f - begun_at;
      if (t > 0 && t <= 150 && t % 30 == 0) d.tap_key(SDLK_RETURN);
      if (t == 240) d.tap_key(SDLK_UP);
      return t >= 270;
    });
    // The quarters of the screen hold the entries, the newest in the last.
    const auto highlighted = [](play_driver& d, int quarter) {
      int blue = 0;
      for (int y = quarter * 180 + 20; y < quarter * 180 + 160; y += 4)
        for (int x = 4; x < 40; x += 4) {
          const uint32_t p = d.pixel(x, y);
          const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
          blue += b > r + 40 && b > g + 40;
        }
      return blue > 100;
    };
    driver.then("the pointer on each entry highlights it", 300, [highlighted](play_driver& d) {
      const int f = d.step_frames();
      const int targets[] = {3, 1, 2, 3};
      const int step = f / 30;
      if (step >= 4) return true;
      if (f % 30 == 0) d.point_at(300 + 40 * step, targets[step] * 180 + 90);
      if (f % 30 != 20) return false;
      stop(d, ("2c-backlog-hover-" + std::to_string(step)).c_str());
      for (int quarter = 1; quarter < 4; ++quarter)
        if (highlighted(d, quarter) != (quarter == targets[step]))
          d.fail("with the pointer on entry " + std::to_string(targets[step]) + ", entry " + std::to_string(quarter) +
                 (quarter == targets[step] ? " is not highlighted" : " is highlighted"));
      return false;
    });
  }));
  expect_no_error_line(files_.log());
}

// The lights wait for a click. The light under the pointer rises, but not
// from under it: a click, pressed and let go within a frame and coming
// with a move of the pointer, still finds it there and chooses it.
TEST_F(Playthrough, AnInstantClickChoosesTheRightLight)
{
  expect_played(start_game([](play_driver& driver) {
    the_title_is_up(driver);
    driver.then("START is chosen", 300, [](play_driver& d) {
      if (d.step_frames() == 10) d.tap_key(SDLK_RETURN);
      return top_process_name() != "Title";
    });
    driver.then("the pages lead to the lights", 3000, [](play_driver& d) {
      if (GetLinkState().shown) return true;
      if (d.step_frames() % 2 == 1) d.hold_key(SDLK_RETURN, 1);
      return false;
    });
    driver.then("an instant click on the right light chooses it", 120, [](play_driver& d) {
      const int f = d.step_frames();
      if (f == 10) d.point_at(kRightLightX, kLightY);
      if (f == 40) d.click(kRightLightX, kLightY);
      if (f <= 40 || GetLinkState().shown) return false;
      if (GetScriptVariable("Code") != 2) d.fail("the left light was chosen");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The game is killed the moment slot 1's file is complete; started again,
// it loads that save from the title.
TEST_F(Playthrough, ASaveOutlivesTheGameKilledRightAfterIt)
{
  const answer_page answer{files_.root / "answer-page"};
  const pid_t saving = start_game([this, &answer](play_driver& driver) {
    play_to_the_save_page(driver, files_, answer, false);
    // The step never ends: the game is killed once the slot is written. A
    // play whose stops failed before it ends there unsaved instead, since a
    // killed game never tells them.
    driver.then("slot 1 is saved", 600, [](play_driver& d) {
      if (!d.failures().empty()) return true;
      if (d.step_frames() == 3) d.tap_key(SDLK_RETURN);
      return false;
    });
  });
  ASSERT_TRUE(killed_once(saving, [&] { return files_.slot_1_saved(); }));

  expect_played(start_game([this, &answer](play_driver& driver) {
    load_slot_1_from_the_title(driver);
    the_saved_page_is_shown_again(driver, files_, answer);
  }));
  expect_no_error_line(files_.log());
}

// The base camp's Save ends the camp with "Result" 1: the demo's script
// opens the save page for it, and the base camp again once the page has
// closed; a game saved there loads back to the base camp. Its rows: Items,
// Switch, Options, Save, Load, Back.
TEST_F(Playthrough, SaveInTheBaseCampOpensTheSavePage)
{
  const answer_page answer;
  expect_played(start_game([this, &answer](play_driver& driver) {
    play_to_the_save(driver, files_, answer, false);
    // The answer's page is turned; no page comes between it and the camp.
    driver.then_unseen("the base camp opens", 3000, [this](play_driver& d) {
      if (!files_.logged("trial: way ")) return false;
      if (!files_.logged("party: ") && d.step_frames() % 10 == 9) d.tap_key(SDLK_RETURN);
      return files_.logged("camp: open kind 1: true") && top_process_name() == "Camp";
    });
    driver.then("Save is chosen in the base camp", 300, [this](play_driver& d) {
      const int f = d.step_frames();
      if (f == 30 || f == 40 || f == 50) d.tap_key(SDLK_DOWN);
      if (f == 60) d.tap_key(SDLK_RETURN);
      if (!IsSaveLoadMenuOpen() || f < 75) return false;
      stop(d, "6a-camp-save-page");
      if (!files_.logged("camp: kind 1 Result 1")) d.fail("the base camp did not end with Save");
      if (!files_.logged("camp: save page true")) d.fail("the save page was not opened");
      return true;
    });
    driver.then("the closed save page leads back to the base camp", 300, [this](play_driver& d) {
      if (d.step_frames() == 3) d.tap_key(SDLK_ESCAPE);
      if (count_lines(files_.log(), "camp: open kind 1: true") < 2) return false;
      if (files_.logged("camp: open kind 2")) d.fail("the camp went on to the shop");
      return true;
    });
    // Saved into slot 2 from there, the game is titled for the camp and
    // loads back to the base camp: the crossroads are not asked again.
    driver.then("the base camp's Save writes slot 2", 600, [this, saved_at = -1](play_driver& d) mutable {
      const int f = d.step_frames();
      if (f == 30 || f == 40 || f == 50) d.tap_key(SDLK_DOWN);
      if (f == 60) d.tap_key(SDLK_RETURN);
      if (f == 100) d.tap_key(SDLK_DOWN);
      if (f == 110) d.tap_key(SDLK_RETURN);
      if (saved_at < 0 && std::filesystem::exists(files_.root / "save" / "save002.dat")) saved_at = f;
      if (saved_at < 0) return false;
      if (f == saved_at + 8) d.tap_key(SDLK_RETURN);
      return f > saved_at + 8 && !IsSaveLoadMenuOpen() && count_lines(files_.log(), "camp: open kind 1: true") >= 3;
    });
    driver.then("the base camp's Load loads slot 2", 600, [this](play_driver& d) {
      const int f = d.step_frames();
      if (f == 30 || f == 40 || f == 50 || f == 60) d.tap_key(SDLK_DOWN);
      if (f == 70) d.tap_key(SDLK_RETURN);
      if (f == 110) d.tap_key(SDLK_DOWN);
      if (f == 120) d.tap_key(SDLK_RETURN);
      if (f == 130) d.tap_key(SDLK_UP);
      if (f == 140) d.tap_key(SDLK_RETURN);
      return f > 140 && files_.logged("_global: load_init");
    });
    driver.then("the loaded game resumes in the base camp", 600, [this](play_driver& d) {
      const std::string log = files_.log();
      const std::size_t loaded = log.find("_global: load_init");
      if (log.find("camp: open kind 1: true", loaded) == std::string::npos || top_process_name() != "Camp")
        return false;
      stop(d, "6b-camp-loaded");
      if (log.find("trial: ", loaded) != std::string::npos) d.fail("the load went back to the crossroads");
      const SaveHeader& saved = Slots().records[1].header;
      if (std::u16string(saved.title) != u"In the camp") d.fail("slot 2 is not titled for the camp");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The demo save resumes in the barn; once the barn is left the start script
// goes on after its camp.
TEST_F(Playthrough, FromTheCampThroughABattleFloorAndTheStaffRollBackToTheTitle)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    driver.plug_in_pad();
    load_slot_1_from_the_title(driver);
    driver.then_unseen("the camp opens", 600,
                       [](play_driver& d) { return top_process_name() == "Camp" && d.step_frames() >= 59; });
    driver.then("the camp's command menu opens", 1, [](play_driver& d) {
      stop(d, "6-camp");
      if (count_like(d, 70, 130, 186, 316, kMenuBox, 40) < 2000) d.fail("the command menu is not drawn");
      return true;
    });
    // The shop opens after the barn; Buy is chosen with the mouse.
    driver.then("the barn is left for the shop", 600, [this, open_at = 0](play_driver& d) mutable {
      const int f = d.step_frames();
      if (open_at == 0) {
        if (files_.logged("camp: open kind 2: true"))
          open_at = f;
        else if (f % 10 == 9)
          d.tap_key(SDLK_ESCAPE);
        return false;
      }
      if (f < open_at + 60) return false;
      stop(d, "6c-shop");
      if (count_like(d, kShopCommandsLeft, kShopCommandsTop, kShopCommandsRight, kShopCommandsBottom, kShopBox, 40) <
          5000)
        d.fail("the shop's command menu is not drawn");
      d.click(kBuyX, kBuyY);
      return true;
    });
    driver.then("the goods list shows its rows", 120, [](play_driver& d) {
      if (count_like(d, kGoodsLeft, kGoodsTop, kGoodsRight, kGoodsBottom, kShopBox, 40) < 60000) return false;
      if (d.step_frames() < 20) return false;
      stop(d, "6d-shop-goods");
      if (d.count_unlike(kGoodsLeft, kGoodsTop, kGoodsRight, kGoodsBottom, kShopBox, 80) < 3000)
        d.fail("the goods list shows no rows");
      return true;
    });
    driver.then("the shop is left", 600, [this](play_driver& d) {
      if (d.step_frames() % 10 == 9) d.tap_key(SDLK_ESCAPE);
      return files_.logged("efftest: walk");
    });
    // The walker stands on the effect-test scene's field; the pad's
    // button 1 hands control back to the script.
    driver.then("the effect-test scene shows the walker on its field", 120, [](play_driver& d) {
      if (d.step_frames() < 60) return false;
      stop(d, "6e-effect-test");
      if (count_like(d, kFieldLeft, kFieldTop, kFieldRight, kFieldBottom, kField, 16) < 80000)
        d.fail("the field is not drawn");
      if (count_like(d, 0, 0, 1280, 100, kEffectTestBackground, 16) < 100000)
        d.fail("the scene's background is not drawn");
      if (count_like(d, kWalkerLeft, kWalkerTop, kWalkerRight, kWalkerBottom, kWalkerClothes, 24) < 20)
        d.fail("the walker is not drawn");
      return true;
    });
    driver.then("the effect-test scene is left with the pad", 600, [this](play_driver& d) {
      if (d.step_frames() % 60 == 59) d.tap_button(SDL_CONTROLLER_BUTTON_B);
      return files_.logged("efftest: left");
    });
    // The dungeon opens a battle on a room of one floor: the floor is drawn
    // under the scene, the dungeon's page over it. The floor is looked at a
    // second after the battle runs, 60 frames of 1/60 s, in 15
    // fast-forwarded frames.
    driver.then("the battle floor shows under the dungeon's page", 600, [this, run_at = 0](play_driver& d) mutable {
      const int f = d.step_frames();
      if (run_at == 0 && files_.logged("dungeon: run true")) {
        run_at = f;
        d.fast_forward(true);
      }
      if (run_at == 0 || f < run_at + 15) return false;
      d.fast_forward(false);
      stop(d, "6b-battle-floor");
      if (!files_.logged("dungeon: Quiet Hall loaded true")) d.fail("the hall's floor was not loaded");
      if (!files_.logged("dungeon: party placed true")) d.fail("the party was not placed on the floor");
      if (count_like(d, kFloorLeft, kFloorTop, kFloorRight, kFloorBottom, kFloorTile, 16) < kFloorPixels)
        d.fail("the room's floor is not drawn");
      if (count_like(d, kWallLeft, kWallTop, kWallRight, kWallBottom, kWallFace, 24) < 20000)
        d.fail("the room's far wall is not drawn");
      if (count_like(d, kSkyLeft, kSkyTop, kSkyRight, kSkyBottom, kSky, 40) > 0) d.fail("the meadow covers the floor");
      if (count_like(d, kFloorLeft, kFloorTop, kFloorRight, kFloorBottom, kFigureClothes, 16) < 500)
        d.fail("the party's figure is not drawn");
      if (d.count_unlike(kTextLeft, kTextTop, kTextRight, kTextBottom, kFloorTile, 40) < 1000)
        d.fail("the page shows no text over the floor");
      return true;
    });
    // Each floor's page is read and two steps east reach its stairs; the
    // first floor's stairs lead down to the second, where a valet joins,
    // and the second's out of the dungeon.
    for (const int floor_no : {1, 2}) {
      driver.then("the page read, the battle is the player's", 300, [this, floor_no](play_driver& d) {
        if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
        return count_lines(files_.log(), "dungeon: the battle is the player's") >= floor_no;
      });
      // Aki, Ren and Sora make the party: on the first floor the switch
      // key hands control from Aki to Ren.
      if (floor_no == 1)
        driver.then_unseen("the switch key hands control to the next heroine", 600, [this](play_driver& d) {
          if (d.step_frames() % 60 == 30) d.tap_key(SDLK_z);
          return files_.logged("battle: heroine 20 takes charge");
        });
      // Each player turn opens with a line in the log; a step is taken only
      // once the turn before it has opened, so that each arrow is one turn
      // in which the enemies act too. An arrow steps as it is pressed.
      driver.then_unseen("two steps east reach the stairs", 1800,
                         [this, floor_no, taps = 0, opened_at_tap = 0](play_driver& d) mutable {
                           const std::string& log = files_.log();
                           if (count_lines(log, "battle: turn 1 opens") < floor_no) return false;
                           const int opened = count_lines(log, "battle: turn ");
                           if (taps == 2) return opened > opened_at_tap;
                           if (opened > opened_at_tap && d.step_frames() % 10 == 0) {
                             opened_at_tap = opened;
                             ++taps;
                             d.hold_key(SDLK_RIGHT, 6);
                           }
                           return false;
                         });
      // The stop is the question's first drawn frame.
      driver.then_unseen("the stairs ask, and yes leaves the floor", 600,
                         [this, floor_no, stopped = false](play_driver& d) mutable {
                           if (a_question_is_up()) {
                             d.draw_next();
                             if (!stopped && d.look()) {
                               stop(d, floor_no == 1 ? "6f-stairs-question" : "6g-second-floor-stairs");
                               stopped = true;
                             }
                           }
                           press_yes_to_the_question(d);
                           return count_lines(files_.log(), "dungeon: released") >= floor_no;
                         });
    }
    driver.then("both floors ended through the stairs after turns were played", 1, [this](play_driver& d) {
      const std::string& log = files_.log();
      if (count_lines(log, "dungeon: stairs true") != 2) d.fail("the stairs were not placed on both floors");
      // The third floor opens as the second is left.
      if (count_lines(log, "dungeon: party placed true") != 3) d.fail("the party was not placed on each floor");
      if (!files_.logged("dungeon: valet 1001 joins true")) d.fail("no valet joined on the second floor");
      if (count_lines(log, "dungeon: battle over, result 4, value 1") != 2)
        d.fail("the floors did not end through the stairs");
      if (count_lines(log, "battle: turn ") < 6) d.fail("no turn was played");
      return true;
    });
    the_boss_falls_and_the_reward_goes_to_storage(driver, files_);
    back_in_the_camp_the_reward_is_in_the_storage_list(driver, files_);
    driver.then("the closing page leads to the staff roll", 20000, [this, rolling_at = 0](play_driver& d) mutable {
      const int f = d.step_frames();
      if (top_process_name() != "Staffroll") {
        if (f % 10 == 9) d.tap_key(SDLK_RETURN);
        return false;
      }
      // The roll cannot be skipped on a first viewing: it is fast-forwarded.
      if (rolling_at == 0) {
        rolling_at = f;
        d.fast_forward(true);
      }
      // The roll's first picture rises from the bottom edge as it begins.
      if (f == rolling_at + 45 && d.count_unlike(0, 0, 1280, 720, 0x000000, 40) < 200)
        d.fail("the staff roll is still black three seconds after it began");
      if (f < rolling_at + 60 || (f - rolling_at) % 30 != 0 || d.count_unlike(320, 0, 960, 720, 0x000000, 40) < 200)
        return false;
      stop(d, "7-staff-roll");
      if (!files_.logged("trial: staff roll true")) d.fail("the staff roll did not begin");
      return true;
    });
    driver.then("the roll ends in the title", 20000, [this](play_driver& d) {
      if (top_process_name() != "Title" || !files_.logged("trial: the end")) return false;
      d.fast_forward(false);
      return true;
    });
    driver.then_unseen("the title comes again", 600, [](play_driver& d) { return d.step_frames() >= 59; });
    driver.then("the title is shown again", 1, [](play_driver& d) {
      stop(d, "8-title-again");
      if (count_like(d, 400, 60, 880, 220, kTitleLetters, 24) < 2000) d.fail("the title's letters are not shown");
      // The closing page's meadow shows the gallery's meadow, sun, Aria,
      // Bran and Hinaro; only the dusk of the opening pages is left.
      for (const int entry : {0, 1, 2, 3, 5})
        if (EntrySeenState(entry) != 2) d.fail("gallery entry " + std::to_string(entry) + " is not seen");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}
