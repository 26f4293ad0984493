/*
 * Builds the configuration page for cursor, balloons, disguises, texture filters, battle options,
 * scene effects and pausing, and carries its values to and from the settings. The constructor lays
 * out the controls, open() fills them, the two handlers react to the player and close() stores the
 * result. Cursor, balloon, disguise, filter and scene changes reach the settings at once, while
 * the effects, image cache, fewer pictures and pause boxes are copied only in close(). Positions
 * in the filter lists have a meaning only through filter_codes_, which is rebuilt together with
 * those lists.
 */
#include "shell/other_page.h"

#include "foundation/format.h"
#include "foundation/registry.h"
#include "platform/d3d9_types.h"
#include "platform/message_box.h"
#include "shell/battle_options.h"
#include "shell/cursor_table.h"
#include "shell/frame_driver.h"
#include "shell/local_text.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/shell_utilities.h"
#include "shell/window_text.h"

namespace {

constexpr int kAutoMove = 1203, kSpeedLabel = 1204, kSpeedSlider = 1205;
constexpr int kBalloons = 1206, kDelayLabel = 1207, kDelaySlider = 1208;
constexpr int kWindowDisguise = 1209, kFullScreenDisguise = 1210, kCursorList = 1211;
constexpr int kPause = 1212, kEffects = 1213, kMinFilter = 1214, kMagFilter = 1215, kReset = 1216;
constexpr int kImageCache = 1352, kFewerPictures = 1321;
constexpr int kShadow = 1330, kGlare = 1331, kBump = 1332, kReflect = 1333;

// The 3D scene's boxes with their settings, labels and tooltips.
struct scene_box {
  int id;
  int32_t* setting;
  const char* key;
  const char16_t* text;
  int tooltip;
};
// The constructor, open(), on_command() and reset() loop over this table, but the lists of
// settings to store in close() and to clear in reset() are written out by hand and must be kept in
// step with it.
const scene_box kSceneBoxes[4] = {{kShadow, &settings::ShadowEnable, "shadow", u"影を表示する", 115},
                                  {kGlare, &settings::GlareEnable, "glare", u"グレアを表示する", 116},
                                  {kBump, &settings::BumpEnable, "bump", u"バンプマップを使う", 117},
                                  {kReflect, &settings::ReflectLevel, "reflect", u"反射を表示する", 118}};

bool full_screen() { return main_window::windowed_state == 0; }

// Shadows need pixel shaders; bump maps need both kinds, and reflections
// are drawn with the bump maps.
void enable_scene_boxes(config_page& page)
{
  // Reflections also depend on the bump setting, so this must run again whenever BumpEnable
  // changes. Disabling a box leaves its tick and its setting alone.
  const bool pixel = HasPixelShader20(), both = pixel && HasVertexShader20();
  page.control(kShadow).enabled = pixel;
  page.control(kBump).enabled = both;
  page.control(kReflect).enabled = both && settings::BumpEnable != 0;
}

}  // namespace

