/*
 * Drives message_page as a user would, by typing, sliding, checking and pressing, and compares its
 * controls with the settings, the stored values and the colours passed to the scenario service.
 * The fixture installs a recording scenario and gives the page a clock that moves when a test says
 * so, so the sample's animation runs without waiting. Tests that touch a control call open()
 * first, and what they leave in the store is looked at after close(). The colour conversion and
 * the font flags are tested without a page.
 */
#include "shell/message_page.h"

#include "config_page_fixture.h"
#include "foundation/settings_store.h"
#include "shell/font_sets.h"
#include "shell/local_text.h"
#include "shell/message_font.h"
#include "shell/window_colour.h"

#include <cstring>

namespace {

constexpr int kDensityBox = 1251, kSpeedSlider = 1253, kSample = 1255, kAutoSlider = 1260, kAutoLabel = 1259;
constexpr int kHueSlider = 1313, kSaturationSlider = 1315, kValueSlider = 1314, kDensitySlider = 1325;
constexpr int kHueBox = 1327, kSaturationBox = 1328, kValueBox = 1329, kStrip = 1360;

struct colour_scenario : null_scenario_service {
  void set_message_colour(uint32_t argb) override { heard.push_back(argb); }
  std::vector<uint32_t> heard;
};

class MessagePageTest : public ConfigPageTest {
 protected:
  // Members are destroyed in reverse order, so the page goes first, then the installed scope, and
  // the recorder last. now_ has to come before page_ as well, since the page's clock reads it.
  colour_scenario scenario_;
  scoped_install<scenario_service> scenario_in_{shell_scenario(), scenario_};
  uint32_t now_ = 1000;
  message_page page_{[this] { return now_; }};
  std::u16string sample_after(uint32_t ms)
  {
    now_ += ms;
    page_.tick();
    return page_.control(kSample).text;
  }
};

TEST(WindowColour, HsvToColor)
{
  struct row {
    int32_t hsv[4];
    uint32_t argb;
  };
  // Each row is hue, saturation, value and density, and density becomes the top byte. Hue 359 is
  // one degree short of red again, so blue is 255 / 60 = 4.25, cut to 4.
  const row rows[] = {{{0, 0, 255, 0x99}, 0x99FFFFFF},
                      {{120, 255, 255, 255}, 0xFF00FF00},
                      {{0, 255, 255, 255}, 0xFFFF0000},
                      {{240, 255, 128, 0}, 0x00000080},
                      {{359, 255, 255, 255}, 0xFFFF0004}};
  for (const row& r : rows) EXPECT_EQ(HsvToColor(r.hsv), r.argb) << r.hsv[0] << "," << r.hsv[1] << "," << r.hsv[2];
}

TEST_F(MessagePageTest, AStoredHsvColourGivesTheArgbColourAtStartUp)
{
  const int32_t green[4] = {120, 255, 255, 255};
  ASSERT_TRUE(WriteRegistryValue(u"main", u"WndColorHSV", REG_BINARY, green, sizeof green));
  settings::read_start_up_settings();
  EXPECT_EQ(settings::WndColor, 0xFF00FF00u);
}

TEST_F(MessagePageTest, TheAutoPresetFollowsTheStoredUnit)
{
  // Unit 5 matches no other row and gives index 2, the same as unit 60. The slide below goes the
  // other way: position 4 sets unit 10.
  const std::pair<int32_t, int> cases[] = {{100, 0}, {60, 2}, {45, 3}, {10, 4}, {5, 2}};
  for (const auto& [unit, index] : cases) {
    const scoped_setting u(settings::MsgAutoUnit, unit);
    EXPECT_EQ(AutoPresetIndex(), index) << unit;
  }
  page_.open();
  page_.user_slide(kAutoSlider, 4, scroll_code::other);
  EXPECT_EQ(settings::MsgAutoUnit, 10);
  EXPECT_EQ(settings::MsgAutoInterval, 300);
  EXPECT_EQ(page_.control(kAutoLabel).text, u"速度(超速)");
}

TEST_F(MessagePageTest, TheFastestSpeedShowsTheWholeSampleAtOnce)
{
  const scoped_setting speed(settings::TextSpeed, 12);
  page_.open();
  EXPECT_EQ(page_.control(kSample).text, system_text(182));
}

TEST_F(MessagePageTest, TheSlowestSpeedAddsAClusterEvery115MsAndRestsHalfASecond)
{
  const scoped_setting speed(settings::TextSpeed, 0);
  page_.open();
  const std::u16string sample = system_text(182);
  EXPECT_EQ(page_.control(kSample).text, u"");
  EXPECT_EQ(sample_after(114), u"");
  EXPECT_EQ(sample_after(1), sample.substr(0, 1));
  // 230 ms is two steps of 115, so one tick adds two characters, and the total of 345 ms shows
  // three.
  EXPECT_EQ(sample_after(230), sample.substr(0, 3));
  for (std::size_t shown = 4; shown <= sample.size(); ++shown) EXPECT_EQ(sample_after(115), sample.substr(0, shown));
  // The rest begins at the tick that completed the sample: 499 ms later it still stands, and at
  // 500 the text starts again from empty.
  EXPECT_EQ(sample_after(499), sample) << "the whole sample rests half a second";
  EXPECT_EQ(sample_after(1), u"");
}

TEST_F(MessagePageTest, TheDensityBoxClampsAndPlacesTheCaret)
{
  page_.open();
  page_.user_type(kDensityBox, u"300");
  const page_control& box = page_.control(kDensityBox);
  EXPECT_EQ(box.text, u"255");
  EXPECT_EQ(box.select_from, 3);
  EXPECT_EQ(box.select_to, 3);
  EXPECT_EQ(settings::WndColorHSV[3], 255);
  EXPECT_EQ(settings::WndColor, 0xFFFFFFFFu);

  // A zero is selected whole, from 0 to 1, where 300 was cut to 255 with the caret after its third
  // digit. Density 0 clears just the top byte of the colour.
  page_.user_type(kDensityBox, u"0");
  EXPECT_EQ(page_.control(kDensityBox).select_from, 0);
  EXPECT_EQ(page_.control(kDensityBox).select_to, 1);
  EXPECT_EQ(settings::WndColor, 0x00FFFFFFu);
}

TEST_F(MessagePageTest, EachColourControlSetsItsComponentTheWindowAndTheStrip)
{
  // The steps build on each other, so hsv holds all four components after the step and not just
  // the one it changes. The third step types 400 and is held at 359; the fourth lowers the value
  // to 128, which makes red 0x80 and blue 128 / 60, cut to 2.
  struct step {
    int id;
    bool slide;
    int position;
    const char16_t* typed;
    int32_t hsv[4];
    const char16_t* box_text;
    uint32_t argb;
  };
  // From the default {0, 0, 255, 0x99}; a hue alone leaves the colour white.
  const step steps[] = {
      {kHueSlider, true, 120, nullptr, {120, 0, 255, 0x99}, u"120", 0x99FFFFFF},
      {kSaturationBox, false, 0, u"255", {120, 255, 255, 0x99}, u"255", 0x9900FF00},
      {kHueBox, false, 0, u"400", {359, 255, 255, 0x99}, u"359", 0x99FF0004},
      {kValueSlider, true, 128, nullptr, {359, 255, 128, 0x99}, u"128", 0x99800002},
      {kDensitySlider, true, 255, nullptr, {359, 255, 128, 255}, u"255", 0xFF800002},
  };
  // Pairs the slider of a step with the box that repeats its number; a step that types finds no
  // pair and checks its own box.
  const std::pair<int, int> box_of[] = {
      {kHueSlider, kHueBox}, {kValueSlider, kValueBox}, {kDensitySlider, kDensityBox}};
  page_.open();
  EXPECT_EQ(uint32_t(page_.control(kStrip).value), 0x99FFFFFFu);
  for (const step& st : steps) {
    if (st.slide)
      page_.user_slide(st.id, st.position, scroll_code::track);
    else
      page_.user_type(st.id, st.typed);
    int box = st.id;
    for (const auto& [slider, its_box] : box_of)
      if (slider == st.id) box = its_box;
    EXPECT_EQ(std::vector<int32_t>(settings::WndColorHSV, settings::WndColorHSV + 4),
              std::vector<int32_t>(st.hsv, st.hsv + 4))
        << st.id;
    EXPECT_EQ(page_.control(box).text, st.box_text) << st.id;
    EXPECT_EQ(settings::WndColor, st.argb) << st.id;
    EXPECT_EQ(uint32_t(page_.control(kStrip).value), st.argb) << st.id;
    ASSERT_FALSE(scenario_.heard.empty());
    EXPECT_EQ(scenario_.heard.back(), st.argb) << "the message window takes it at once";
  }
  EXPECT_EQ(page_.control(kSaturationSlider).value, 255) << "a typed number moves the slider";
  EXPECT_EQ(page_.control(kHueSlider).value, 359);
}

TEST_F(MessagePageTest, TheResetBringsTheColourControlsBackToWhite)
{
  page_.open();
  page_.user_type(kHueBox, u"200");
  page_.user_type(kSaturationBox, u"90");
  desktop_.answer = IDYES;
  page_.user_press(1265);
  const std::pair<int, int> controls[] = {{kHueSlider, kHueBox},
                                          {kSaturationSlider, kSaturationBox},
                                          {kValueSlider, kValueBox},
                                          {kDensitySlider, kDensityBox}};
  const int32_t white[4] = {0, 0, 255, 0x99};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(page_.control(controls[i].first).value, white[i]);
    EXPECT_EQ(page_.control(controls[i].second).text, decimal_text(white[i]));
  }
  EXPECT_EQ(uint32_t(page_.control(kStrip).value), 0x99FFFFFFu);
  EXPECT_EQ(scenario_.heard.back(), 0x99FFFFFFu);
}

