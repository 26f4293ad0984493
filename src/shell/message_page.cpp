/*
 * Runs the settings page for the message window: colour and density, text speed with a live
 * sample, font, and skip and auto mode options. The constructor lays out the rows, open() fills
 * the controls from the settings, and scrolls and commands then change them. Colour, speed, auto
 * timing and font take effect at once, while check boxes reach their settings only in close(),
 * which also stores the values. tick() has to be called repeatedly for the sample to move.
 */
#include "shell/message_page.h"

#include "foundation/format.h"
#include "foundation/grapheme.h"
#include "foundation/registry.h"
#include "foundation/settings_store.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "shell/font_sets.h"
#include "shell/local_text.h"
#include "shell/message_font.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_colour.h"
#include "shell/window_text.h"

#include <algorithm>
#include <cstring>

namespace {

// Each entry is name text, interval, unit. The units must stay in falling order, since
// AutoPresetIndex takes the first that is not above the setting.
const auto_preset kPresets[5] = {{37, 2000, 100}, {38, 1500, 80}, {39, 1000, 60}, {40, 700, 35}, {41, 300, 10}};
// Indexed by text speed from 0, the slowest, to 12, where zero seconds means the whole text at
// once.
const double kSecondsPerCharacter[13] = {0.115, 0.095, 0.08, 0.065, 0.05,   0.04, 0.03,
                                         0.02,  0.015, 0.01, 0.005, 0.0025, 0.0};

constexpr int kDensitySlider = 1325, kDensityBox = 1251, kColourStrip = 1360;
constexpr int kSpeedSlider = 1253, kSample = 1255, kFaceName = 1340, kFontButton = 1339;
constexpr int kAutoSlider = 1260, kAutoLabel = 1259, kReset = 1265;

// Hue, saturation, value and density: slider, number box, highest value,
// the label of their row and the tooltip of slider and box. The steps that
// set a component leave it alone when its slider is missing.
struct component {
  int slider, box, highest;
  const char* key;
  const char16_t* label;
  int tooltip;
};
const component kComponents[4] = {{1313, 1327, 359, "hue", u"色相", 25},
                                  {1315, 1328, 255, "saturation", u"彩度", 26},
                                  {1314, 1329, 255, "value", u"明度", 27},
                                  {kDensitySlider, kDensityBox, 255, "density", u"ウィンドウの濃さ", 28}};

// Ties a check box to its setting, so that building, opening, resetting and closing all walk one
// table.
struct check_row {
  int id;
  int32_t* setting;
  const char* key;
  const char16_t* text;
  int tooltip;
};
const check_row kChecks[6] = {
    {1257, &settings::MsgSkipUnseen, "skip_unseen", u"未読のメッセージもスキップする", 35},
    {1258, &settings::MsgSkipLowCancel, "skip_low_cancel", u"スキップをなるべく止めない", 29},
    {1261, &settings::MsgAutoNoVoiceToSkip, "auto_no_voice_skip", u"オートモードでボイスのない文章を飛ばす", 36},
    {1262, &settings::MsgUseRuby, "ruby", u"ルビを表示する", 34},
    {1263, &settings::MsgAlreadyColor, "already_colour", u"既読のメッセージの色を変える", 183},
    {1264, &settings::MsgBtnAutoHide, "hide_buttons", u"メッセージウィンドウのボタンを隠す", 180},
};

uint32_t steady_ms() { return uint32_t(GetPreciseTime() * 1000.0); }

// Splits by grapheme, so the sample never shows half a surrogate pair or a letter without its
// combining mark.
std::vector<std::u16string> clusters_of(const std::u16string& text)
{
  std::vector<std::u16string> clusters;
  GRAPHEME::for_each_grapheme(text.c_str(), int32_t(text.size()), [&](GRAPHEME::SSEGMENT s) {
    clusters.push_back(text.substr(std::size_t(s.begin), std::size_t(s.end - s.begin)));
    return true;
  });
  return clusters;
}

}  // namespace

