// The save snapshot: a still scene raises the request, short actions keep
// it waiting, the thumbnail has the size of the mosaic setting, the saves
// waiting for it receive it once the frame stood still, and a screen left
// alone copies nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "platform/d3d9_impl.h"
#include "scene_fixture.h"
#include "script/scene/save_points.h"
#include "script/scene/save_snapshot.h"
#include "script/null_script_services.h"
#include "script/script_services.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"

namespace {

struct WrittenThumbnail {
  int slot;
  bool had_picture;
  bool mosaic;
  std::u16string name;
};
std::vector<WrittenThumbnail> g_written;

class recording_save_data : public null_save_data_service {
 public:
  bool write_thumbnail(int slot, D3DTexture* texture, bool mosaic, std::u16string_view name) override
  {
    g_written.push_back({slot, texture != nullptr, mosaic, std::u16string(name)});
    return texture != nullptr;
  }
};

struct running_battle : null_battle_service {
  bool battle_running() override { return true; }
};

struct open_system_menu : null_system_menu_service {
  bool page_open() override { return true; }
};

class SaveSnapshotTest : public SceneTest {
 protected:
  recording_save_data save_data_;
  scoped_install<save_data_service> save_data_installed_{scenario_save_data(), save_data_};
  void SetUp() override
  {
    SceneTest::SetUp();
    ResetSaveSnapshot();
    SavePoints() = SavePointState{};
    g_written.clear();
  }
  void TearDown() override
  {
    ResetSaveSnapshot();
    SavePoints() = SavePointState{};
    StoreSystemFlagValue(ThumbnailMosaic, 0);
    SceneTest::TearDown();
  }
  static uint16_t Texel16(D3DTexture* texture, int x, int y)
  {
    auto* t = static_cast<IDirect3DTexture9*>(texture->texture);
    D3DLOCKED_RECT lr{};
    const RECT r{x, y, x + 1, y + 1};
    uint16_t v = 0xFFFF;
    if (FAILED(t->LockRect(0, &lr, &r, D3DLOCK_READONLY))) return v;
    std::memcpy(&v, lr.pBits, 2);
    t->UnlockRect(0);
    return v;
  }
  // One frame's still test from a cleared request.
  bool RequestedAfterUpdate()
  {
    SavePoints().snapshot_requested = 0;
    UpdateSnapshotState();
    return SavePoints().snapshot_requested != 0;
  }
};

TEST_F(SaveSnapshotTest, OnlyActionsOfUpToThreeSecondsKeepTheSnapshotWaiting)
{
  struct Case {
    double duration;
    bool excluded;
    bool requested;
  };
  const Case cases[] = {
      {0.5, false, false}, {3.0, false, false}, {3.5, false, true}, {0.0, false, true}, {1.0, true, true}};
  for (const Case& c : cases) {
    ClearSceneObjects(nullptr);
    CLayer* layer = ColorLayer(u"busy");
    ASSERT_NE(layer, nullptr);
    layer->actions.push_back(MakeAction(ActionFade, 0, 0, c.duration, 0));
    FindEntryByName(u"busy")->no_thumbnail = c.excluded ? 1 : 0;
    EXPECT_EQ(RequestedAfterUpdate(), c.requested) << c.duration << (c.excluded ? " excluded" : "");
  }
  ClearSceneObjects(nullptr);
  {
    running_battle battle;
    scoped_install<battle_service> installed(scenario_battle(), battle);
    EXPECT_FALSE(RequestedAfterUpdate());
  }
  {
    open_system_menu menu;
    scoped_install<system_menu_service> installed(shell_system_menu(), menu);
    EXPECT_FALSE(RequestedAfterUpdate());
  }
  NotifySnapshotPageChanged();
  EXPECT_FALSE(RequestedAfterUpdate());
  EXPECT_TRUE(RequestedAfterUpdate());
  // Save points refused since the last mark: a still scene asks for none.
  StoreSystemFlagValue(DisableSavePoint, 1);
  SavePoints().allowed_at_previous_mark = 0;
  EXPECT_FALSE(RequestedAfterUpdate());
  StoreSystemFlagValue(DisableSavePoint, 0);
}

TEST_F(SaveSnapshotTest, TheThumbnailIsTheSceneAtTheMosaicSettingsSize)
{
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
  TakeSnapshot();
  D3DTexture* current = SaveSnapshot().current;
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->width, kThumbnailWidth);
  EXPECT_EQ(current->height, kThumbnailHeight);
  EXPECT_FALSE(SaveSnapshot().mosaic);
  EXPECT_EQ(current->format, D3DFMT_X1R5G5B5);
  EXPECT_EQ(Texel16(current, 128, 72) & 0x7FFF, 0x7C00u);  // full red
  EXPECT_EQ(SavePoints().snapshot_requested, 0);

