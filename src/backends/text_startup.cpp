/*
 * Opens and closes the text rasteriser's session under one lock. Whether a session runs is asked
 * of the engine itself, so no second flag can disagree with it. The device callback is registered
 * only after a successful start and removed before the stop, which pairs the two calls once per
 * session.
 */
#include "backends/text_startup.h"

#include "backends/d3d_app.h"
#include "backends/d3d_font.h"
#include "foundation/log.h"
#include "platform/glyph_raster.h"

#include <mutex>

namespace text_engine {
namespace {

std::mutex& engine_lock()
{
  static std::mutex m;
  return m;
}

}  // namespace

const char* status_name(int status)
{
  // The status number is the index, so the order of the names matters: 3 gives "Out Of Memory".
  static const char* const names[] = {
      "Ok",
      "Generic Error",
      "Invalid Parameter",
      "Out Of Memory",
      "Object Busy",
      "Insufficient Buffer",
      "Not Implemented",
      "Win32 Error",
      "Wrong State",
      "Aborted",
      "File Not Found",
      "Value Overflow",
      "Access Denied",
      "Unknown Image Format",
      "Font Family Not Found",
      "Font Style Not Found",
      "Not True Type Font",
      "Unsupported Gdiplus Version",
      "Gdiplus Not Initialized",
      "Property Not Found",
      "Property Not Supported",
      "Profile Not Found",
  };
  if (status < 0 || status >= static_cast<int>(sizeof names / sizeof names[0])) return "Unknown Status";
  return names[status];
}

bool Initialize()
{
  std::lock_guard guard(engine_lock());
  // False here means already running, not failed; only a failed start writes a log line.
  if (platform::fonts::engine_started()) return false;
  int status = 0;
  if (!platform::fonts::start_engine(&status)) {
    debug_log("%s: %s", "text_engine::Initialize", status_name(status));
    return false;
  }
  D3DApplication::AddDeviceCallback(D3DFont::OnDeviceEvent, nullptr);
  return true;
}

void Shutdown()
{
  std::lock_guard guard(engine_lock());
  if (!platform::fonts::engine_started()) return;
  // Fonts and faces go while the engine still runs.
  D3DFont::CloseAll();
  release_font_faces();
  D3DApplication::RemoveDeviceCallback(D3DFont::OnDeviceEvent, nullptr);
  platform::fonts::stop_engine();
}

}  // namespace text_engine
