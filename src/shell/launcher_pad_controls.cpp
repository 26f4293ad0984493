// The pad controls of the launcher's settings page.
#include "foundation/format.h"
#include "foundation/registry.h"
#include "foundation/utf_text.h"
#include "shell/launcher_settings_page.h"
#include "shell/local_text.h"
#include "shell/settings.h"

using namespace launcher_ids;

// The counter is raised while the list is filled, and on_command() ignores the pad kind as long as
// it is. It must be lowered again before the refresh, which returns at once on a nonzero count.
void launcher_settings_page::fill_pad_kinds()
{
  ++filling_;
  control(kPadKind).items = {system_text(208), system_text(209)};
  --filling_;
  refresh_pad_controls();
}

void launcher_settings_page::refresh_pad_controls()
{
  if (filling_ != 0) return;
  // Raises the counter for the rest of the method and lowers it on every way out, the early return
  // included. Meanwhile a nested refresh and choose_pad() do nothing.
  struct raised {
    int& counter;
    explicit raised(int& c) : counter(++c) {}
    ~raised() { --counter; }
  } guard(filling_);

  const pad_settings_t stored = ReadPadSettings();
  settings::PadState = 0;
  settings::read(settings::PadState);
  control(kPadEnable).value = stored.enabled ? 1 : 0;
  page_control& kind = control(kPadKind);
  kind.enabled = stored.enabled;
  kind.value = settings::PadState >= 1 ? 1 : 0;
  page_control& list = control(kPadList);
  list.enabled = false;
  list.items.clear();
  list.value = -1;
  pad_items_.clear();
  // The pad list stays empty and disabled here, and no pads are enumerated.
  if (!stored.enabled || settings::PadState < 1) return;

  const pad_identity_t identity = ReadPadIdentity(settings::PadState);
  // Should the enumeration never come back, the next start picks a pad
  // by itself. The guard and its undoing below are not synced to the disk
  // (two syncs made every visit of the page slow); the page stores the
  // value again, synced, when it closes.
  StorePadState(0, settings_write::unflushed);
  pad_state_unsynced_ = true;
  pads_ = enumerate_pads();
  for (std::size_t i = 0; i < pads_.xinput.size(); ++i) {
    const xinput_pad_entry& pad = pads_.xinput[i];
    list.items.push_back(format_checked(std::u16string_view(system_text(207)), int(pad.port + 1),
                                        pad.connected ? system_text(206) : u""));
    // Item n describes row n of the list: the first number indexes pads_.xinput, the second
    // pads_.dinput, and -1 marks the unused one. After two XInput pads, the first DirectInput pad
    // is row 2 with the item {-1, 0}.
    pad_items_.push_back({int(i), -1});
    if (identity.kind == pad_identity_kind::xinput_port && identity.port == pad.port) list.value = int(i);
  }
  for (std::size_t i = 0; i < pads_.dinput.size(); ++i) {
    const dinput_pad_entry& pad = pads_.dinput[i];
    list.items.push_back(utf8_to_u16(pad.instance_name));
    pad_items_.push_back({-1, int(i)});
    if (identity.kind == pad_identity_kind::dinput_instance && identity.guid == pad.guid)
      list.value = int(pad_items_.size() - 1);
  }
  // The stored pad was not found. An extra row is selected, so that the list does not show some
  // other pad as the chosen one.
  if (list.value < 0) {
    list.items.push_back(system_text(215));
    pad_items_.push_back({});
    list.value = int(pad_items_.size() - 1);
  }
  list.enabled = true;
  StorePadState(1, settings_write::unflushed);
}

void launcher_settings_page::choose_pad()
{
  const page_control& list = control(kPadList);
  if (filling_ != 0 || !list.enabled || list.value < 0 || std::size_t(list.value) >= pad_items_.size()) return;
  const pad_item& item = pad_items_[std::size_t(list.value)];
  if (item.xinput >= 0) {
    // Both kinds share one registry value: a port is written as a number, a device GUID as binary
    // data.
    WriteRegistryDword(pads_.xinput[std::size_t(item.xinput)].port, u"main", u"PadIdentity");
  } else if (item.dinput >= 0) {
    const platform::dinput::device_guid& guid = pads_.dinput[std::size_t(item.dinput)].guid;
    WriteRegistryValue(u"main", u"PadIdentity", REG_BINARY, guid.data(), DWORD(guid.size()));
  }
}