  StoreSystemFlagValue(ThumbnailMosaic, 1);
  TakeSnapshot();
  ASSERT_NE(SaveSnapshot().current, nullptr);
  EXPECT_EQ(SaveSnapshot().current->width, kMosaicThumbnailWidth);
  EXPECT_EQ(SaveSnapshot().current->height, kMosaicThumbnailHeight);
  EXPECT_TRUE(SaveSnapshot().mosaic);
}

TEST_F(SaveSnapshotTest, WaitingSavesTakeTheNextStillFrameLastFirst)
{
  MarkSavePoint(u"At the crossroads", "", false);
  QueueSnapshotSave(101);
  QueueSnapshotSave(102);
  ColorLayer(u"busy")->actions.push_back(MakeAction(ActionFade, 0, 0, 1.0, 0));
  UpdateSnapshotState();
  TakeSnapshot();  // asked for by a script while the scene moves
  EXPECT_TRUE(g_written.empty());

  ClearSceneObjects(nullptr);
  UpdateSnapshotState();
  TakeRequestedSnapshot();
  ASSERT_EQ(g_written.size(), 2u);
  EXPECT_EQ(g_written[0].slot, 102);
  EXPECT_EQ(g_written[1].slot, 101);
  EXPECT_TRUE(g_written[0].had_picture);
  EXPECT_EQ(g_written[0].name, u"At the crossroads");
  EXPECT_TRUE(SaveSnapshot().pending_saves.empty());

  // A save made at once takes the current snapshot; after a reset there is
  // none, and the slot keeps no picture.
  EXPECT_TRUE(WriteSnapshotToSave(7));
  ResetSaveSnapshot();
  EXPECT_FALSE(WriteSnapshotToSave(8));
  EXPECT_FALSE(g_written.back().had_picture);
}

// Still frames each ask for the snapshot, but only a frame that shows
// something new copies the scene: a screen left alone copies nothing, and
// a save made then takes the screen as it stands.
TEST_F(SaveSnapshotTest, FramesThatShowNothingNewCopyNothing)
{
  MarkSavePoint(u"By the well", "", false);
  const D3DDeviceImpl& device = dev()->impl();
  // One still frame of a plain colour; whether it copied the scene.
  auto frame = [&](D3DCOLOR colour) {
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
    UpdateSnapshotState();
    EXPECT_NE(SavePoints().snapshot_requested, 0);
    TakeRequestedSnapshot();
    // A frame that made a texture or followed a read copies at once; the
    // others hold the copy with their draws, where it is counted.
    const bool held = device.frame_kind == D3DDeviceImpl::FrameKind::determined;
    const bool copied = held && device.holds_copy_into(SaveSnapshot().cached->texture);
    EXPECT_EQ(dev()->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    return held ? std::optional<bool>(copied) : std::nullopt;
  };
  frame(0xFF00FF00);  // makes the thumbnail texture
  EXPECT_EQ(frame(0xFFFF0000), true);
  int copies = 0;
  for (int k = 0; k < 30; ++k) copies += frame(0xFFFF0000) != false ? 1 : 0;
  EXPECT_EQ(copies, 0);
  ASSERT_TRUE(WriteSnapshotToSave(3));
  EXPECT_EQ(g_written.back().name, u"By the well");
  EXPECT_EQ(Texel16(SaveSnapshot().current, 128, 72) & 0x7FFF, 0x7C00u);  // red
  frame(0xFFFF0000);

  EXPECT_EQ(frame(0xFF0000FF), true);
  EXPECT_EQ(frame(0xFF0000FF), false);
  ASSERT_TRUE(WriteSnapshotToSave(4));
  EXPECT_EQ(Texel16(SaveSnapshot().current, 128, 72) & 0x7FFF, 0x001Fu);  // blue

  // The mosaic setting makes a thumbnail of its own size at once.
  StoreSystemFlagValue(ThumbnailMosaic, 1);
  frame(0xFF0000FF);
  EXPECT_EQ(SaveSnapshot().current->width, kMosaicThumbnailWidth);
}

}  // namespace
