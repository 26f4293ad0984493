/*
 * Builds the settings page, shows the settings in its controls and turns commands into changed
 * settings. open() builds the controls before filling them, since the other methods look them up
 * by id. Display commands change the settings first and then call refresh_display(), which reads
 * the displays again and refills the controls, so a control's value must be taken before that
 * call. Pad and network controls have refresh methods of their own. Changing the language ends the
 * page and leaves a restart flag for the launcher to collect.
 */
#include "shell/launcher_settings_page.h"

#include "foundation/format.h"
#include "foundation/registry.h"
#include "platform/message_box.h"
#include "shell/font_sets.h"
#include "shell/language_table.h"
#include "shell/local_text.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_text.h"

#include <algorithm>

using namespace launcher_ids;

namespace {

// The check boxes that all store together, with their settings.
struct option_box {
  int id;
  // Held by address, so that one loop can write the setting and pass that same object to the store
  // function.
  int32_t* setting;
};
// A box listed here also needs a line in refresh_display(). store_check_boxes() writes the whole
// table at once, so a box that was never filled from its setting would overwrite it.
const option_box kOptionBoxes[] = {
    {kVsync, &settings::Vsync},       {kHardwareCursor, &settings::HWCursor}, {kShader, &settings::ShaderEnable},
    {kWheel, &settings::WheelEnable}, {kMipMap, &settings::MipMap},           {kMovieSkip, &settings::MovieSkip},
};

}  // namespace

launcher_settings_page::launcher_settings_page(launcher_displays& displays) : displays_(displays) {}

// Some controls that are not offered are still added, hidden: refresh_display() and
// store_check_boxes() look up the full-colour and movie boxes by id, whether they can be seen or
// not.
void launcher_settings_page::build()
{
  add(kScreenGroup, control_type::label, 0, window_text("launcher_settings", "screen_mode", u"画面モード"));
  add(kBestMode, control_type::button, 1, window_text("launcher_settings", "best_mode", u"最高品質の解像度に設定する"),
      system_text(104));
  add(kBestModeAdapters, control_type::menu_button, 1);
  add(kStandard, control_type::button, 1, window_text("launcher_settings", "standard", u"標準的な設定にする"),
      system_text(119));
  // Full colour is all there is here: the box stays hidden.
  add(kFullcolor, control_type::check, 2, window_text("launcher_settings", "full_colour", u"フルカラーで表示(&C)"),
      system_text(2))
      .visible = false;
  add(kFullscreen, control_type::check, 2, window_text("launcher_settings", "full_screen", u"フルスクリーンで表示(&F)"),
      system_text(1));
  add(kResolutionLabel, control_type::label, 3, window_text("launcher_settings", "resolution", u"解像度(&R)"));
  page_control& resolution = add(kResolution, control_type::list, 3, {}, system_text(94));
  // Sizes line up in the language's console face.
  resolution.font = &GetConsoleFontInfo()->block[0];
  resolution.font_size = INTERNATIONAL::LocalizeInfoEx::instance().consolesize;
  add(kResolutionBack, control_type::button, 3, window_text("launcher_settings", "resolution_back", u"解像度を戻す"),
      system_text(105));
  add(kOtherGroup, control_type::label, 4, window_text("launcher_settings", "other", u"その他"));
  add(kVsync, control_type::check, 5, window_text("launcher_settings", "vsync", u"垂直同期を行う(&V)"),
      system_text(100));
  add(kHardwareCursor, control_type::check, 5,
      window_text("launcher_settings", "hardware_cursor", u"ハードウェアカーソルを使用する(&H)"), system_text(101));
  // The desktop composites as it sees fit and there is one kind of device:
  // neither switch is offered.
  add(kNoComposition, control_type::check, 6,
      window_text("launcher_settings", "no_composition", u"DWMコンポジションを無効にする(&D)"), system_text(196))
      .visible = false;
  add(kPreferOn12, control_type::check, 6, window_text("launcher_settings", "prefer_on12", u"D3D9On12を優先する(&T)"),
      system_text(199))
      .visible = false;
  add(kShader, control_type::check, 6, window_text("launcher_settings", "shader", u"シェーダを使用する(&S)"),
      system_text(107));
  add(kMipMap, control_type::check, 6, window_text("launcher_settings", "mipmap", u"ミップマップを使用する(&M)"),
      system_text(195));
  add(kWheel, control_type::check, 7, window_text("launcher_settings", "wheel", u"マウスホイールを使用する(&W)"),
      system_text(127));
  add(kMovieSkip, control_type::check, 7, window_text("launcher_settings", "movie_skip", u"ムービーを再生しない(&O)"),
      system_text(109))
      .visible = false;
  add(kMovieNewWay, control_type::check, 7,
      window_text("launcher_settings", "movie_new_way", u"ムービーを新しい方式で再生する(&E)"), system_text(193))
      .visible = false;
  add(kPadEnable, control_type::check, 8, window_text("launcher_settings", "pad", u"ゲームパッドを使用する(&P)"),
      system_text(108));
  add(kPadKind, control_type::list, 8, {}, system_text(205));
  add(kPadList, control_type::list, 8, {}, system_text(205));
  add(kNetworkGroup, control_type::label, 9, window_text("launcher_settings", "network", u"ネットワーク"));
  add(kConnectNetwork, control_type::check, 10,
      window_text("launcher_settings", "connect", u"インターネットに接続する(&N)"), system_text(160));
  add(kAutoUpdate, control_type::check, 10,
      window_text("launcher_settings", "auto_update", u"起動時にアップデートをチェックする(&U)"), system_text(161));
  // The account lives outside the page: its controls stay hidden and empty.
  add(kUserLabel, control_type::label, 11, window_text("launcher_settings", "user_name", u"ユーザー名"));
  add(kUserName, control_type::edit, 11, {}, system_text(162)).max_length = 80;
  add(kPasswordLabel, control_type::label, 11, window_text("launcher_settings", "password", u"パスワード"));
  add(kPassword, control_type::edit, 11, {}, system_text(163)).max_length = 80;
  add(kClear, control_type::button, 11, window_text("launcher_settings", "clear", u"クリア"), system_text(165));
  add(kLoginTest, control_type::button, 11, window_text("launcher_settings", "login_test", u"接続テスト"),
      system_text(164));
  add(kChangeLanguage, control_type::button, 12,
      window_text("launcher_settings", "change_language", u"言語を変更する(&L)"), system_text(246));
  add(kResetPage, control_type::button, 12,
      window_text("launcher_settings", "reset_page", u"このページを初期設定に戻す"), system_text(198));
  // Hiding is what keeps these off the page. refresh_network_controls() later sets their enabled
  // flag from the connect switch, but does not make them visible.
  for (int id : {kUserLabel, kUserName, kPasswordLabel, kPassword, kClear, kLoginTest}) {
    control(id).visible = false;
    control(id).enabled = false;
  }
}