const auto_preset* GetAutoPresets() { return kPresets; }

const auto_preset& AutoPresetAt(int index) { return kPresets[std::clamp(index, 0, 4)]; }

int AutoPresetIndex()
{
  // A setting between presets shows as the next smaller one: 50 passes over 100, 80 and 60 and
  // stops at 35, index 3. One below 10 matches none and falls to the preset with unit 60, index 2.
  for (int i = 0; i < 5; ++i)
    if (kPresets[i].unit <= settings::MsgAutoUnit) return i;
  for (int i = 0; i < 5; ++i)
    if (kPresets[i].unit == 60) return i;
  return 2;
}

double text_speed_seconds(int32_t text_speed)
{
  // The unsigned cast sends negative speeds to entry 12 as well, so -1 shows text at once.
  return kSecondsPerCharacter[uint32_t(text_speed) > 12 ? 12 : text_speed];
}

message_page::message_page(std::function<uint32_t()> now_ms) : now_ms_(now_ms ? std::move(now_ms) : steady_ms)
{
  // The row number advances only with the last control of a row, which puts label, slider and box
  // side by side. Labels that are never looked up again share the id -1.
  int row = 0;
  for (const component& c : kComponents) {
    add(-1, control_type::label, row, window_text("message_page", c.key, c.label));
    // The strip sits above the density slider, so that the density reads
    // against the colour the other three make.
    if (c.slider == kDensitySlider) add(kColourStrip, control_type::colour_strip, row);
    add(c.slider, control_type::slider, row, {}, system_text(c.tooltip));
    add(c.box, control_type::edit, row++, {}, system_text(c.tooltip));
  }
  add(-1, control_type::label, row, window_text("message_page", "text_speed", u"文字の表示速度"));
  add(kSpeedSlider, control_type::slider, row++, {}, system_text(181));
  add(kSample, control_type::label, row++);
  add(-1, control_type::label, row, window_text("message_page", "font", u"フォント"));
  add(kFaceName, control_type::label, row);
  add(kFontButton, control_type::button, row++, window_text("message_page", "change_font", u"変更..."),
      system_text(203));
  for (const check_row& c : kChecks) {
    add(c.id, control_type::check, row++, window_text("message_page", c.key, c.text), system_text(c.tooltip));
    // The auto speed label and slider belong directly below this check box, so they are added from
    // inside the loop.
    if (c.id == 1261) {
      add(kAutoLabel, control_type::label, row);
      add(kAutoSlider, control_type::slider, row++, {}, system_text(33));
    }
  }
  add(kReset, control_type::button, row, window_text("message_page", "reset", u"初期設定に戻す"), system_text(198));
}

void message_page::open()
{
  // The page's own copy is what set_component compares against to see whether a component really
  // changed.
  std::copy(settings::WndColorHSV, settings::WndColorHSV + 4, colour_);
  for (int i = 0; i < 4; ++i) {
    page_control* slider = find(kComponents[i].slider);
    if (!slider) continue;
    slider->low = 0;
    slider->high = kComponents[i].highest;
    slider->value = colour_[i];
    page_control& box = control(kComponents[i].box);
    box.max_length = 3;
    box.text = decimal_text(colour_[i]);
  }
  show_colour();
  for (const check_row& c : kChecks) control(c.id).value = *c.setting != 0 ? 1 : 0;
  page_control& speed = control(kSpeedSlider);
  speed.low = 0;
  speed.high = 12;
  speed.value = settings::TextSpeed;
  // A negative count makes the next tick start the sample from nothing and ignore the time since
  // the page was last open.
  shown_ = -1;
  accumulated_ = 0.0;
  tick();
  page_control& automatic = control(kAutoSlider);
  automatic.low = 0;
  automatic.high = 4;
  automatic.value = AutoPresetIndex();
  show_auto_label();
  show_face();
}

