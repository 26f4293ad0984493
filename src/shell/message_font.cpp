/*
 * Holds the one font record for message text, filled from the registry or from the language's
 * first message font and passed on to the scenario. Code that changes the stored value has to call
 * LoadMessageFont afterwards, as nothing here watches the registry.
 */
#include "shell/message_font.h"

#include "foundation/registry.h"
#include "shell/font_sets.h"
#include "shell/shell_services.h"

#include <algorithm>

namespace {

FontDesc current{};

}  // namespace

const FontDesc& message_font() { return current; }

int32_t message_font_flags(const LOGFONTW& stored, const FontDesc& default_font,
                           const std::vector<std::u16string>& monostep_faces)
{
  // Tested first, so a monostep face with another weight gets 3 and not 0.
  if (stored.lfWeight != default_font.font.lfWeight) return 3;
  const std::u16string face = face_name_of(stored);
  if (std::find(monostep_faces.begin(), monostep_faces.end(), face) != monostep_faces.end()) return 0;
  return (default_font.flags & 3) != 0 ? 3 : 4;
}

void LoadMessageFont()
{
  const FontDesc& fallback = GetMessageFontInfo()->block[0];
  LOGFONTW stored{};
  DWORD size = 0;
  if (ReadRegistryValue(u"main", u"MessageFont", &stored, sizeof stored, &size) && size == sizeof stored) {
    // Only face, weight and style are kept; a size stored with the font is dropped.
    stored.lfHeight = 0;
    stored.lfWidth = 0;
    current.font = stored;
    current.flags = message_font_flags(stored, fallback, monostep_face_names().faces);
  } else {
    current = fallback;
  }
  shell_scenario()->set_message_font(current);
}
