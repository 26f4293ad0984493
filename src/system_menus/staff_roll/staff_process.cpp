/*
 * Plays a staff roll as a process that a script starts with one call. Starting it resets a single
 * static state, records the music's position and loads the roll. From then on, drawing steps the
 * rolls and notes whether they are finished, and updating reads that note to begin the fade, so
 * the end of a roll takes effect on the next update. When the fade is complete, the picture is
 * captured before the process releases itself.
 */
#include "system_menus/staff_roll/staff_process.h"

#include <lua.hpp>

#include "backends/d3d_app.h"
#include "backends/input/di_application.h"
#include "backends/music_player.h"
#include "foundation/log.h"
#include "foundation/registry.h"
#include "platform/input/virtual_keys.h"
#include "script/scene/scene_layers.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"
#include "shell/main_window.h"
#include "system_menus/staff_roll/staff_roll.h"

namespace {

constexpr double kFadeSeconds = 4.0;
constexpr double kRollHurry = 10000.0;
constexpr double kFadeHurry = 10.0;
constexpr double kMillisecondsPerSecond = 1000.0;

bool key_down(int vk) { return g_input && (g_input->keys[vk] & 0x80); }

uint32_t music_elapsed()
{
  MessageWindow* music = MusicWindow();
  return music ? static_cast<uint32_t>(music->Send(kMusicElapsed, 0, 0)) : 0;
}

void fill(const RECT& area, uint32_t colour)
{
  // Direct3D 9 puts pixel centres on whole coordinates, so edges moved by half a pixel cover
  // exactly the pixels of the area: 0 to 1280 becomes -0.5 to 1279.5.
  const float rect[4] = {float(area.left) - 0.5f, float(area.top) - 0.5f, float(area.right) - 0.5f,
                         float(area.bottom) - 0.5f};
  D3D_ColorFill(rect, colour);
}

bool skipping()
{
  const staff_roll_state& s = StaffRollState();
  return s.skip != 0 && StaffRollIo().skip_held();
}

bool hurrying()
{
  const staff_roll_state& s = StaffRollState();
  return s.skip != 0 && StaffRollIo().hurry_held();
}

// StaffSkip as stored; 1 is written when it is missing or 0, so that the
// next roll may be skipped while this one keeps what was read.
uint32_t read_skip_permission()
{
  DWORD value = 0, size = 0;
  if (!ReadRegistryValue(u"main", u"StaffSkip", &value, sizeof value, &size) || size != sizeof value) value = 0;
  if (value == 0) WriteRegistryDword(1, u"main", u"StaffSkip");
  return value;
}

int BeginStaffrollBinding(lua_State* L)
{
  CheckArguments(L, "_BeginStaffroll", {ArgKind::String, ArgKind::Boolean});
  lua_pushboolean(L, BeginStaffroll(ArgWide(L, 1), ArgBoolean(L, 2)) ? 1 : 0);
  return 1;
}

const ScriptApiFunction kFunctions[] = {{"_BeginStaffroll", BeginStaffrollBinding}};

}  // namespace

staff_roll_state& StaffRollState()
{
  static staff_roll_state state;
  return state;
}

staff_roll_io& StaffRollIo()
{
  static staff_roll_io io{music_elapsed,
                          [] { return key_down(vk::CONTROL) || key_down(vk::LCONTROL) || key_down(vk::RCONTROL); },
                          [] { return key_down(vk::ESCAPE) || (g_input && g_input->mouse.buttons[1]); }};
  return io;
}

CStaffProcess::CStaffProcess() : CProcess("Staffroll") {}

CStaffProcess::~CStaffProcess()
{
  staff_roll_state& s = StaffRollState();
  // The state is static and outlives the process. Clearing the rolls here destroys them, which
  // releases their fonts.
  s.rolls.clear();
  s.finished = false;
  s.fade = std::numeric_limits<double>::max();
  if (s.process == this) s.process = nullptr;
}

int32_t CStaffProcess::Update(double step)
{
  staff_roll_state& s = StaffRollState();
  const bool hurry = hurrying();
  // The roll keeps time with the music, whose clock reads 0 while none plays
  // (no sound device, a track that would not load): the roll then runs on
  // play time, or a first viewing, which cannot be skipped, would never end.
  const double plain_step = StaffRollIo().music_elapsed() == 0 ? step * kMillisecondsPerSecond : step;
  // With music playing, its clock carries the roll and a plain step of 0.02 adds next to nothing.
  // Without music the same step adds 20 milliseconds, and hurrying adds 200 in either case.
  for (auto& roll : s.rolls) roll->time_offset += hurry ? step * kRollHurry : plain_step;
  if (s.fade == std::numeric_limits<double>::max()) {
    if (!skipping() && !s.finished) return 1;
    s.fade = 0.0;
  }
  // Hurrying shortens the fade from 4 seconds to 0.4.
  s.fade += hurry ? step * kFadeHurry : step;
  if (s.fade >= kFadeSeconds) {
    CaptureToLayer(nullptr, nullptr, 1.0f, 0);
    s.process = nullptr;
    Release();
  }
  return 1;
}

void CStaffProcess::Draw()
{
  staff_roll_state& s = StaffRollState();
  IDirect3DDevice9Ex* dev = d3d_device();
  if (dev) {
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    dev->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    dev->SetRenderState(D3DRS_FOGENABLE, 0);
    dev->SetRenderState(D3DRS_LIGHTING, 0);
    dev->SetRenderState(D3DRS_SPECULARENABLE, 0);
    dev->SetRenderState(D3DRS_ZENABLE, 0);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    // The whole target turns black, then only the game area gets the background colour, so any
    // borders around it stay black.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  }
  const uint32_t background = s.dark ? 0x000000 : 0xFFFFFF;
  const RECT& area = main_window::game_area.rect;
  if (dev) fill(area, 0xFF000000 | background);
  // Starts true and is cleared by any roll still running. With no rolls, as after a failed load,
  // it stays true and the next Update starts the fade. Every roll is stepped, even after one has
  // cleared it.
  s.finished = true;
  const uint32_t now = StaffRollIo().music_elapsed();
  for (auto& roll : s.rolls)
    if (!roll->Step(roll->Clock(now), s.dark)) s.finished = false;
  if (dev && s.fade != std::numeric_limits<double>::max()) {
    // The last step may overshoot 4 seconds. Without the limit a fade of 4.1 would give 261, which
    // the shift cuts down to an alpha of 5; a fade of 2 gives 127.
    const uint32_t alpha = static_cast<uint32_t>(std::min(s.fade, kFadeSeconds) * 255.0 / kFadeSeconds);
    fill(area, alpha << 24 | background);
  }
  if (skipping()) s.finished = true;
}

bool BeginStaffroll(const std::u16string& name, bool dark)
{
  staff_roll_state& s = StaffRollState();
  // The process exists before the file is read, so it also runs, fades and removes itself when
  // loading fails.
  s.process = new CStaffProcess();
  s.dark = dark;
  s.finished = false;
  s.fade = std::numeric_limits<double>::max();
  s.rolls.clear();
  s.skip = read_skip_permission();
  std::unique_ptr<CStaffRoll> roll = CStaffRoll::ForScreen(StaffRollIo().music_elapsed());
  if (roll->Load(name)) {
    s.rolls.push_back(std::move(roll));
    return true;
  }
  debug_log("staffroll begin error(new CStaffRoll)");
  return false;
}

void InstallStaffRollFunctions() { ProvideScriptApiFunctions(kFunctions); }