void message_page::tick()
{
  const uint32_t now = now_ms_();
  // The first tick counts no time. Unsigned subtraction also survives the wrap of the counter:
  // from 4294967290 to 10 is 16 ms.
  const double elapsed = ticked_ ? double(now - last_tick_) / 1000.0 : 0.0;
  last_tick_ = now;
  ticked_ = true;
  const std::vector<std::u16string> clusters = clusters_of(system_text(182));
  const int count = int(clusters.size());
  const double step = text_speed_seconds(settings::TextSpeed);
  if (step == 0.0) {
    shown_ = count;
  } else if (shown_ < 0) {
    shown_ = 0;
  } else {
    accumulated_ += elapsed;
    // Time left over is carried to the next tick. At speed 8 a step is 0.015 s, so 0.05 s shows
    // three characters and keeps 0.005 s.
    while (shown_ < count && accumulated_ >= step) {
      ++shown_;
      accumulated_ -= step;
    }
    // The full sample stands for half a second and then starts again; at zero step this is not
    // reached and the text simply stays.
    if (shown_ >= count && accumulated_ >= 0.5) {
      shown_ = 0;
      accumulated_ -= 0.5;
    }
  }
  std::u16string text;
  for (int i = 0; i < shown_ && i < count; ++i) text += clusters[std::size_t(i)];
  control(kSample).text = text;
}

// Both slider and number box end up here, and each is brought into line with the other before the
// colour is applied.
void message_page::set_component(int index, int32_t number)
{
  const component& c = kComponents[index];
  page_control* slider = find(c.slider);
  if (!slider) return;
  number = std::clamp(number, 0, c.highest);
  if (slider->value != number) slider->value = number;
  page_control& box = control(c.box);
  uint32_t read = 0;
  // Text that is not a number counts as 0.
  const int32_t shown = read_unsigned(box.text, read) ? int32_t(read) : 0;
  // The box is rewritten only when it reads differently: 400 typed as hue is limited to 359 and
  // replaced with the caret at the end, while "007" for 7 stays as typed. Zero is selected whole,
  // so the next digit replaces it.
  if (number == 0 || shown != number) {
    if (shown != number) box.text = decimal_text(number);
    const int end = int(box.text.size());
    box.select_from = number != 0 ? end : 0;
    box.select_to = end;
  }
  // on_scroll passes all four components, so the unmoved ones stop here.
  if (colour_[index] == number) return;
  colour_[index] = number;
  // The components and the colour made from them are stored as separate settings and must change
  // together.
  std::copy(colour_, colour_ + 4, settings::WndColorHSV);
  settings::WndColor = HsvToColor(colour_);
  show_colour();
  shell_scenario()->set_message_colour(settings::WndColor);
}

void message_page::show_colour()
{
  if (page_control* strip = find(kColourStrip)) strip->value = int(HsvToColor(colour_));
}

void message_page::show_auto_label()
{
  // Text 20 is the pattern into which the preset's name is put.
  const std::u16string name = system_text(AutoPresetAt(control(kAutoSlider).value).name_text);
  control(kAutoLabel).text = format_checked(std::u16string_view(system_text(20)), name);
}

void message_page::show_face() { control(kFaceName).text = face_name_of(message_font().font); }

void message_page::on_scroll(int id, scroll_code)
{
  if (id == kSpeedSlider) {
    // The sample follows without further work, as tick() reads this setting each time.
    settings::TextSpeed = control(id).value;
  } else if (id == kAutoSlider) {
    // Unit and interval are replaced as a pair only when the slider moves; until then a value
    // between presets is kept, though the slider shows a preset.
    const auto_preset& preset = AutoPresetAt(control(id).value);
    settings::MsgAutoUnit = preset.unit;
    settings::MsgAutoInterval = preset.interval;
    show_auto_label();
  } else {
    for (int i = 0; i < 4; ++i)
      if (const page_control* slider = find(kComponents[i].slider)) set_component(i, slider->value);
  }
}