TEST_F(MessagePageTest, ClosingUntouchedStoresNothingAndAChangedColourStoresBothForms)
{
  page_.open();
  page_.close();
  for (const char16_t* name : {u"TextSpeed", u"MsgUseRuby", u"MsgAutoUnit", u"WndColor", u"WndColorHSV"})
    EXPECT_FALSE(RegistryValueExists(u"main", name));

  page_.open();
  // Density 200 is 0xC8, which turns up as the top byte of the stored WndColor over an unchanged
  // white.
  page_.user_type(kDensityBox, u"200");
  page_.user_check(1262, false);
  page_.user_slide(kSpeedSlider, 3, scroll_code::other);
  page_.close();
  EXPECT_EQ(stored_value(u"MsgUseRuby"), 0u);
  EXPECT_EQ(stored_value(u"TextSpeed"), 3u);
  EXPECT_EQ(stored_value(u"WndColor"), 0xC8FFFFFFu);
  EXPECT_TRUE(RegistryValueExists(u"main", u"WndColorHSV"));
}

TEST(MessageFont, FlagsOfAStoredFont)
{
  FontDesc standard{};
  standard.font.lfWeight = 400;
  const std::vector<std::u16string> monostep = {u"Mono Face"};
  struct row {
    const char16_t* face;
    int32_t weight;
    int32_t default_flags;
    int32_t flags;
  };
  // A weight other than the standard 400 gives 3, even for a face in the monostep list. At the
  // standard weight a listed face gives 0 although the default flags are 3, and an unlisted one
  // gives 3 when they are 1 or 2 and 4 when they are 0.
  const row rows[] = {{u"Any Face", 700, 0, 3}, {u"Mono Face", 400, 3, 0}, {u"Any Face", 400, 1, 3},
                      {u"Any Face", 400, 2, 3}, {u"Any Face", 400, 0, 4},  {u"Mono Face", 700, 0, 3}};
  for (const row& r : rows) {
    LOGFONTW stored{};
    // Copies two bytes a character and no terminator; the zeroed LOGFONTW supplies it.
    std::memcpy(stored.lfFaceName, r.face, std::char_traits<char16_t>::length(r.face) * 2);
    stored.lfWeight = r.weight;
    standard.flags = r.default_flags;
    EXPECT_EQ(message_font_flags(stored, standard, monostep), r.flags);
  }
}

TEST_F(MessagePageTest, TheDefaultFaceAndWeightDeleteTheStoredFont)
{
  LOGFONTW chosen = GetMessageFontInfo()->block[0].font;
  chosen.lfWeight = 700;
  page_.font_chosen(chosen);
  EXPECT_TRUE(RegistryValueExists(u"main", u"MessageFont"));
  EXPECT_EQ(message_font().font.lfWeight, 700);
  EXPECT_EQ(message_font().flags, 3);

  // Going back to the default face and weight removes the stored value instead of writing the
  // default out, and message_font() has the flags of block 0 again.
  chosen.lfWeight = GetMessageFontInfo()->block[0].font.lfWeight;
  page_.font_chosen(chosen);
  EXPECT_FALSE(RegistryValueExists(u"main", u"MessageFont"));
  EXPECT_EQ(message_font().flags, GetMessageFontInfo()->block[0].flags);
}

}  // namespace