other_page::other_page()
{
  // The row advances only with the last control placed on it: the auto-move box, its speed label
  // and its slider share row 0, the balloon box and its delay share row 1. Labels that are never
  // looked up again get the id -1.
  int row = 0;
  add(kAutoMove, control_type::check, row, window_text("other_page", "auto_move", u"カーソルを自動で移動する"),
      system_text(68));
  add(kSpeedLabel, control_type::label, row);
  add(kSpeedSlider, control_type::slider, row++, {}, system_text(69));
  add(kBalloons, control_type::check, row, window_text("other_page", "balloons", u"説明のバルーンを表示する"),
      system_text(66));
  add(kDelayLabel, control_type::label, row);
  add(kDelaySlider, control_type::slider, row++, {}, system_text(67));
  add(-1, control_type::label, row, window_text("other_page", "window_disguise", u"偽装（ウィンドウ）"));
  add(kWindowDisguise, control_type::list, row++, {}, system_text(140));
  add(-1, control_type::label, row, window_text("other_page", "full_screen_disguise", u"偽装（フルスクリーン）"));
  add(kFullScreenDisguise, control_type::list, row++, {}, system_text(141));
  add(-1, control_type::label, row, window_text("other_page", "texture_filters", u"テクスチャの縮小／拡大"));
  add(kMinFilter, control_type::list, row, {}, system_text(55));
  add(kMagFilter, control_type::list, row++, {}, system_text(55));
  for (const battle_option_control& c : kBattleOptionControls) {
    // Tooltip and text may both be null and then become empty strings. A list gets its own label,
    // added before the row advances so that both stand side by side.
    const char16_t* tip = get_ui_text(ui_text_table::saveload, c.tooltip);
    if (c.type == control_type::list) add(-1, control_type::label, row, window_text("other_page", "tidy", u"整頓"));
    add(c.id, c.type, row++, c.text ? window_text("other_page", c.key, c.text) : u"", tip ? tip : u"");
  }
  add(kImageCache, control_type::check, row++, window_text("other_page", "image_cache", u"画像を再利用する"),
      system_text(192));
  add(kPause, control_type::check, row++, window_text("other_page", "pause", u"非アクティブ時に一時停止する"),
      system_text(194));
  add(kEffects, control_type::check, row++, window_text("other_page", "effects", u"シナリオのエフェクトを表示する"),
      system_text(73));
  add(kFewerPictures, control_type::check, row++, window_text("other_page", "fewer_pictures", u"画像の差分を減らす"),
      system_text(106));
  for (const scene_box& b : kSceneBoxes)
    add(b.id, control_type::check, row++, window_text("other_page", b.key, b.text), system_text(b.tooltip));
  add(-1, control_type::label, row, window_text("other_page", "cursor", u"マウスカーソル"));
  add(kCursorList, control_type::list, row++, {}, system_text(74));
  add(kReset, control_type::button, row, window_text("other_page", "reset", u"初期設定に戻す"), system_text(198));
}

void other_page::open()
{
  using namespace settings;
  page_control& pause = control(kPause);
  // In full screen the box is ticked and disabled whatever PauseInactive holds. close() therefore
  // doesn't copy it back then, or the forced tick would replace the player's choice.
  pause.value = PauseInactive != 0 || full_screen() ? 1 : 0;
  pause.enabled = !full_screen();
  control(kEffects).value = AdvEffectEnable != 0 ? 1 : 0;
  control(kImageCache).value = EnableImageCache != 0 ? 1 : 0;
  control(kFewerPictures).value = LimitDifferenceCG != 0 ? 1 : 0;
  for (const scene_box& b : kSceneBoxes) control(b.id).value = *b.setting != 0 ? 1 : 0;
  enable_scene_boxes(*this);

  page_control& cursors = control(kCursorList);
  cursors.items.clear();
  for (std::size_t i = 0; i < cursor_table().size(); ++i)
    cursors.items.push_back(
        format_checked(std::u16string_view(window_text("other_page", "cursor_design", u"デザイン %d")), int(i + 1)));
  // A stored design beyond the end of the table shows as no selection; the setting itself stays
  // until the player picks another.
  cursors.value = CursorImage < int32_t(cursors.items.size()) ? CursorImage : -1;
  page_control& window_list = control(kWindowDisguise);
  window_list.items = {system_text(158), system_text(142), system_text(143), system_text(144)};
  window_list.value = WindowDisguiseType;
  page_control& screen_list = control(kFullScreenDisguise);
  screen_list.items = {system_text(158), system_text(142), system_text(143)};
  // This list lacks the window list's fourth entry, so a type above 2 has nothing to select.
  screen_list.value = FullScreenDisguiseType <= 2 ? FullScreenDisguiseType : -1;

  control(kBalloons).value = BalloonEnable != 0 ? 1 : 0;
  page_control& delay = control(kDelaySlider);
  delay.low = 0;
  delay.high = 3;
  // One slider step is 500 ms: 1500 gives position 3, and a value between two steps is rounded
  // down.
  delay.value = BalloonTime / 500;
  show_delay_label();
  control(kAutoMove).value = CursorAutoMove != 0 ? 1 : 0;
  page_control& speed = control(kSpeedSlider);
  speed.low = 1;
  speed.high = 4;
  // The slider runs against the setting: CursorSpeed 4 stands at position 1 and CursorSpeed 1 at
  // position 4. on_scroll() applies the same formula to get back.
  speed.value = 5 - CursorSpeed;
  show_speed_label();

  // The filters are read again: the device may have refused a stored one.
  read_texture_filters();
  // Must follow the read above, because it selects the entries that match the current filter
  // settings.
  fill_filter_lists();
  FillBattleOptions(*this);
}

