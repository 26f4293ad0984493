/*
 * Turns a numeric font kind into a font set, combines it with a request's height and flags, and
 * opens the result as a shared font.
 */
#include "menu_toolkit/menu_fonts.h"

#include "backends/graphics_defaults.h"
#include "shell/main_window.h"

#include <mutex>

namespace menu2 {

const FontSetDesc* GetFontSet(std::int32_t kind)
{
  switch (kind) {
    case 0:
      return GetDefaultFontInfo();
    case 2:
      return GetProportionalFontInfo();
    case 3: {
      // Built once, on first use, from the language active then; later calls return the same set.
      static const FontSetDesc traditional = [] {
        const auto& language = INTERNATIONAL::LocalizeInfoEx::instance();
        return make_font_set(language.charset, 18, 3, language.GetTraditionalFonts());
      }();
      return &traditional;
    }
    case 4:
      return GetConsoleFontInfo();
    case 5:
      return GetCondensedFontInfo();
    case 6:
      return GetMessageFontInfo();
    case 7:
      return GetInterfaceFontInfo();
    case 8:
      return GetInterfacePFontInfo();
    default:
      return GetMonospaceFontInfo();
  }
}

FontDesc FontDescriptionFor(const SFontParam& param)
{
  // Blocks 0 and 1 are anti-aliased, 2 and 3 are not, and the odd ones are bold: bold without
  // anti-aliasing gives 2 + 1 = 3.
  FontDesc desc = GetFontSet(param.kind)->block[(param.antialiased ? 0 : 2) + (param.bold ? 1 : 0)];
  desc.font.lfHeight = param.height;
  // Only the two lowest flag bits of the set survive.
  desc.flags = (desc.flags & 3) | static_cast<std::int32_t>(param.flags);
  return desc;
}

std::shared_ptr<D3DFont> GetFont(const SFontParam& param)
{
  // One lock for all callers, so fonts are opened one at a time.
  static std::mutex lock;
  std::lock_guard guard(lock);
  D3DFont* font = nullptr;
  const HRESULT hr = D3DFont::Open(&font, FontDescriptionFor(param), static_cast<std::uint32_t>(param.texture_size));
  if (FAILED(hr)) {
    D3DFont::Release(font);
    return {};
  }
  return std::shared_ptr<D3DFont>(font, smart_ptr::releaser_t{});
}

// The fraction is cut off: a scale of 1.5 gives 37.
std::int32_t InterfaceFontHeight() { return static_cast<std::int32_t>(main_window::game_area.scale * 25.0); }

}  // namespace menu2
