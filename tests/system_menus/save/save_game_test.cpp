/*
 * Drives the save module through its command ids and checks the results against the files on disk,
 * the slot table, the script variables and the log. A typical test sets variables, lets
 * BuildSaveData capture them in a record, writes that record with SaveGameData, changes the
 * variables and loads the slot again. Setting a variable therefore reaches a file only after
 * another BuildSaveData. The later tests swap in their own scenario link or game data store for
 * the length of one test.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/little_endian.h"
#include "platform/process_start.h"
#include "save_game_fixture.h"
#include "script/script_variables.h"
#include "system_menus/save/memory_variables.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/scenario_link.h"
#include "system_menus/save/script_slot_commands.h"

namespace {

const std::u16string kTitle = u"Ch.1";

// Builds the record and writes it to the automatic ring in one call, with no command id.
int AutoSave() { return BuildSaveData(&kTitle, nullptr, {.save_now = true}); }

class SaveGameTest : public save_game_test {};

TEST_F(SaveGameTest, SaveResults)
{
  EXPECT_EQ(BuildSaveData(&kTitle, nullptr), kSaveDone);
  // These ids lie just outside the ranges: 40511 and 40311 would mean slot 111, one past the
  // interrupt slot, and 40199 is below the first load id.
  EXPECT_EQ(SaveGameData(40511, true), kNoSlot);
  EXPECT_EQ(SaveGameData(40199, true), kNoSlot);
  EXPECT_EQ(LoadGameData(40311), kNoSlot);
  // A save id is 40400 plus the slot, and the file number is the slot plus one, so 40403 is slot 3
  // and writes save004.dat. Load ids count from 40200 in the same way.
  EXPECT_EQ(SaveGameData(40403, false), kSaveDone);
  const std::string first = bytes(4);
  // The new value makes the next image differ, so the byte comparisons can tell a refused save
  // from one that overwrote the file.
  SetScriptVariable("x", 2);
  BuildSaveData(&kTitle, nullptr);
  EXPECT_EQ(SaveGameData(40403, false), kSlotOccupied);
  EXPECT_EQ(bytes(4), first);
  EXPECT_EQ(SaveGameData(40403, true), kSaveDone);
  EXPECT_NE(bytes(4), first);
  SaveRecord read;
  ASSERT_TRUE(ReadSaveImage(folder_.wide("save/save004.dat").c_str(), 0, read));
  EXPECT_STREQ(read.header.filename, "savepoint");
  // No label was passed to BuildSaveData, so the record carries the one at which SetUp entered the
  // script.
  EXPECT_STREQ(read.header.label, "top");
  EXPECT_EQ(std::u16string(read.header.title), kTitle);
}

// Before the first save point the record names no script to enter again:
// a save of it could never be loaded, so it is refused, not reported done.
TEST_F(SaveGameTest, BeforeASavePointASaveIsRefused)
{
  EXPECT_FALSE(SavePointPassed());
  EXPECT_EQ(SaveGameData(40400, true), kSaveWriteFailed) << "the quick save";
  EXPECT_EQ(SaveGameData(40401, true), kSaveWriteFailed);
  LoadSlotHeaders(true);
  EXPECT_FALSE(Slots().records[0].valid);
  EXPECT_FALSE(Slots().records[1].valid);
  BuildSaveData(&kTitle, nullptr);
  EXPECT_TRUE(SavePointPassed());
  EXPECT_EQ(SaveGameData(40401, true), kSaveDone);
}

TEST_F(SaveGameTest, StarTitleKeepsTheScenarioTitleAndNoTitleRefreshesOnlyTheGameData)
{
  BuildSaveData(&kTitle, nullptr);
  const std::u16string star = u"*";
  const std::string label = "camp";
  SetScriptVariable("later", 1);
  BuildSaveData(&star, &label);
  EXPECT_EQ(std::u16string(NormalSaveRecord().header.title), kTitle);
  EXPECT_STREQ(NormalSaveRecord().header.label, "camp");
  // Taken after the second build, so this copy of the variables' chunk is the state that the call
  // without a title must leave alone.
  const std::vector<uint8_t> chunk(NormalSaveRecord().body.begin(),
                                   NormalSaveRecord().body.begin() + NormalSaveRecord().chunks[0].size);
  SetScriptVariable("even_later", 1);
  BuildSaveData(nullptr, nullptr);
  ASSERT_EQ(NormalSaveRecord().chunks.size(), 2u);
  EXPECT_TRUE(std::equal(chunk.begin(), chunk.end(), NormalSaveRecord().body.begin()));
}

TEST_F(SaveGameTest, AutomaticRingAndTheOneSecondRule)
{
  // The five saves fill slots 100 to 104, that is files 101 to 105, and the global data file
  // matches the newest of them.
  for (int i = 0; i < 5; ++i) {
    Advance(5);
    ASSERT_EQ(AutoSave(), kSaveDone);
  }
  EXPECT_EQ(CurrentAutoSlot(), 104);
  EXPECT_TRUE(exists(105));
  EXPECT_EQ(bytes(980), bytes(105));
  ASSERT_EQ(LoadGameData(40304), kSaveDone);
  // Half a second after loading slot 104 the save reuses that slot; one more second lets the ring
  // move on to 105.
  Advance(0.5);
  AutoSave();
  EXPECT_EQ(CurrentAutoSlot(), 104);
  Advance(1.0);
  AutoSave();
  EXPECT_EQ(CurrentAutoSlot(), 105);
  // Slot 103 is not the ring's current slot, so loading it holds nothing back: the immediate save
  // goes to 106.
  ASSERT_EQ(LoadGameData(40303), kSaveDone);
  AutoSave();
  EXPECT_EQ(CurrentAutoSlot(), 106);
  // Placed on the last slot of the ring to show the wrap from 109 to 100.
  CurrentAutoSlot() = 109;
  AutoSave();
  EXPECT_EQ(CurrentAutoSlot(), 100);
}

TEST_F(SaveGameTest, FailedWritesAreReportedAndLeaveTheTable)
{
  struct row {
    UINT id;
    int file;
    const char* line;
  };
  const row rows[] = {{40400, 1, "saveload:SaveGameData: error. Normal game data(1) save error."},
                      {40500, 101, "saveload:SaveGameData: error. Auto game data(101) save error."},
                      {40510, 111, "saveload:SaveGameData: error. Interrupt game data(111) save error."}};
  BuildSaveData(&kTitle, nullptr);
  // The last row saves the interrupt record, which is separate from the normal one and has to be
  // built too.
  BuildSaveData(&kTitle, nullptr, {.interrupt = true});
  LoadSlotHeaders(false);
  for (const row& r : rows) {
    // A directory under the save file's own name blocks the write whatever rights the test runs
    // with, which file permissions would not do for root.
    std::filesystem::create_directories(file(r.file) / "inner");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SaveGameData(r.id, true), kSaveWriteFailed) << r.file;
    EXPECT_EQ(CountLines(::testing::internal::GetCapturedStderr(), r.line), 1) << r.line;
    // The table counts from zero and files from one, so file 101 is record 100.
    EXPECT_FALSE(Slots().records[r.file - 1].valid);
  }
}

// Room for writes runs out in a child: a file-size limit, or a full disk (a
// tiny tmpfs over the save folder, where the child may mount one). The save
// fails as a failed write does, leaves no temporary file, and the child goes
// on. The child's exit code: 0 as expected, 1 not, 77 when it could not
// make its full disk.
enum class no_room { file_size_limit, full_disk };

int save_without_room(const std::filesystem::path& folder, no_room kind)
{
  // Has to come before the limit is set: a write past RLIMIT_FSIZE raises SIGXFSZ, which by
  // default ends the process before the save can report failure.
  let_oversized_writes_fail();
  if (kind == no_room::file_size_limit) {
    const rlimit limit{64, 64};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
  } else {
    // A mount namespace alone needs privilege; the second attempt adds a user namespace, which can
    // grant the right to mount inside it.
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
    // Makes the mounts private, so the tmpfs does not spread to the parent's view of the folder.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return 77;
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // The flush pushes each block out of the stream's buffer, so lack of room ends the loop here.
    // At 4096 bytes a block, 64k holds at most 16.
    while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {}
  }
  SetScriptVariable("x", 1);
  BuildSaveData(&kTitle, nullptr);
  const int result = SaveGameData(40403, true);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind("TLX", 0) == 0) return 1;
  const bool cleanly = result == kSaveWriteFailed && !std::filesystem::exists(folder / "save004.dat");
  // Still running: the next save is refused the same way.
  return cleanly && SaveGameData(40404, true) == kSaveWriteFailed ? 0 : 1;
}

TEST_F(SaveGameTest, ASaveWithoutRoomFailsCleanlyAndTheGameGoesOn)
{
  for (no_room kind : {no_room::file_size_limit, no_room::full_disk}) {
    // Each kind gets its own child, since neither the lowered hard limit nor the new namespace
    // should reach the tests that follow.
    const pid_t child = ::fork();
    // _exit keeps the child from running on into the rest of the test and its clean-up, which
    // would delete the folder the parent still uses.
    if (child == 0) ::_exit(save_without_room(folder_.path() / "save", kind));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    // The file-size limit comes first in the list, so it has already been checked when a missing
    // tmpfs skips the rest.
    if (kind == no_room::full_disk && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << int(kind);
  }
}

TEST_F(SaveGameTest, GlobalDataFileFailureIsLoggedAndTheSaveStands)
{
  // Blocks only the global data file; the automatic save's own slot can still be written and must
  // remain valid.
  std::filesystem::create_directories(file(980) / "inner");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(AutoSave(), kSaveDone);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(log, "saveload:SaveGameData: error. Global game data(980) save error."), 1) << log;
  EXPECT_TRUE(Slots().records[100].valid);
}

TEST_F(SaveGameTest, RoundTripRestoresVariablesAndReentersAtTheLabel)
{
  SetScriptVariable("gold", 120);
  // Both 32-bit halves are set, so the check below shows that the whole 64-bit cell survives the
  // trip.
  ScriptVariables()["pair"] = CellFromWords(0xFFFFFFFFu, 7);
  const std::string label = "after_boss";
  BuildSaveData(&kTitle, &label);
  ASSERT_EQ(SaveGameData(40402, true), kSaveDone);
  SetScriptVariable("gold", 0);
  // Created after the save, so it must be gone after the load: the store is replaced, not merged.
  SetScriptVariable("stray", 1);
  // The script appends to these globals, so clearing them first makes the values below count just
  // the load: one jump and one load_init.
  ASSERT_TRUE(Lua("entered = nil load_inits = nil"));
  ASSERT_EQ(LoadGameData(40202), kSaveDone);
  EXPECT_EQ(GetScriptVariable("gold"), 120);
  EXPECT_EQ(ScriptVariables().count("stray"), 0u);
  EXPECT_EQ(GetScriptVariableRaw("pair"), std::make_pair(0xFFFFFFFFu, 7u));
  EXPECT_EQ(Global("entered"), "after_boss ");
  EXPECT_EQ(Global("load_inits"), "1");
  EXPECT_EQ(LastLoadedSlot(), 2);
}

TEST_F(SaveGameTest, MemoryVariablesComeFromTheGlobalDataFile)
{
  AddMemoryVariableName("Clear1");
  AddMemoryVariableName("Clear2");
  SetScriptVariable("Clear1", 7);
  SetScriptVariable("Clear2", 3);
  BuildSaveData(&kTitle, nullptr);
  SaveGameData(40401, true);
  ASSERT_EQ(LoadGameData(40201), kSaveDone);  // no global data file yet: the save's values stay
  EXPECT_EQ(GetScriptVariable("Clear1"), 7);
  AutoSave();  // writes save980.dat with Clear1 = 7
  SetScriptVariable("Clear1", 9);
  BuildSaveData(&kTitle, nullptr);
  SaveGameData(40402, true);
  // Slot 2 was saved with Clear1 = 9, but the global data file still says 7, and its value wins.
  ASSERT_EQ(LoadGameData(40202), kSaveDone);
  EXPECT_EQ(GetScriptVariable("Clear1"), 7);
  AddMemoryVariableName("Clear3");  // registered after the file was written: 0 after a load
  SetScriptVariable("Clear3", 5);
  BuildSaveData(&kTitle, nullptr);
  SaveGameData(40403, true);
  ASSERT_EQ(LoadGameData(40203), kSaveDone);
  EXPECT_EQ(GetScriptVariable("Clear3"), 0);
  EXPECT_EQ(ScriptVariables().count("Clear3"), 1u);
}

TEST_F(SaveGameTest, RedefiningAMemoryVariableAppendsThenOverwritesInPlace)
{
  const std::string name = "Fresh";
  EXPECT_FALSE(RedefinitionMemoryVar(&name));  // no global data file yet
  SetScriptVariable("a", 1);
  AutoSave();
  SaveRecord before;
  ASSERT_TRUE(ReadSaveImage(folder_.wide("save/save980.dat").c_str(), 0, before));
  // The size of the variables' chunk, read from the body itself. It also marks where a new entry
  // will be appended.
  const uint32_t chunk = load_le32(before.body.data() + 8);
  SetScriptVariable("Fresh", 4);
  ASSERT_TRUE(RedefinitionMemoryVar(&name));
  SaveRecord once;
  ASSERT_TRUE(ReadSaveImage(folder_.wide("save/save980.dat").c_str(), 0, once));
  // The new entry is the name with its terminator, 6 bytes for "Fresh", plus an 8-byte value. The
  // chunk and the body both grow by 14, and whatever followed the chunk moves up by as much.
  EXPECT_EQ(load_le32(once.body.data() + 8), chunk + 6 + 8);
  EXPECT_EQ(once.body.size(), before.body.size() + 14);
  EXPECT_EQ(std::memcmp(once.body.data() + chunk, "Fresh\0\4\0\0\0\0\0\0\0", 14), 0);
  EXPECT_TRUE(std::equal(before.body.begin() + chunk, before.body.end(), once.body.begin() + chunk + 14));
  SetScriptVariable("Fresh", 5);
  ASSERT_TRUE(RedefinitionMemoryVar(&name));
  SaveRecord twice;
  ASSERT_TRUE(ReadSaveImage(folder_.wide("save/save980.dat").c_str(), 0, twice));
  EXPECT_EQ(twice.body.size(), once.body.size());
  // The value starts after the 6 name bytes, low byte first; only it changes from 4 to 5, and the
  // size stays put.
  EXPECT_EQ(twice.body[chunk + 6], 5);
  const std::string empty;
  const std::string file_before = bytes(980);
  EXPECT_FALSE(RedefinitionMemoryVar(&empty));
  EXPECT_EQ(bytes(980), file_before);
}

TEST_F(SaveGameTest, TheInterruptSaveIsConsumedAndRecoveredOnce)
{
  SetScriptVariable("hp", 3);
  ASSERT_EQ(BuildSaveData(&kTitle, nullptr, {.save_now = true, .interrupt = true}), kSaveDone);
  ASSERT_TRUE(exists(111));
  const std::string saved = bytes(111);
  ASSERT_EQ(LoadGameData(40310), kSaveDone);
  // Loading moves the interrupt save from file 111 to 311, so a second load finds nothing until
  // RecoverInterruptSlot moves it back.
  EXPECT_FALSE(exists(111));
  EXPECT_EQ(bytes(311), saved);
  EXPECT_FALSE(Slots().records[110].valid);
  EXPECT_EQ(LoadGameData(40310), kLoadUnreadable);
  // A leftover picture beside the slot must not outlive the recovery.
  put(111, "stale", ".bmp");
  EXPECT_TRUE(RecoverInterruptSlot());
  EXPECT_EQ(bytes(111), saved);
  EXPECT_FALSE(exists(311));
  EXPECT_FALSE(exists(111, ".bmp"));
  EXPECT_TRUE(Slots().records[110].valid);
  ASSERT_EQ(LoadGameData(40310), kSaveDone);
  EXPECT_TRUE(RecoverInterruptSlot());
  EXPECT_TRUE(exists(111));
  EXPECT_FALSE(exists(311));
  EXPECT_TRUE(RecoverInterruptSlot());  // nothing more to do
  EXPECT_TRUE(exists(111));
}

TEST_F(SaveGameTest, ScriptNamesFromASaveMustBeBare)
{
  // The first four names hold a path part or are empty; the last is bare but has no script file.
  // Each must fail the restore and log one error.
  for (const char* name : {"../evil", "a\\b", "", "..", "missing_script"}) {
    SaveRecord record = MakeRecord(kTitle, {{"v", 1}}, "", name);
    put(8, PackRecord(record));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LoadGameData(40207), kRestoreFailed) << name;
    EXPECT_EQ(CountLines(::testing::internal::GetCapturedStderr(), "saveload:LoadGameData: error."), 1) << name;
  }
}

TEST_F(SaveGameTest, DamagedSaveLoadsNothingAndChangesNothing)
{
  SetScriptVariable("keep", 1);
  BuildSaveData(&kTitle, nullptr);
  SaveGameData(40400, true);
  const std::string good = bytes(1);
  // Cuts three bytes off a good file and stores it as slot 1, so the load must fail before it
  // touches variables, record or files.
  put(2, good.substr(0, good.size() - 3));
  const SaveRecord normal = NormalSaveRecord();
  const std::vector<std::string> files = listing();
  SetScriptVariable("keep", 2);
  EXPECT_EQ(LoadGameData(*ScriptLoadCommand(1)), kLoadUnreadable);
  EXPECT_EQ(GetScriptVariable("keep"), 2);
  EXPECT_EQ(NormalSaveRecord().body, normal.body);
  EXPECT_EQ(listing(), files);
  EXPECT_EQ(bytes(1), good);
  EXPECT_EQ(ScriptLoadCommand(-1), 40309u);  // no automatic save: 109
  EXPECT_EQ(CurrentAutoSlot(), 109);
  EXPECT_EQ(LoadGameData(40309), kLoadUnreadable);
  EXPECT_EQ(GetScriptVariable("keep"), 2);
  // Slot 111 is past the interrupt slot and yields no command; from Lua the same number is ignored
  // without raising an error.
  EXPECT_EQ(ScriptLoadCommand(111), std::nullopt);
  ASSERT_TRUE(Lua("_LoadGameData(111) _LoadGameData(0)"));
  EXPECT_EQ(LoadGameData(*ScriptLoadCommand(0)), kSaveDone);
  EXPECT_EQ(GetScriptVariable("keep"), 1);
  EXPECT_FALSE(Lua("_LoadGameData('x')"));
  EXPECT_NE(last_error_.find("error in function '_LoadGameData'."), std::string::npos) << last_error_;
  EXPECT_FALSE(Lua("_LoadGameData(1, 2)"));
  EXPECT_NE(last_error_.find("[no object]"), std::string::npos) << last_error_;
}

TEST_F(SaveGameTest, ScriptSlotCommandsCarryTheModeInTheHighWord)
{
  struct Case {
    UINT base;
    int slot, mode;
    uint32_t parameter;
  };
  // The command id is the low word: 40405 is 0x9DD5. Mode -1 puts 0x7F01 above it, mode 3 puts
  // 0x7F00, and mode 0 adds nothing. Slots 111 and -2 have no command, so their low word is 0,
  // though -2 keeps its mode.
  const Case cases[] = {{40400, 5, 0, 40405},
                        {40400, 5, -1, 0x7F019DD5},
                        {40400, 111, 0, 0},
                        {40200, 110, 3, 0x7F009D76},
                        {40200, -2, -1, 0x7F010000}};
  for (const Case& c : cases) EXPECT_EQ(SlotCommandParameter(c.base, c.slot, c.mode), c.parameter) << c.slot;
}

// A scenario whose replay state is fixed, and which keeps what a load
// hands back.
class replay_link : public null_scenario_save_link {
 public:
  uint32_t replay_position() override { return 42u; }
  // Nine bytes go in, but the load hands back eight: the odd last byte is not carried.
  std::vector<uint8_t> replay_records() override { return {1, 2, 3, 4, 5, 6, 7, 8, 9}; }
  void replay_after_load(uint32_t position, std::vector<uint8_t> records) override
  {
    replayed_position = position;
    replayed = std::move(records);
  }
  uint32_t replayed_position = 0;
  std::vector<uint8_t> replayed;
};

TEST_F(SaveGameTest, ReplayStateTravelsInTheExtraBlock)
{
  replay_link link;
  const scoped_install<scenario_save_link> installed(scenario_link(), link);
  BuildSaveData(&kTitle, nullptr);
  SaveGameData(40405, true);
  ASSERT_EQ(LoadGameData(40205), kSaveDone);
  EXPECT_EQ(link.replayed_position, 42u);
  EXPECT_EQ(link.replayed, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  // A count beyond the records held is limited to those present.
  SaveRecord record = MakeRecord(kTitle, {}, "", "savepoint");
  // Little-endian words: the second is the position, 9, and the third the record count, 5, more
  // than the eight bytes after it can hold.
  record.extra = {1, 0, 0, 0, 9, 0, 0, 0, 5, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
  put(7, PackRecord(record));
  ASSERT_EQ(LoadGameData(40206), kSaveDone);
  EXPECT_EQ(link.replayed_position, 9u);
  EXPECT_EQ(link.replayed.size(), 8u);
}

TEST_F(SaveGameTest, GameDataBlockComesFromTheStore)
{
  struct store_double : game_data_codec_t {
    bool encode(std::vector<uint8_t>& out) override
    {
      if (refuse_encoding) return false;
      // Appends to the buffer, and the four bytes become the record's second chunk.
      out.insert(out.end(), {'D', 'A', 'T', 'A'});
      return true;
    }
    bool decode(const uint8_t* begin, const uint8_t* end) override
    {
      // Keeps the bytes before judging them, so the test can see what was handed over; anything
      // but "DATA" is refused.
      decoded.assign(begin, end);
      return decoded == "DATA";
    }
    std::string decoded;
    bool refuse_encoding = false;
  } store;
  const scoped_install<game_data_codec_t> installed(game_data_codec(), store);
  std::string& decoded = store.decoded;
  BuildSaveData(&kTitle, nullptr);
  ASSERT_EQ(NormalSaveRecord().chunks.size(), 2u);
  EXPECT_EQ(NormalSaveRecord().chunks[1].size, 4u);
  SaveGameData(40409, true);
  ASSERT_EQ(LoadGameData(40209), kSaveDone);
  EXPECT_EQ(decoded, "DATA");
  put(11, PackRecord(MakeRecord(kTitle, {}, "BAD!", "savepoint")));
  // A block the store refuses (a damaged battle in it, say) fails the load
  // and leaves the slot and every other file as they were.
  std::vector<std::string> before;
  // Joining name and content makes one comparison catch a renamed, added or altered file.
  for (const std::string& name : listing()) before.push_back(name + temp_folder::read(folder_.path() / "save" / name));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(LoadGameData(40210), kRestoreFailed);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(log, "saveload:LoadGameData: error. The game data block (4 bytes at"), 1) << log;
  std::vector<std::string> after;
  for (const std::string& name : listing()) after.push_back(name + temp_folder::read(folder_.path() / "save" / name));
  EXPECT_EQ(after, before);
  store.refuse_encoding = true;
  EXPECT_EQ(BuildSaveData(&kTitle, nullptr, {.save_now = true}), kRestoreFailed);
  // A refused encoding fails the save and leaves the game data chunk in place with size zero.
  EXPECT_EQ(NormalSaveRecord().chunks.back().size, 0u);
}

}  // namespace