void other_page::fill_filter_lists()
{
  // The query's result is ignored; starting from 0 makes a failed query offer nothing and leave
  // both lists empty.
  uint32_t caps = 0, max_anisotropy = 0;
  shell_device()->texture_filter_caps(caps, max_anisotropy);
  filter_codes_.clear();
  std::vector<std::u16string> names;
  // Code and name are added together or not at all, so position i in either list is
  // filter_codes_[i] even when unsupported filters leave gaps in the codes.
  auto offer = [&](int32_t code, bool supported) {
    if (!supported) return;
    filter_codes_.push_back(code);
    names.push_back(system_text(56 + code));
  };
  offer(0, (caps & (D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MAGFPOINT)) != 0);
  offer(1, (caps & (D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFLINEAR)) != 0);
  // Codes 2 to 5 mean 2x, 4x, 8x and 16x anisotropy. With a maximum of 8, code 4 passes (1 << 3 =
  // 8) and code 5 is left out (1 << 4 = 16).
  for (int32_t code = 2; code <= 5; ++code)
    offer(code, (caps & D3DPTFILTERCAPS_MINFANISOTROPIC) != 0 && (1u << (code - 1)) <= max_anisotropy);
  for (const auto& [id, setting] :
       {std::pair{kMinFilter, settings::TextureFilterMin}, {kMagFilter, settings::TextureFilterMag}}) {
    page_control& list = control(id);
    list.items = names;
    // Stays -1 when the device doesn't offer the current filter.
    list.value = -1;
    for (std::size_t i = 0; i < filter_codes_.size(); ++i)
      if (filter_codes_[i] == setting) list.value = int(i);
  }
}

void other_page::show_speed_label()
{
  using namespace settings;
  const bool on = CursorAutoMove != 0;
  // Text 80 is the format and the texts after it name the speeds: CursorSpeed 4 inserts text 84.
  control(kSpeedLabel).text =
      format_checked(std::u16string_view(system_text(80)), std::u16string(system_text(80 + CursorSpeed)));
  control(kSpeedLabel).enabled = on;
  control(kSpeedSlider).enabled = on;
}

void other_page::show_delay_label()
{
  using namespace settings;
  const bool on = BalloonEnable != 0;
  // Passes whole seconds and tenths as two integers: 1500 ms gives 1 and 5, 500 ms gives 0 and 5.
  control(kDelayLabel).text =
      format_checked(std::u16string_view(system_text(65)), BalloonTime / 1000, (BalloonTime / 100) % 10);
  control(kDelayLabel).enabled = on;
  control(kDelaySlider).enabled = on;
}

void other_page::on_scroll(int id, scroll_code)
{
  if (id == kSpeedSlider) {
    // Changes the setting in memory only; close() stores it.
    settings::CursorSpeed = 5 - control(id).value;
    show_speed_label();
  } else if (id == kDelaySlider) {
    settings::BalloonTime = control(id).value * 500;
    show_delay_label();
  }
}

void other_page::on_command(int id)
{
  using namespace settings;
  // A box gives its tick, a list its position or -1 for no selection, which is why the list cases
  // ignore negative values.
  const int index = control(id).value;
  switch (id) {
    case kAutoMove:
      CursorAutoMove = index != 0 ? 1 : 0;
      show_speed_label();
      break;
    case kBalloons:
      BalloonEnable = index != 0 ? 1 : 0;
      show_delay_label();
      break;
    case kWindowDisguise:
      if (index >= 0) WindowDisguiseType = index;
      break;
    case kFullScreenDisguise:
      if (index >= 0) FullScreenDisguiseType = index;
      break;
    case kCursorList:
      if (index >= 0) CursorImage = index;
      break;
    case kMinFilter:
    case kMagFilter: {
      // Also covers an empty filter_codes_, when the device offered nothing.
      if (index < 0 || index >= int(filter_codes_.size())) break;
      int32_t& setting = id == kMinFilter ? TextureFilterMin : TextureFilterMag;
      setting = filter_codes_[std::size_t(index)];
      // close() doesn't handle the filters, so this is where a choice gets stored.
      store_unless_default(setting);
      // The scene behind the dialog shows the new filter at once.
      RunFrame(false);
      break;
    }
    case kShadow:
    case kGlare:
    case kBump:
    case kReflect:
      for (const scene_box& b : kSceneBoxes)
        if (b.id == id) *b.setting = index != 0 ? 1 : 0;
      // Unticking the bump maps greys out the reflections here.
      enable_scene_boxes(*this);
      RunFrame(false);
      break;
    case kReset:
      reset();
      break;
    default:
      // Boxes without a case, such as kEffects, arrive here too; this page reads their ticks in
      // close().
      BattleOptionCommand(*this, id);
      break;
  }
}

