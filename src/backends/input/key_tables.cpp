/*
 * Translates between scan codes, virtual-key codes and readable names, and names pad buttons. Two
 * maps, one for each direction, are filled on the first lookup that needs them by asking the
 * keyboard layout about scan codes 0 to 254, with and without the E0 prefix. Names come from a
 * chain of fallbacks: the interface text, then the system's own name, then a label built from the
 * code. GetKeyNameByVk uses the maps to rebuild the key data that GetKeyName expects.
 */
#include "backends/input/di_application.h"

#include "foundation/text_regex.h"
#include "shell/local_text.h"
#include "platform/input/keyboard_layout.h"
#include "platform/input/virtual_keys.h"

#include <mutex>
#include <unordered_map>

namespace {

struct key_tables {
  bool built = false;
  std::unordered_map<int, uint32_t> vk_to_scan;  // vk -> (prefix flags << 16) | scan
  std::unordered_map<uint32_t, int> scan_to_vk;  // ((prefix flags >> 1) & 3) << 17 | scan -> vk
};

key_tables& tables()
{
  static key_tables instance;
  return instance;
}

bool skipped(int code)
{
  return code == 0 || code == 255 || code == vk::LBUTTON || code == vk::RBUTTON || code == vk::MBUTTON ||
         code == vk::XBUTTON1 || code == vk::XBUTTON2 || (code >= 0xC3 && code <= 0xDA);
}

// BuildKeyTables takes the same lock again while it is held here, so input_lock() has to be
// re-entrant.
void ensure_built()
{
  std::lock_guard guard(input_lock());
  if (!tables().built) DIApplication::BuildKeyTables();
}

std::u16string ascii(const char* text)
{
  std::u16string out;
  for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
  return out;
}

}  // namespace

void DIApplication::BuildKeyTables()
{
  std::lock_guard guard(input_lock());
  key_tables& t = tables();
  t.vk_to_scan.clear();
  t.scan_to_vk.clear();
  for (uint32_t s = 0; s <= 254; ++s) {
    // The prefixed form goes first because try_emplace keeps the first entry: a key code reached
    // both ways at one scan code is stored with its prefix, and across scan codes the lowest one
    // wins.
    for (uint32_t prefix_flags : {2u, 0u}) {
      const uint32_t prefix_byte = prefix_flags == 2 ? 0xE0 : 0;
      int code = platform::keyboard::map_scan_to_vk(s | prefix_byte << 8);
      if (skipped(code)) continue;
      // Both Enter keys map to RETURN; the prefixed one gets its own code so that the two stay
      // apart in the maps.
      if (code == vk::RETURN && prefix_flags == 2) code = vk::NUMPAD_RETURN;
      t.vk_to_scan.try_emplace(code, (prefix_flags << 16) | s);
      t.scan_to_vk.try_emplace((((prefix_flags >> 1) & 3) << 17) | s, code);
    }
  }
  t.built = true;
}

int DIApplication::ScanToVk(uint32_t make_code, uint32_t prefix_flags)
{
  ensure_built();
  const auto& map = tables().scan_to_vk;
  const auto found = map.find((((prefix_flags >> 1) & 3) << 17) | (make_code & 0xFFFF));
  return found == map.end() ? 0 : found->second;
}

DIApplication::decoded_key DIApplication::DecodeKeyData(uint32_t key_data)
{
  const uint32_t scan = (key_data >> 16) & 0xFF;
  const bool extended = (key_data >> 24) & 1;
  decoded_key d;
  d.prefix = extended ? 0xE0 : 0;
  d.vk = platform::keyboard::map_scan_to_vk(extended ? 0xE000 | scan : scan);
  // Same layout as the scan_to_vk keys: scan 0x1C with the extended bit gives 0x2001C.
  d.scan_key = (uint32_t{extended} << 17) | scan;
  return d;
}

std::u16string DIApplication::GetKeyName(int code, uint32_t key_data)
{
  uint8_t prefix = (key_data >> 24) & 1 ? 0xE0 : 0;
  if (code == 0) {
    const decoded_key d = DecodeKeyData(key_data);
    code = d.vk;
    prefix = d.prefix;
  }
  if (const char16_t* text = get_ui_text(ui_text_table::keyboard, code); text && *text) return text;
  std::u16string system_text = platform::keyboard::key_name_text(key_data);
  if (!system_text.empty()) {
    const bool sided = code == vk::LWIN || code == vk::RWIN || (code >= vk::LSHIFT && code <= vk::RMENU);
    if (sided) {
      // Side words are stripped so that both hands' keys share one name.
      std::string narrow(system_text.begin(), system_text.end());
      // The narrow copy serves the match alone, so a name without these words is returned
      // unchanged. "Right Shift" becomes "Shift".
      static const narrow_regex side(R"(^\s*(Left|Right)\s+(.+)$)", true);
      if (const auto match = side.match(narrow)) return ascii(match->str(2).c_str());
    }
    return system_text;
  }
  char buffer[16];
  if (code != 0) {
    std::snprintf(buffer, sizeof buffer, "Vk%02X", unsigned(code));
    return ascii(buffer);
  }
  const unsigned scan = (key_data >> 16) & 0xFF;
  if (scan == 0) return {};
  std::snprintf(buffer, sizeof buffer, "Sc%02X.%02X", scan, unsigned(prefix));
  return ascii(buffer);
}

std::u16string DIApplication::GetKeyNameByVk(int code)
{
  if (code == vk::SHIFT) code = vk::LSHIFT;
  if (code == vk::CONTROL) code = vk::LCONTROL;
  if (code == vk::MENU) code = vk::LMENU;
  ensure_built();
  uint32_t key_data = 0;
  const auto& map = tables().vk_to_scan;
  if (const auto found = map.find(code); found != map.end()) {
    // Puts the scan code in bits 16 to 23 and the extended flag in bit 24, so an entry of 0x2001C
    // becomes key data 0x011C0000.
    key_data = (found->second & 0xFF) << 16;
    if ((found->second >> 16) == 2) key_data |= 1u << 24;
  }
  return GetKeyName(code, key_data);
}

std::u16string DIApplication::GetPadButtonName(int code, int kind)
{
  if (code == -1) return {};
  bool direct_input = kind == 1;
  // Kind 0 follows the pad in use; without an input object or pad device it falls to the XInput
  // names, as do kinds other than 0 and 1.
  if (kind == 0) direct_input = g_input && g_input->pad_device && !g_input->xinput;
  const ui_text_table table = direct_input ? ui_text_table::pad_dinput : ui_text_table::pad_xinput;
  if (const char16_t* text = get_ui_text(table, code); text && *text) return text;
  return ascii(std::to_string(code).c_str());
}