void launcher_settings_page::open()
{
  build();
  // With one language or none there is nothing to change to.
  if (language_count <= 1) {
    control(kChangeLanguage).visible = false;
    control(kChangeLanguage).enabled = false;
  }
  refresh_display();
  fill_pad_kinds();
  refresh_network_controls();
}

void launcher_settings_page::close()
{
  // choose_pad() ignores a disabled list, so a late choice is not stored while the page closes.
  control(kPadList).enabled = false;
  // The flag is set only when pads were listed; a visit that listed none writes nothing here.
  if (pad_state_unsynced_) StorePadState(settings::PadState);
  pad_state_unsynced_ = false;
}

// The displays are read first, because the capability flags, the resolution list and the adapter
// menu below all come from that reading.
void launcher_settings_page::refresh_display()
{
  displays_.refresh();
  using namespace settings;
  // Full screen and vertical sync are shown from present_parameters and not from their settings,
  // so a changed setting reaches these two boxes only by way of present_parameters.
  control(kFullscreen).value = present_parameters.Windowed ? 0 : 1;
  // Bit 1 stands for windowed rendering. Without it the box is locked: flags of 3 leave it usable,
  // flags of 1 disable it.
  control(kFullscreen).enabled = (displays_.capability_flags & 2) != 0;
  control(kVsync).value = present_parameters.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE;
  control(kHardwareCursor).value = HWCursor != 0;
  control(kShader).value = ShaderEnable != 0;
  control(kWheel).value = WheelEnable != 0;
  control(kMipMap).value = MipMap != 0;
  control(kMovieSkip).value = MovieSkip != 0;
  // Values from 0 up show as checked. A setting of 0 therefore becomes 1 the next time the boxes
  // are stored.
  control(kMovieNewWay).value = EvrMode2 >= 0;
  control(kFullcolor).value = 1;
  fill_resolution_list();
  fill_adapter_menu();
}

