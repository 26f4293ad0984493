// What a player sees of the load page: the snapshot of a save in its cell,
// read back from the device.
#include "menu_toolkit/menu_fixture.h"
#include "backends/text_startup.h"
#include "foundation/resource_paths.h"
#include "menu_toolkit/widgets.h"
#include "support/bmp_image.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/snapshot.h"
#include "system_menus/save_load_pages/save_load_appearances.h"
#include "system_menus/save_load_pages/save_load_menu.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Fully opaque, because the pixel read back from the device is compared with all four bytes; the
// BMP itself stores only the lower three.
constexpr uint32_t kSnapshotColour = 0xFF20C040;

// A 24-bit BMP of one colour.
std::vector<uint8_t> solid_bmp(uint32_t width, uint32_t height, uint32_t argb)
{
  return bmp24(width, height, [argb](uint32_t, uint32_t) { return argb & 0xFFFFFFu; });
}

// Points the user folder at the fixture's own and creates save inside it, so a page finds the
// snapshot by its normal path.
class LoadPageDrawTest : public MenuFixture {
 protected:
  void SetUp() override
  {
    MenuFixture::SetUp();
    text_engine::Initialize();
    ::setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    std::filesystem::create_directories(folder_.path() / "save");
  }
  void TearDown() override
  {
    // Pages are closed while the device and menu system of the base fixture still exist; the
    // shared slot table is emptied for the next test.
    CloseAllPages();
    Slots() = SlotTable{};
    ::unsetenv("GAME_USER_ROOT");
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    MenuFixture::TearDown();
  }
};

}  // namespace

TEST_F(LoadPageDrawTest, ASaveShowsItsSnapshotInItsCell)
{
  const int slot = 3;
  // The record is made by hand and marked as loaded, so no save file is needed; only the snapshot
  // is on disk.
  SlotRecord& record = Slots().records[slot];
  record.valid = 1;
  record.header.marker = 0xFFFFFFFF;
  record.header.title[0] = u'A';
  record.time = FILETIME{0, 30000000};
  Slots().loaded = true;
  const std::vector<uint8_t> bmp = solid_bmp(64, 36, kSnapshotColour);
  ASSERT_TRUE(WriteSnapshotFile(SlotFilePath(slot, u".bmp"), slot, u"Scene", bmp.data(), bmp.size(), false));

  PushPage(MakeSaveLoadPage(false, true, false, -1, -1));
  auto& page = static_cast<save_load_menu_t&>(*PageStack().front());
  ASSERT_NE(page.item(slot), nullptr);
  ASSERT_NE(page.item(slot)->thumbnail, nullptr);
  widgets_frame();
  widgets_frame();
  const save_load_layout& l = page.layout();
  // The picture is centred in the height of its cell and keeps the same margin on the right. A
  // cell 60 high with a picture of 54 would give 3.
  const int margin = (l.cell_height - l.thumb_height) / 2;
  const int thumb_right = l.grid_x + l.cell_width - margin;
  // Multiplying the slot by the cell height works because slot 3 is in the first column; one cell
  // further down is slot 4.
  const int x = thumb_right - l.thumb_width / 2, y = l.grid_y + slot * l.cell_height + l.cell_height / 2;
  EXPECT_EQ(pixel(x, y), kSnapshotColour) << "the snapshot of slot 3";
  EXPECT_NE(pixel(x, y + l.cell_height), kSnapshotColour) << "slot 4 holds none";

  constexpr uint32_t kLoadLines = 0xFF9B7979;
  // Probed halfway down a row, so that a line between rows cannot be mistaken for the one between
  // columns.
  EXPECT_EQ(pixel(l.grid_x + l.cell_width, l.grid_y + 2 * l.cell_height + l.cell_height / 2), kLoadLines)
      << "the line between the columns";
  EXPECT_EQ(pixel(l.grid_x + 10, l.grid_y + 3 * l.cell_height), kLoadLines) << "a line between rows";
  EXPECT_EQ(pixel(l.tab_x + l.tab_width, l.tab_y + 4), kLoadLines) << "a tab's separator";
}

TEST_F(LoadPageDrawTest, TheSlotCursorsCornersSitOnHalfPixels)
{
  save_load_menu_t::cursor_appearance_t cursor;
  cursor.SetSize(100.4f, 50.2f);
  menu2::SAppearanceParam placed;
  placed.x = 10.3f;
  placed.y = 20.6f;
  dev()->BeginScene();
  menu2::DrawAppearance(cursor, placed);
  dev()->EndScene();
  EXPECT_FLOAT_EQ(cursor.positions[0].x, 9.5f);
  EXPECT_FLOAT_EQ(cursor.positions[0].y, 20.5f);
  EXPECT_FLOAT_EQ(cursor.positions[2].x, 110.5f);
  EXPECT_FLOAT_EQ(cursor.positions[2].y, 70.5f);
}