void other_page::reset()
{
  // Any answer but Yes leaves settings and controls as they are.
  if (shell_desktop()->ask_yes_no(system_text(146), system_text(237)) != IDYES) return;
  using namespace settings;
  CursorAutoMove = 1;
  CursorSpeed = 4;
  CursorImage = default_of(CursorImage);
  BalloonEnable = 1;
  BalloonTime = 500;
  WindowDisguiseType = 2;
  FullScreenDisguiseType = 2;
  for (int32_t* filter : {&TextureFilterMin, &TextureFilterMag}) {
    // Asked before the assignment: a filter that had a stored value gets 1 (linear) stored over
    // it, one that had none stays without.
    const bool was_stored = read(*filter);
    *filter = 1;
    if (was_stored) store(*filter);
  }
  PauseInactive = 0;
  AdvEffectEnable = 1;
  EnableImageCache = image_cache_default();
  LimitDifferenceCG = 0;
  HSceneSkip = 1;
  for (const scene_box& b : kSceneBoxes) {
    *b.setting = 1;
    control(b.id).value = 1;
  }
  enable_scene_boxes(*this);
  control(kFewerPictures).value = 0;
  control(kAutoMove).value = 1;
  control(kSpeedSlider).value = 5 - CursorSpeed;
  control(kBalloons).value = 1;
  control(kDelaySlider).value = BalloonTime / 500;
  control(kWindowDisguise).value = WindowDisguiseType;
  control(kFullScreenDisguise).value = FullScreenDisguiseType;
  control(kCursorList).value = CursorImage < int32_t(control(kCursorList).items.size()) ? CursorImage : -1;
  // Rebuilding the lists moves both selections to the entry with code 1, or to none if the device
  // doesn't offer it.
  fill_filter_lists();
  // In full screen the box keeps its forced tick, although PauseInactive is now 0.
  if (!full_screen()) control(kPause).value = 0;
  control(kEffects).value = 1;
  control(kImageCache).value = EnableImageCache;
  show_speed_label();
  show_delay_label();
  // The filters are missing here because the loop above has already dealt with their stored
  // values.
  for (const int32_t* v :
       {&BalloonEnable, &BalloonTime, &AdvEffectEnable, &EnableImageCache, &ShadowEnable, &GlareEnable, &BumpEnable,
        &ReflectLevel, &CursorAutoMove, &CursorSpeed, &CursorImage, &LimitDifferenceCG, &HSceneSkip,
        &WindowDisguiseType, &FullScreenDisguiseType, &PauseInactive})
    clear(*v);
  ResetBattleOptions(*this);
}

void other_page::close()
{
  using namespace settings;
  StoreBattleOptions(*this);
  // These boxes change nothing while the page is open, so their ticks must be copied before the
  // loop below stores the settings.
  AdvEffectEnable = control(kEffects).value != 0 ? 1 : 0;
  EnableImageCache = control(kImageCache).value != 0 ? 1 : 0;
  LimitDifferenceCG = control(kFewerPictures).value != 0 ? 1 : 0;
  if (!full_screen()) PauseInactive = control(kPause).value != 0 ? 1 : 0;
  for (const int32_t* v : {&BalloonEnable, &BalloonTime, &AdvEffectEnable, &EnableImageCache, &ShadowEnable,
                           &GlareEnable, &BumpEnable, &ReflectLevel, &CursorAutoMove, &CursorSpeed, &LimitDifferenceCG,
                           &HSceneSkip, &WindowDisguiseType, &FullScreenDisguiseType})
    store_unless_default(*v);
  // The cursor's default is the one start-up found in the cursor table.
  store_unless_default(CursorImage);
  if (!full_screen()) store_unless_default(PauseInactive);
  // Runs at each close with the cache switched off, not only when the player has just switched it
  // off.
  if (EnableImageCache == 0) shell_device()->clear_image_cache();
}
