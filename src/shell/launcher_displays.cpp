/*
 * Answers the launcher's questions about displays from the device service's Direct3D object.
 * refresh() must run before adapter_mode(), which uses the checks stored there; without a Direct3D
 * object, or when the query fails, it gives a default mode instead of an error.
 */
#include "shell/launcher_displays.h"

#include "platform/d3d9.h"
#include "shell/shell_services.h"

namespace {

class direct3d_displays : public launcher_displays {
 public:
  void refresh() override
  {
    checks_ = shell_device()->display_checks();
    lists = RefreshDisplayPage(checks_);
    capability_flags = checks_.capability_flags;
  }
  display_mode_t adapter_mode(int32_t adapter) override
  {
    D3DDISPLAYMODE mode{};
    if (!checks_.d3d || FAILED(checks_.d3d->GetAdapterDisplayMode(uint32_t(adapter), &mode))) return {};
    return {mode.Width, mode.Height, mode.RefreshRate, mode.Format, adapter};
  }
  display_size desktop() override { return GetDesktopSize(); }

 private:
  display_checks_t checks_;
};

}  // namespace

std::unique_ptr<launcher_displays> device_displays() { return std::make_unique<direct3d_displays>(); }