void message_page::on_command(int id)
{
  for (int i = 0; i < 4; ++i) {
    if (id != kComponents[i].box) continue;
    uint32_t number = 0;
    read_unsigned(control(id).text, number);
    // Beyond 31 bits the number reads as negative, which counts as 0.
    set_component(i, std::max(int32_t(number), 0));
    return;
  }
  if (id == kReset) {
    reset();
  } else if (id == kFontButton && choose_font) {
    // Starts from the language's font with the current face and weight. The height is given here
    // because LoadMessageFont clears the one of a stored font.
    FontDesc start = GetMessageFontInfo()->block[0];
    const LOGFONTW& current = message_font().font;
    std::memcpy(start.font.lfFaceName, current.lfFaceName, sizeof start.font.lfFaceName);
    start.font.lfWeight = current.lfWeight;
    start.font.lfHeight = 22;
    if (choose_font(start.font)) font_chosen(start.font);
  }
}

void message_page::font_chosen(const LOGFONTW& font)
{
  const LOGFONTW& standard = GetMessageFontInfo()->block[0].font;
  // Choosing the standard face and weight removes the stored value, so the font goes on following
  // the language's default.
  if (face_name_of(font) == face_name_of(standard) && font.lfWeight == standard.lfWeight)
    DeleteRegistryValue(u"main", u"MessageFont");
  else
    WriteRegistryValue(u"main", u"MessageFont", REG_BINARY, &font, sizeof font);
  // Reads the registry again, so it must come after the write or delete above.
  LoadMessageFont();
  show_face();
}

void message_page::reset()
{
  if (shell_desktop()->ask_yes_no(system_text(146), system_text(237)) != IDYES) return;
  using namespace settings;
  settings::reset(WndColor);
  settings::reset(WndColorHSV);
  // The working copy has to follow, or set_component would compare against the old colour.
  std::copy(WndColorHSV, WndColorHSV + 4, colour_);
  for (int i = 0; i < 4; ++i) {
    if (page_control* slider = find(kComponents[i].slider)) {
      slider->value = colour_[i];
      control(kComponents[i].box).text = decimal_text(colour_[i]);
    }
  }
  show_colour();
  shell_scenario()->set_message_colour(WndColor);
  MsgUseRuby = 1;
  MsgSkipUnseen = 0;
  MsgSkipLowCancel = 0;
  TextSpeed = 8;
  MsgAutoUnit = 60;
  MsgAutoInterval = 1000;
  MsgAutoNoVoiceToSkip = 0;
  MsgAlreadyColor = 0;
  MsgBtnAutoHide = 0;
  // The boxes must be refreshed too, since close() copies them back and would otherwise undo the
  // reset.
  for (const check_row& c : kChecks) control(c.id).value = *c.setting;
  control(kSpeedSlider).value = TextSpeed;
  // Unit 60 set above gives index 2, whose interval of 1000 matches as well.
  control(kAutoSlider).value = AutoPresetIndex();
  show_auto_label();
  DeleteRegistryValue(u"main", u"MessageFont");
  LoadMessageFont();
  show_face();
  // The same nine settings as in close(); one added to the page belongs in both lists.
  for (const int32_t* v : {&MsgSkipUnseen, &MsgSkipLowCancel, &MsgUseRuby, &TextSpeed, &MsgAutoInterval, &MsgAutoUnit,
                           &MsgAutoNoVoiceToSkip, &MsgAlreadyColor, &MsgBtnAutoHide})
    clear(*v);
}

void message_page::close()
{
  using namespace settings;
  // Takes whatever the boxes hold, so open() must have filled them first; the copy precedes the
  // storing below, which reads the settings.
  for (const check_row& c : kChecks) *c.setting = control(c.id).value != 0 ? 1 : 0;
  for (const int32_t* v : {&MsgSkipUnseen, &MsgSkipLowCancel, &MsgUseRuby, &TextSpeed, &MsgAutoInterval, &MsgAutoUnit,
                           &MsgAutoNoVoiceToSkip, &MsgAlreadyColor, &MsgBtnAutoHide})
    store_unless_default(*v);
  store_unless_default(WndColor);
  store_unless_default(WndColorHSV);
}
