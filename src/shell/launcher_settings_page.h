#pragma once
// The launcher's settings tab: screen mode, rendering options, the pad,
// the network switches and the language. Every change is stored at once
// and the page is filled again from the settings; there is no apply step.
#include "shell/config_page.h"
#include "shell/launcher_displays.h"
#include "shell/pad_settings.h"

#include <functional>

namespace launcher_ids {
constexpr int kScreenGroup = 1425, kBestMode = 1276, kStandard = 1277, kFullcolor = 1273, kFullscreen = 1272;
constexpr int kResolutionLabel = 1426, kResolution = 1274, kResolutionBack = 1275;
constexpr int kOtherGroup = 1394, kVsync = 1278, kHardwareCursor = 1280, kNoComposition = 1282, kPreferOn12 = 1296;
constexpr int kShader = 1279, kMipMap = 1281, kWheel = 1284, kMovieSkip = 1285, kMovieNewWay = 1286;
constexpr int kPadEnable = 1283, kPadKind = 1349, kPadList = 1343;
constexpr int kNetworkGroup = 1355, kConnectNetwork = 1287, kAutoUpdate = 1288;
constexpr int kUserLabel = 1289, kUserName = 1290, kPasswordLabel = 1291, kPassword = 1292, kClear = 1293;
constexpr int kLoginTest = 1294;
constexpr int kChangeLanguage = 1439, kResetPage = 1295;
// The drop-down part of 1276: one item per adapter with full-screen modes.
constexpr int kBestModeAdapters = 0x10000 | kBestMode;
}  // namespace launcher_ids

class launcher_settings_page : public config_page {
 public:
  explicit launcher_settings_page(launcher_displays& displays);

  void open() override;
  void close() override;

  // The update check of the network switch: 1 when an installer was
  // started.
  std::function<int()> run_update_check;
  // The language dialog from the page's button: 1 stored a new language, 2
  // unchanged or cancelled, -2 failed.
  std::function<int()> show_language_dialog;
  // The pads that can be chosen.
  std::function<pad_entries()> enumerate_pads = EnumeratePads;
  // How many languages may be chosen.
  std::size_t language_count = 0;

  // Set when the page ended the launcher (result 2): after an accepted
  // update, or for a restart in the new language.
  bool restart_requested = false;

 protected:
  void on_command(int id) override;

 private:
  void build();
  void refresh_display();
  void fill_resolution_list();
  void fill_adapter_menu();
  void store_check_boxes();
  void toggle_fullscreen();
  void choose_resolution();
  void resolution_back();
  void best_mode(int32_t adapter);
  void standard_settings();
  void change_language();
  void reset_page();

  // Pads.
  void fill_pad_kinds();
  void refresh_pad_controls();
  void choose_pad();
  // Network.
  void refresh_network_controls();
  void network_switch(int id);

  launcher_displays& displays_;
  // Raised while the page fills its own lists, whose notifications it
  // then ignores.
  int filling_ = 0;
  pad_entries pads_;
  // The pad of each pad-list item: an XInput entry, a DirectInput entry, or
  // the "select" item.
  struct pad_item {
    int xinput = -1;
    int dinput = -1;
  };
  std::vector<pad_item> pad_items_;
  // Set when the pad list's guard wrote `PadState` without a sync.
  bool pad_state_unsynced_ = false;
  std::vector<int32_t> adapters_;
};