// Lists the offered modes and selects the one that matches the settings. A match is also carried
// into the present parameters and back into the settings; without one, nothing is selected and
// both stay as they are.
void launcher_settings_page::fill_resolution_list()
{
  const display_lists_t& lists = displays_.lists;
  const bool windowed = present_parameters.Windowed != 0;
  page_control& list = control(kResolution);
  list.items.clear();
  list.value = -1;
  for (std::size_t i = 0; i < lists.offered.size(); ++i) {
    const display_mode_t& m = lists.offered[i];
    list.items.push_back(resolution_entry_text(m, windowed, lists));
    const bool same_size = int32_t(m.width) == settings::ScreenWidth && int32_t(m.height) == settings::ScreenHeight &&
                           m.format == present_parameters.BackBufferFormat;
    // A window needs only size and format to match. In full screen the output counts too: a
    // setting of 60 Hz on adapter 0 does not match the same size at 60 Hz on adapter 1.
    const bool same_output =
        windowed || (int32_t(m.refresh_rate) == settings::RefreshRate && m.adapter == settings::DisplayAdapter);
    // The first match wins. In a window, later entries that differ only in rate or adapter are
    // passed over.
    if (list.value < 0 && same_size && same_output) list.value = int(i);
  }
  // A line of text takes the place of the modes. Choosing it has no effect, because
  // choose_resolution() checks the index against the offered modes and not against the rows.
  if (list.items.empty()) {
    list.items.push_back(system_text(145));
    list.value = 0;
    return;
  }
  if (list.value < 0) return;
  const display_mode_t& chosen = lists.offered[std::size_t(list.value)];
  present_parameters.BackBufferWidth = uint32_t(settings::ScreenWidth);
  present_parameters.BackBufferHeight = uint32_t(settings::ScreenHeight);
  // Direct3D 9 demands a refresh rate of 0 for a window, which here also goes on adapter 0. The
  // settings below still take the rate and adapter of the matching entry, in memory only.
  present_parameters.FullScreen_RefreshRateInHz = windowed ? 0 : chosen.refresh_rate;
  present_adapter = windowed ? 0 : uint32_t(chosen.adapter);
  settings::RefreshRate = int32_t(chosen.refresh_rate);
  settings::DisplayAdapter = chosen.adapter;
}

// Gathers the adapters that have full-screen modes, each once and in ascending order. Row n of the
// menu belongs to adapters_[n], which on_command() relies on. Modes on adapters 1, 0 and 1 give
// {0, 1}, numbered 1 and 2 in the menu.
void launcher_settings_page::fill_adapter_menu()
{
  adapters_.clear();
  for (const display_mode_t& m : displays_.lists.fullscreen)
    if (std::find(adapters_.begin(), adapters_.end(), m.adapter) == adapters_.end()) adapters_.push_back(m.adapter);
  std::sort(adapters_.begin(), adapters_.end());
  page_control& menu = control(kBestModeAdapters);
  menu.items.clear();
  for (int32_t adapter : adapters_)
    menu.items.push_back(format_checked(std::u16string_view(system_text(232)), adapter + 1));
  // With a single adapter the plain button is enough.
  menu.visible = adapters_.size() > 1;
}

