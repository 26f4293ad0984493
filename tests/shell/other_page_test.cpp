#include "shell/other_page.h"

#include "config_page_fixture.h"
#include "platform/d3d9_types.h"
#include "shell/main_window.h"

namespace {

constexpr int kMinFilter = 1214, kMagFilter = 1215, kPause = 1212, kDelayLabel = 1207, kDelaySlider = 1208;
constexpr int kSortList = 1359, kImageCache = 1352;

struct filter_device : null_device_service {
  bool texture_filter_caps(uint32_t& filter_caps, uint32_t& max_anisotropy) override
  {
    if (!present) return false;
    filter_caps = caps;
    max_anisotropy = anisotropy;
    return true;
  }
  void clear_image_cache() override { ++cache_clears; }
  bool present = true;
  uint32_t caps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFPOINT |
                  D3DPTFILTERCAPS_MAGFLINEAR | D3DPTFILTERCAPS_MINFANISOTROPIC;
  uint32_t anisotropy = 16;
  int cache_clears = 0;
};

class OtherPageTest : public ConfigPageTest {
 protected:
  filter_device device_;
  scoped_service<device_service> device_in_{device_};
  other_page page_;
};

TEST_F(OtherPageTest, TheFilterListsOfferWhatTheDeviceCanDo)
{
  struct row {
    bool present;
    uint32_t caps;
    uint32_t anisotropy;
    std::vector<std::u16string> entries;
  };
  const uint32_t plain = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR;
  const row rows[] = {
      {true, plain, 16, {u"なし", u"リニア"}},
      {true, plain | D3DPTFILTERCAPS_MINFANISOTROPIC, 4, {u"なし", u"リニア", u"異方性 x2", u"異方性 x4"}},
      {true,
       plain | D3DPTFILTERCAPS_MINFANISOTROPIC,
       16,
       {u"なし", u"リニア", u"異方性 x2", u"異方性 x4", u"異方性 x8", u"異方性 x16"}},
      {false, 0, 0, {}},
  };
  for (const row& r : rows) {
    device_.present = r.present;
    device_.caps = r.caps;
    device_.anisotropy = r.anisotropy;
    other_page page;
    page.open();
    EXPECT_EQ(page.control(kMinFilter).items, r.entries);
    EXPECT_EQ(page.control(kMagFilter).items, r.entries);
    EXPECT_EQ(page.control(kMinFilter).value, r.entries.empty() ? -1 : 1) << "linear is selected";
  }
}

TEST_F(OtherPageTest, AFilterChoiceIsStoredAtOnce)
{
  page_.open();
  page_.user_choose(kMagFilter, 3);
  EXPECT_EQ(settings::TextureFilterMag, 3);
  EXPECT_EQ(stored_value(u"TextureFilterMag"), 3u) << "before the page closes";
}

TEST_F(OtherPageTest, TheBalloonDelayLabelFollowsTheSlider)
{
  page_.open();
  page_.user_slide(kDelaySlider, 3, scroll_code::other);
  EXPECT_EQ(settings::BalloonTime, 1500);
  EXPECT_EQ(page_.control(kDelayLabel).text, u"表示まで 1.5秒");
  page_.user_check(1206, false);
  EXPECT_FALSE(page_.control(kDelayLabel).enabled);
  EXPECT_FALSE(page_.control(kDelaySlider).enabled);
}

TEST_F(OtherPageTest, FullScreenShowsThePauseBoxCheckedAndKeepsTheSetting)
{
  const scoped_setting full_screen(main_window::windowed_state, 0);
  page_.open();
  EXPECT_EQ(page_.control(kPause).value, 1);
  EXPECT_FALSE(page_.control(kPause).enabled);
  page_.close();
  EXPECT_EQ(settings::PauseInactive, 0);
  EXPECT_FALSE(stored(u"PauseInactive"));
}

TEST_F(OtherPageTest, ClosingStoresChangedBattleOptionsOnlyAndLeavesTheReopenSettingAlone)
{
  const scoped_setting reopen(settings::BtlReopen, 1);
  page_.open();
  page_.user_choose(kSortList, 3);
  page_.close();
  EXPECT_EQ(stored_value(u"BtlSortMode"), 3u);
  for (const char16_t* name :
       {u"BtlSkipEnable", u"BtlTextVisible", u"BtlExclamation", u"BtlReopen", u"LimitDifferenceCG", u"BalloonTime",
        u"CursorImage", u"WindowDisguiseType", u"AdvEffectEnable"})
    EXPECT_FALSE(stored(name));
  EXPECT_EQ(settings::BtlReopen, 1);
}

TEST_F(OtherPageTest, TurningImageReuseOffEmptiesTheCacheWhenThePageCloses)
{
  page_.open();
  page_.user_check(kImageCache, false);
  EXPECT_EQ(device_.cache_clears, 0);
  page_.close();
  EXPECT_EQ(settings::EnableImageCache, 0);
  EXPECT_EQ(device_.cache_clears, 1);
}

TEST_F(OtherPageTest, TheResetAsksAndDeletesThePageValues)
{
  ASSERT_TRUE(WriteRegistryDword(1000, u"main", u"BalloonTime"));
  ASSERT_TRUE(WriteRegistryDword(3, u"main", u"BtlSortMode"));
  ASSERT_TRUE(WriteRegistryDword(4, u"main", u"TextureFilterMin"));
  page_.open();
  desktop_.answer = IDYES;
  page_.user_press(1216);
  EXPECT_FALSE(stored(u"BalloonTime"));
  EXPECT_FALSE(stored(u"BtlSortMode"));
  EXPECT_EQ(stored_value(u"TextureFilterMin"), 1u) << "a stored filter is overwritten, not deleted";
  EXPECT_FALSE(stored(u"TextureFilterMag"));
  EXPECT_EQ(page_.control(kSortList).value, 2);
}

}  // namespace
