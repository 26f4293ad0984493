/*
 * Opens other_page over a fake graphics device and checks how the device's abilities and the
 * settings shape its controls, and when a change takes effect. Three moments matter: a filter is
 * stored at the choice, a scene box changes its setting at the click, and storing the other
 * changed options and emptying the image cache wait for close(). The fake device's fields are set
 * before open(), so tests that vary them build a new page for each row. The reset tests set the
 * desktop's answer ahead of the press.
 */
#include "shell/other_page.h"

#include "config_page_fixture.h"
#include "platform/d3d9_types.h"
#include "shell/main_window.h"

namespace {

constexpr int kMinFilter = 1214, kMagFilter = 1215, kPause = 1212, kDelayLabel = 1207, kDelaySlider = 1208;
constexpr int kSortList = 1359, kImageCache = 1352, kFewerPictures = 1321;
constexpr int kShadow = 1330, kGlare = 1331, kBump = 1332, kReflect = 1333;

// With present off the filter query fails, while shader_versions still answers.
struct filter_device : null_device_service {
  bool texture_filter_caps(uint32_t& filter_caps, uint32_t& max_anisotropy) override
  {
    if (!present) return false;
    filter_caps = caps;
    max_anisotropy = anisotropy;
    return true;
  }
  void clear_image_cache() override { ++cache_clears; }
  bool shader_versions(uint32_t& vertex, uint32_t& pixel) override
  {
    vertex = vertex_shader;
    pixel = pixel_shader;
    return true;
  }
  bool present = true;
  // The low two bytes hold the shader version, major then minor, so 0x0300 is 3.0; the high half
  // tells vertex from pixel shaders.
  uint32_t vertex_shader = 0xFFFE0300, pixel_shader = 0xFFFF0300;
  uint32_t caps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFPOINT |
                  D3DPTFILTERCAPS_MAGFLINEAR | D3DPTFILTERCAPS_MINFANISOTROPIC;
  uint32_t anisotropy = 16;
  int cache_clears = 0;
};

class OtherPageTest : public ConfigPageTest {
 protected:
  filter_device device_;
  scoped_install<device_service> device_in_{shell_device(), device_};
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
  // There are no magnification flags here, yet the rows expect the same entries in both lists.
  const uint32_t plain = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR;
  // Anisotropic entries double from x2 up to the device's maximum: 4 gives x2 and x4, 16 gives x2
  // to x16.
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
  // Entry 3 is x4 in the list the default device yields; the index itself is what gets stored.
  page_.user_choose(kMagFilter, 3);
  EXPECT_EQ(settings::TextureFilterMag, 3);
  EXPECT_EQ(stored_value(u"TextureFilterMag"), 3u) << "before the page closes";
}

TEST_F(OtherPageTest, TheBalloonDelayLabelFollowsTheSlider)
{
  page_.open();
  // Position 3 sets 1500 ms, which the label shows as 1.5 seconds.
  page_.user_slide(kDelaySlider, 3, scroll_code::other);
  EXPECT_EQ(settings::BalloonTime, 1500);
  EXPECT_EQ(page_.control(kDelayLabel).text, u"表示まで 1.5秒");
  page_.user_check(1206, false);
  EXPECT_FALSE(page_.control(kDelayLabel).enabled);
  EXPECT_FALSE(page_.control(kDelaySlider).enabled);
}

TEST_F(OtherPageTest, FullScreenShowsThePauseBoxCheckedAndKeepsTheSetting)
{
  // A windowed_state of 0 is full screen. The box then shows a check the setting does not have,
  // and close() must not write that 1 back.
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

TEST_F(OtherPageTest, TheSceneBoxesAreOfferedByTheShadersTheDeviceHas)
{
  struct row {
    uint32_t vertex, pixel;
    int32_t bump;
    bool shadow, glare, bump_box, reflect;
  };
  // Shadows need pixel shader 3.0 in these rows, and bump maps need 3.0 of both kinds. Glare is
  // offered in each row. Reflections need the bump box to be offered and BumpEnable to be 1, as
  // the second row shows with 0.
  const row rows[] = {
      {0xFFFE0300, 0xFFFF0300, 1, true, true, true, true},    {0xFFFE0300, 0xFFFF0300, 0, true, true, true, false},
      {0xFFFE0101, 0xFFFF0300, 1, true, true, false, false},  {0xFFFE0300, 0xFFFF0104, 1, false, true, false, false},
      {0xFFFE0101, 0xFFFF0104, 1, false, true, false, false},
  };
  for (const row& r : rows) {
    device_.vertex_shader = r.vertex;
    device_.pixel_shader = r.pixel;
    const scoped_setting bump(settings::BumpEnable, r.bump);
    other_page page;
    page.open();
    EXPECT_EQ(page.control(kShadow).enabled, r.shadow) << std::hex << r.vertex << " " << r.pixel << " " << r.bump;
    EXPECT_EQ(page.control(kGlare).enabled, r.glare);
    EXPECT_EQ(page.control(kBump).enabled, r.bump_box);
    EXPECT_EQ(page.control(kReflect).enabled, r.reflect);
    // A box that is not offered still shows its setting, as in the third row, where bump is
    // disabled but checked.
    EXPECT_EQ(page.control(kBump).value, r.bump);
  }
}

TEST_F(OtherPageTest, TheSceneBoxesActAtOnceAndBumpMapsCarryTheReflections)
{
  page_.open();
  page_.user_check(kShadow, false);
  EXPECT_EQ(settings::ShadowEnable, 0) << "before the page closes";
  page_.user_check(kBump, false);
  EXPECT_EQ(settings::BumpEnable, 0);
  EXPECT_FALSE(page_.control(kReflect).enabled);
  EXPECT_EQ(settings::ReflectLevel, 1) << "the reflection setting itself is kept";
  // Off and on again brings BumpEnable back to its first value, so close() stores nothing for it.
  page_.user_check(kBump, true);
  EXPECT_TRUE(page_.control(kReflect).enabled);
  page_.user_check(kFewerPictures, true);
  page_.close();
  EXPECT_EQ(stored_value(u"ShadowEnable"), 0u);
  EXPECT_EQ(stored_value(u"LimitDifferenceCG"), 1u);
  EXPECT_EQ(settings::LimitDifferenceCG, 1);
  for (const char16_t* name : {u"GlareEnable", u"BumpEnable", u"ReflectLevel"}) EXPECT_FALSE(stored(name));
}

TEST_F(OtherPageTest, TheResetAsksAndDeletesThePageValues)
{
  // WriteRegistryDword takes the value first, then the section and the name.
  ASSERT_TRUE(WriteRegistryDword(1000, u"main", u"BalloonTime"));
  ASSERT_TRUE(WriteRegistryDword(3, u"main", u"BtlSortMode"));
  ASSERT_TRUE(WriteRegistryDword(4, u"main", u"TextureFilterMin"));
  page_.open();
  desktop_.answer = IDYES;
  page_.user_press(1216);
  EXPECT_FALSE(stored(u"BalloonTime"));
  EXPECT_FALSE(stored(u"BtlSortMode"));
  // 1 is the linear entry. The magnification filter had no stored value, and the reset does not
  // create one.
  EXPECT_EQ(stored_value(u"TextureFilterMin"), 1u) << "a stored filter is overwritten, not deleted";
  EXPECT_FALSE(stored(u"TextureFilterMag"));
  EXPECT_EQ(page_.control(kSortList).value, 2);
}

TEST_F(OtherPageTest, TheResetTurnsTheSceneBoxesOnAndFewerPicturesOff)
{
  // Sets both the stored value and, below, the variable, so that the reset can be seen to delete
  // the one and raise the other to 1.
  ASSERT_TRUE(WriteRegistryDword(0, u"main", u"GlareEnable"));
  const scoped_setting glare(settings::GlareEnable, 0), bump(settings::BumpEnable, 0),
      fewer(settings::LimitDifferenceCG, 1);
  page_.open();
  EXPECT_EQ(page_.control(kFewerPictures).value, 1);
  EXPECT_FALSE(page_.control(kReflect).enabled);
  desktop_.answer = IDYES;
  page_.user_press(1216);
  for (const int id : {kShadow, kGlare, kBump, kReflect}) EXPECT_EQ(page_.control(id).value, 1) << id;
  EXPECT_TRUE(page_.control(kReflect).enabled);
  EXPECT_EQ(page_.control(kFewerPictures).value, 0);
  EXPECT_EQ(settings::GlareEnable, 1);
  EXPECT_EQ(settings::BumpEnable, 1);
  EXPECT_EQ(settings::LimitDifferenceCG, 0);
  EXPECT_FALSE(stored(u"GlareEnable"));
}

}  // namespace
