/*
 * Runs a modal GTK font dialog and writes the picked face and weight back. Fontconfig first
 * supplies the families that suit the language; GTK then asks the filter about each face, which
 * must belong to one of them and not be slanted. The filter data lives on the caller's stack, so
 * the dialog has to be destroyed before the function returns. The font is left as it was unless
 * the user confirms.
 */
#include "shell/font_chooser.h"

#include "platform/charset_language.h"
#include "platform/gtk_display.h"
#include "foundation/utf_text.h"
#include "shell/local_text.h"

#include <fontconfig/fontconfig.h>
#include <gtk/gtk.h>

#include <set>
#include <string>

namespace {

std::set<std::string> scalable_families(const char* language)
{
  std::set<std::string> families;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language));
  FcPatternAddLangSet(pattern, FC_LANG, languages);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* list = FcFontList(nullptr, pattern, objects)) {
    for (int i = 0; i < list->nfont; ++i) {
      // A font can carry several family names, for instance in different languages. All are
      // collected so that whichever one Pango reports is found. The strings belong to the list and
      // are copied before it is destroyed.
      FcChar8* family = nullptr;
      for (int n = 0; FcPatternGetString(list->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
        families.insert(reinterpret_cast<const char*>(family));
    }
    FcFontSetDestroy(list);
  }
  FcObjectSetDestroy(objects);
  FcLangSetDestroy(languages);
  FcPatternDestroy(pattern);
  return families;
}

// `slanted` is null when the pattern did not compile.
struct face_filter {
  std::set<std::string> families;
  GRegex* slanted;
};

gboolean keep_face(const PangoFontFamily* family, const PangoFontFace* face, gpointer data)
{
  const auto* filter = static_cast<const face_filter*>(data);
  if (!filter->families.count(pango_font_family_get_name(const_cast<PangoFontFamily*>(family)))) return FALSE;
  PangoFontFace* f = const_cast<PangoFontFace*>(face);
  // With a pattern, the face's name alone decides and Pango's style is not asked.
  if (filter->slanted)
    return !g_regex_match(filter->slanted, pango_font_face_get_face_name(f), GRegexMatchFlags(0), nullptr);
  PangoFontDescription* description = pango_font_face_describe(f);
  const bool upright = pango_font_description_get_style(description) == PANGO_STYLE_NORMAL;
  pango_font_description_free(description);
  return upright;
}

}  // namespace

bool ChooseMessageFont(LOGFONTW& font)
{
  if (!gtk_display_available()) return false;
  // Western and other character sets list the faces that write English.
  const char* language = charset_language(font.lfCharSet);
  if (!language) language = "en";
  // The style names to leave out: a pattern of the interface texts; one
  // that does not compile leaves out the slanted styles as Pango sees them.
  face_filter filter{scalable_families(language), g_regex_new(gtk_text(system_text(214)).c_str(), GRegexCompileFlags(0),
                                                              GRegexMatchFlags(0), nullptr)};
  GtkWidget* dialog = gtk_font_chooser_dialog_new(nullptr, nullptr);
  GtkFontChooser* chooser = GTK_FONT_CHOOSER(dialog);
  gtk_font_chooser_set_level(chooser,
                             GtkFontChooserLevel(GTK_FONT_CHOOSER_LEVEL_FAMILY | GTK_FONT_CHOOSER_LEVEL_STYLE));
  gtk_font_chooser_set_language(chooser, language);
  gtk_font_chooser_set_filter_func(chooser, keep_face, &filter, nullptr);
  PangoFontDescription* start = pango_font_description_new();
  pango_font_description_set_family(start, gtk_text(face_name_of(font)).c_str());
  // Both sides use the same weight scale, 400 for normal and 700 for bold, so the number passes
  // through unchanged here and on the way back.
  pango_font_description_set_weight(start, PangoWeight(font.lfWeight));
  // The level set above offers no size, so this one only fixes how large the sample text appears:
  // 22 device units, given in Pango's scaled units.
  pango_font_description_set_absolute_size(start, 22 * PANGO_SCALE);
  gtk_font_chooser_set_font_desc(chooser, start);
  pango_font_description_free(start);
  const bool chosen = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
  if (chosen) {
    PangoFontDescription* picked = gtk_font_chooser_get_font_desc(chooser);
    // The family string belongs to `picked`, so it is copied before the description is freed.
    const char* family = picked ? pango_font_description_get_family(picked) : nullptr;
    std::u16string face;
    if (family) face = utf8_to_u16(family);
    // Leaves room for the terminating zero in the 32-character field.
    face.resize(std::min<std::size_t>(face.size(), 31));
    // Clears the whole field so that no tail of a longer earlier name remains after the new one.
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    std::copy(face.begin(), face.end(), font.lfFaceName);
    if (picked) font.lfWeight = pango_font_description_get_weight(picked);
    if (picked) pango_font_description_free(picked);
  }
  // The dialog goes before the pattern is released, since its filter uses it. Running the pending
  // events lets the window really disappear before the caller continues.
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration();
  if (filter.slanted) g_regex_unref(filter.slanted);
  return chosen;
}