void launcher_settings_page::on_command(int id)
{
  switch (id) {
    case kFullscreen:
      toggle_fullscreen();
      break;
    case kVsync:
    case kHardwareCursor:
    case kShader:
    case kMipMap:
    case kWheel:
    case kMovieSkip:
    case kMovieNewWay:
      // The boxes must be stored before the next call, whose refresh fills them again from the
      // settings and would undo the click. toggle_fullscreen() serves as the common ending: it
      // stores the full-screen box as it stands and refreshes the display.
      store_check_boxes();
      toggle_fullscreen();
      break;
    case kResolution:
      choose_resolution();
      break;
    case kResolutionBack:
      resolution_back();
      break;
    case kBestMode:
      best_mode(displays_.lists.best_adapter);
      break;
    case kBestModeAdapters: {
      const int index = control(kBestModeAdapters).value;
      // The control's value is a menu row, not an adapter number, so it goes through adapters_.
      if (index >= 0 && std::size_t(index) < adapters_.size()) best_mode(adapters_[std::size_t(index)]);
      break;
    }
    case kStandard:
      standard_settings();
      break;
    case kPadEnable:
      // Stored before the refresh, which takes the state from ReadPadSettings() and not from the
      // box.
      settings::PadEnable = control(kPadEnable).value;
      settings::store_unless_default(settings::PadEnable);
      refresh_pad_controls();
      break;
    case kPadKind:
      // A nonzero count means the page is filling its lists, so this is not the user's choice.
      if (filling_ != 0) break;
      StorePadState(control(kPadKind).value == 1 ? 1 : 0);
      refresh_pad_controls();
      break;
    case kPadList:
      choose_pad();
      break;
    case kConnectNetwork:
    case kAutoUpdate:
      network_switch(id);
      break;
    case kChangeLanguage:
      change_language();
      break;
    case kResetPage:
      reset_page();
      break;
    default:
      break;
  }
}

// Writes all the boxes, whichever was clicked. The others still hold what refresh_display() gave
// them, so their settings keep their meaning.
void launcher_settings_page::store_check_boxes()
{
  for (const option_box& box : kOptionBoxes) {
    *box.setting = control(box.id).value != 0 ? 1 : 0;
    settings::store_unless_default(*box.setting);
  }
  // Off has to be negative, since refresh_display() reads 0 as on.
  settings::EvrMode2 = control(kMovieNewWay).value != 0 ? 1 : -1;
  settings::store_unless_default(settings::EvrMode2);
}

void launcher_settings_page::toggle_fullscreen()
{
  const display_mode_t desktop_mode = displays_.adapter_mode(0);
  const bool full_screen = control(kFullscreen).value != 0;
  // A window that reaches the desktop in either direction takes the desktop's size. On a desktop
  // of 1920 x 1080, 1280 x 720 stays, while 1920 x 800 is replaced because its width is not below
  // 1920.
  if (!full_screen && (settings::ScreenWidth >= int32_t(desktop_mode.width) ||
                       settings::ScreenHeight >= int32_t(desktop_mode.height))) {
    const display_size desktop = displays_.desktop();
    settings::ScreenWidth = desktop.width;
    settings::ScreenHeight = desktop.height;
    settings::clear(settings::ScreenWidth);
    settings::clear(settings::ScreenHeight);
    settings::reset(settings::DisplayAdapter);
  }
  settings::Fullscreen = full_screen ? 1 : 0;
  settings::store_unless_default(settings::Fullscreen);
  refresh_display();
}

void launcher_settings_page::choose_resolution()
{
  const int index = control(kResolution).value;
  const std::vector<display_mode_t>& offered = displays_.lists.offered;
  if (index < 0 || std::size_t(index) >= offered.size()) return;
  const display_mode_t mode = offered[std::size_t(index)];
  settings::ScreenWidth = int32_t(mode.width);
  settings::ScreenHeight = int32_t(mode.height);
  settings::RefreshRate = int32_t(mode.refresh_rate);
  settings::DisplayAdapter = mode.adapter;
  // All four are stored together, because in full screen fill_resolution_list() finds the entry
  // again only when size, rate and adapter agree.
  for (const int32_t* s :
       {&settings::ScreenWidth, &settings::ScreenHeight, &settings::RefreshRate, &settings::DisplayAdapter})
    settings::store(*s);
  refresh_display();
}

// Returns to the desktop's size and leaves the full-screen choice alone. The size is passed to
// clear() here, where standard_settings() passes it to store(), so the two are not
// interchangeable.
void launcher_settings_page::resolution_back()
{
  const display_size desktop = displays_.desktop();
  settings::ScreenWidth = desktop.width;
  settings::ScreenHeight = desktop.height;
  settings::clear(settings::ScreenWidth);
  settings::clear(settings::ScreenHeight);
  settings::reset(settings::RefreshRate);
  settings::reset(settings::DisplayAdapter);
  refresh_display();
}

