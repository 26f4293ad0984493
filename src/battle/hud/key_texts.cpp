/*
 * Composes the key captions in layers. input_key_text asks display_key_text for a row, which tries
 * device_text for the keyboard and pad and falls back to the battle text table. The device texts
 * are in turn built from the current key bindings through hud_key_text and join_key_texts.
 * input_key_text then shortens the result, adds directions and swaps pad button names, in that
 * order. Bindings are read afresh on each call, while the default arrow keys and the pad name
 * pairs are worked out once.
 */
#include "battle/hud/key_texts.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "backends/input/di_application.h"
#include "foundation/text_regex.h"
#include "foundation/utf_text.h"
#include "game_data/keys/key_bindings.h"
#include "game_data/keys/key_input.h"
#include "game_data/text/bt_text.h"
#include "game_data/text/key_name_text.h"

namespace tobiro::Interface {
namespace {

// These device numbers are not the binding kinds that hud_key_text takes; device_text translates
// between the two.
constexpr int kKeyboard = 2;
constexpr int kPad = 3;
constexpr int kDirectionId = 320;
constexpr int kEscape = 0x1B;
constexpr std::u16string_view kPlus = u" + ";

std::u16string text_of(int id, int index = 0) { return std::u16string(battle::bt_text_view(0, id, index)); }

bool is_single_character(const std::u16string& s) { return s.size() == 1; }

// The four direction names when the keyboard's directions are not the
// arrow keys; none (empty) otherwise.
std::u16string direction_names(bool wrap)
{
  static const std::uint32_t arrow_keys = battle::key_bindings_t::make_defaults().dir_keys1;
  const battle::key_bindings_t& table = battle::key_bindings();
  // The directions are compared as one packed value, so changing a single one brings out the names
  // of all four.
  if (table.dir_keys1 == arrow_keys) return {};
  const std::array<std::u16string, 4> names{
      hud_key_text(battle::kKeyboardDevice, 51), hud_key_text(battle::kKeyboardDevice, 50),
      hud_key_text(battle::kKeyboardDevice, 53), hud_key_text(battle::kKeyboardDevice, 52)};
  // Four one-character names run together, as in "WASD". One longer name is enough to put " / "
  // between them, and only that form gets parentheses.
  bool single = true;
  for (const std::u16string& n : names) single = single && is_single_character(n);
  std::u16string out;
  for (const std::u16string& n : names) {
    if (!single && !out.empty()) out += u" / ";
    out += n;
  }
  return !single && wrap ? u"(" + out + u")" : out;
}

// What the alternate switch changes; none (false) for other ids.
bool switched_text(int id, bool alternate, int kind, std::u16string& out)
{
  // A row is composed of a command's keys and another row's text. Row 319 reads as command 1's
  // keys plus row 318 with the switch on, and as command 1's keys plus row 316 with it off. Row
  // 317 is composed only with the switch on.
  if (alternate) {
    switch (id) {
      case 317:
        out = hud_key_text(kind, 1) + std::u16string(kPlus) + text_of(316);
        return true;
      case 318:
        out = hud_key_text(kind, 4);
        return true;
      case 319:
        out = hud_key_text(kind, 1) + std::u16string(kPlus) + text_of(318);
        return true;
      default:
        return false;
    }
  }
  switch (id) {
    case 318:
      out = hud_key_text(kind, 3) + std::u16string(kPlus) + text_of(316);
      return true;
    case 319:
      out = hud_key_text(kind, 1) + std::u16string(kPlus) + text_of(316);
      return true;
    default:
      return false;
  }
}

// The device's alternate switch: the key table's first binding holds a
// code for the device (byte 0 a key, byte 1 a pad button).
bool alternate_switch(int device)
{
  // A code of 0x0300, for example, has a zero low byte and 3 in the next one, so the switch is off
  // for the keyboard and on for the pad.
  const unsigned shift = device == kKeyboard ? 0 : 8;
  return ((battle::key_bindings().bind1.code >> shift) & 0xFFu) != 0;
}

// The device's own text of a row; none (false) for rows the text table
// answers.
bool device_text(int id, int device, bool wrap, std::u16string& out)
{
  const int kind = device == kKeyboard ? battle::kKeyboardDevice : battle::kPadDevice;
  // This goes first because the switch decides rows 317 to 319; the cases below do not handle
  // them, so a false here leads on to the text table.
  if (switched_text(id, alternate_switch(device), kind, out)) return true;
  const auto key = [kind](int n) { return hud_key_text(kind, n); };
  switch (id) {
    case 316:
      out = key(2);
      return true;
    case kDirectionId:
      if (device != kKeyboard) return false;
      out = direction_names(wrap);
      // With the arrow keys in use the names are empty, and returning false lets the text table
      // name the directions.
      return !out.empty();
    case 321:
      out = key(1);
      return true;
    case 322:
      out = key(5);
      return true;
    case 323:
      out = key(6);
      return true;
    case 324:
      out = key(15);
      return true;
    case 325:
      // On the keyboard the Escape key's name is listed beside the bound keys. The join drops it
      // when command 7's text is exactly that name.
      out = device == kKeyboard
                ? join_key_texts(key(7), std::u16string(battle::key_name_text(kEscape).view()), {}, wrap)
                : key(7);
      return true;
    case 326:
      out = join_key_texts(key(12), key(13), key(14), wrap);
      return true;
    case 327:
      out = join_key_texts(key(8), key(9), {}, wrap);
      return true;
    case 328:
      out = join_key_texts(key(10), key(11), {}, wrap);
      return true;
    default:
      return false;
  }
}

bool direct_input_pad_in_use() { return g_input && g_input->pad_device && !g_input->xinput; }

void replace_all(std::u16string& text, std::u16string_view from, std::u16string_view to)
{
  // The search resumes behind the inserted text, so a replacement that contains the searched name
  // is not replaced again without end. An empty name would match everywhere, which is why
  // substitute_names skips it.
  for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void substitute_pad_names(std::u16string& text)
{
  static const std::vector<std::pair<std::u16string, std::u16string>> table = [] {
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    for (int code = 0; code <= 9; ++code) {
      std::u16string xinput = DIApplication::GetPadButtonName(code, 2);
      std::u16string direct = DIApplication::GetPadButtonName(code, 1);
      // A code that lacks a name in either set gives no pair, so its text stays as it is.
      if (!xinput.empty() && !direct.empty()) pairs.emplace_back(std::move(xinput), std::move(direct));
    }
    return pairs;
  }();
  substitute_names(text, table);
}

std::u16string strip_to_first_keys(const std::u16string& text)
{
  // Cuts from the first slash, with the spaces before it: "A / B / C" becomes "A".
  static const wide_regex later_keys(LR"(\s*/.+)");
  return wide_to_u16(later_keys.replace(u16_to_wide(text), L""));
}

}  // namespace

// Names are matched and put in as plain text: a name holding characters
// that mean something to a pattern or a replacement ("+", "$&") still
// swaps only itself.
void substitute_names(std::u16string& text, std::span<const std::pair<std::u16string, std::u16string>> names)
{
  for (const auto& [from, to] : names)
    if (!from.empty()) replace_all(text, from, to);
}

std::u16string hud_key_text(int kind, int command)
{
  return std::u16string(battle::key_bindings().key_text(kind, command).view());
}

std::u16string join_key_texts(std::u16string_view a, std::u16string_view b, std::u16string_view c, bool wrap)
{
  std::vector<std::u16string_view> seen;
  std::u16string out;
  for (std::u16string_view t : {a, b, c}) {
    // Whole texts are compared, not the single keys within them: "A", "A" and an empty text give a
    // plain "A", but "A / B" and "A" are both kept.
    if (t.empty() || std::find(seen.begin(), seen.end(), t) != seen.end()) continue;
    if (!seen.empty()) out += u" / ";
    out += t;
    seen.push_back(t);
  }
  return wrap && seen.size() >= 2 ? u"(" + out + u")" : out;
}

std::u16string display_key_text(int id, int device, bool wrap)
{
  if (device == kKeyboard || device == kPad) {
    std::u16string out;
    if (device_text(id, device, wrap, out)) return out;
  }
  return device >= 0 ? text_of(id, std::uint32_t(device)) : std::u16string();
}

std::shared_ptr<const std::u16string> input_key_text(int id, int device, int mode, bool strip)
{
  // Only rows 321 to 323 on the keyboard or pad take the direction text.
  const bool extra = mode != 0 && (device == kKeyboard || device == kPad) && id >= 321 && id <= 323;
  std::u16string text = display_key_text(id, device, extra);
  // A row without text ends here, so the dash gets no directions added.
  if (text.empty()) return std::make_shared<const std::u16string>(u"-");
  const bool pad_names = device == kPad && direct_input_pad_in_use();
  // Stripping has to come before the directions are added: their names may be separated by slashes
  // too, and the cut would remove them.
  if (strip) text = strip_to_first_keys(text);
  if (extra) {
    // Mode 1 takes the directions from column 0 of the text table, other modes from the device
    // itself.
    const std::u16string directions = display_key_text(kDirectionId, mode == 1 ? 0 : device, true);
    if (!directions.empty()) text += std::u16string(kPlus) + directions;
  }
  // Done last, so that button names in the added directions are swapped as well.
  if (pad_names) substitute_pad_names(text);
  return std::make_shared<const std::u16string>(std::move(text));
}

}  // namespace tobiro::Interface