void launcher_settings_page::best_mode(int32_t adapter)
{
  const std::vector<display_mode_t>& modes = displays_.lists.fullscreen;
  // Searching from the end finds the adapter's last mode, so the result rests on the list running
  // from lesser to better modes. With entries for adapters 0, 0 and 1, asking for adapter 0 gives
  // the second entry.
  const auto best =
      std::find_if(modes.rbegin(), modes.rend(), [adapter](const display_mode_t& m) { return m.adapter == adapter; });
  // An adapter without a listed full-screen mode keeps its current display mode.
  const display_mode_t mode = best != modes.rend() ? *best : displays_.adapter_mode(adapter);
  settings::Fullscreen = 1;
  settings::ScreenWidth = int32_t(mode.width);
  settings::ScreenHeight = int32_t(mode.height);
  settings::RefreshRate = int32_t(mode.refresh_rate);
  settings::DisplayAdapter = adapter;
  for (const int32_t* s : {&settings::Fullscreen, &settings::ScreenWidth, &settings::ScreenHeight,
                           &settings::RefreshRate, &settings::DisplayAdapter})
    settings::store(*s);
  refresh_display();
}

void launcher_settings_page::standard_settings()
{
  const display_size desktop = displays_.desktop();
  // The setting is written to the registry only if a value is there already; otherwise windowed
  // mode is set in memory alone.
  const bool full_screen_stored = RegistryValueExists(u"main", u"Fullscreen");
  settings::Fullscreen = 0;
  if (full_screen_stored) settings::store(settings::Fullscreen);
  settings::ScreenWidth = desktop.width;
  settings::ScreenHeight = desktop.height;
  // Rate and adapter are stored as 0. The refresh at the end may put those of a matching entry
  // into the settings, but fill_resolution_list() does not store them.
  settings::RefreshRate = 0;
  settings::DisplayAdapter = 0;
  for (const int32_t* s :
       {&settings::ScreenWidth, &settings::ScreenHeight, &settings::RefreshRate, &settings::DisplayAdapter})
    settings::store(*s);
  refresh_display();
}

// Without a dialog, or with a result other than 1, the page stays open. Once the page has ended,
// launcher_dialog::page_result() answers with quit, and the flag is what tells a restart from a
// plain end.
void launcher_settings_page::change_language()
{
  if (!show_language_dialog || show_language_dialog() != 1) return;
  // The new language takes effect in a new start of the program.
  restart_requested = true;
  end(false);
}

void launcher_settings_page::reset_page()
{
  // Nothing has been changed before this answer, so anything but yes leaves every setting as it
  // was.
  if (shell_desktop()->ask_yes_no(system_text(146), system_text(237)) != IDYES) return;
  using namespace settings;
  for (int32_t* s : {&Fullscreen, &Fullcolor, &DepthFormat, &FieldReduce, &CharReduce, &HWCursor, &Vsync, &ShaderEnable,
                     &WheelEnable, &MipMap, &DwmComposition, &D3D9On12, &MovieSkip, &EvrMode2})
    reset(*s);
  const display_size desktop = displays_.desktop();
  ScreenWidth = desktop.width;
  ScreenHeight = desktop.height;
  clear(ScreenWidth);
  clear(ScreenHeight);
  reset(RefreshRate);
  reset(DisplayAdapter);
  // The hardware cursor is turned on whatever the reset above made of it, but only where its box
  // can be used.
  if (control(kHardwareCursor).enabled) {
    control(kHardwareCursor).value = 1;
    HWCursor = 1;
    store_unless_default(HWCursor);
  }
  // Stored as 0 after the reset, so 0 is what remains for these four. DrawMode is not among the
  // settings reset above.
  for (int32_t* s : {&DrawMode, &DepthFormat, &FieldReduce, &CharReduce}) {
    *s = 0;
    store(*s);
  }
  // Comes after all the display settings have changed, so the controls are filled from the final
  // values.
  refresh_display();
  reset(PadEnable);
  reset(PadState);
  // The remembered pad is removed before the refresh, which reads the identity when it lists pads
  // and would otherwise select the old one again.
  DeleteRegistryValue(u"main", u"PadIdentity");
  refresh_pad_controls();
  // Both switches go on, but no update check is started: that happens only in network_switch().
  ConnectNetwork = 1;
  AutoUpdate = 1;
  store(ConnectNetwork);
  store(AutoUpdate);
  refresh_network_controls();
}
