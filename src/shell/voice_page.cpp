/*
 * Runs the voice settings page and its volume dialog. A character's state is one word held by
 * `shell_scenario()`: the handlers change its bits there, store it, and then let `show_row`
 * display what is stored. The group switches are stored values of their own and are also copied
 * into the words as `kVoiceGroupOff`. The volume dialog works on a copy of the percentage, which
 * is taken back on OK. The skip switch differs: it is read in `open` and stored in `close`.
 */
#include "shell/voice_page.h"

#include "foundation/format.h"
#include "foundation/registry.h"
#include "platform/message_box.h"
#include "shell/local_text.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/voice_character_table.h"
#include "shell/volume_levels.h"
#include "shell/window_text.h"

#include <algorithm>
#include <string>

namespace {

// The volume buttons are numbered `kFirstButton` plus the row index, here 1100 to 1103, and must
// not meet a character's identifier.
constexpr int kMaleBox = 1307, kFemaleBox = 1308, kVoiceSkip = 1309, kReset = 1310, kFirstButton = 1100;
constexpr int kVolumeSlider = 1244, kVolumeBox = 1245;

const VoiceCharacter& entry(int index) { return VoiceCharacterTable[index]; }
bool is_female(int index) { return (entry(index).flags & kFemaleVoice) != 0; }

bool group_switch(const char16_t* name)
{
  int32_t value = 1;
  DWORD size = 0;
  // A missing, unreadable or wrongly sized value counts as on.
  if (!ReadRegistryValue(u"voice", name, &value, sizeof value, &size) || size != sizeof value) return true;
  return value != 0;
}

// The group switches and the reset ask this first, so that they create no entry for a character
// without one.
bool value_exists(int index) { return RegistryValueExists(u"voice", entry(index).value_name) != 0; }

void store_word(int index)
{
  WriteRegistryDword(DWORD(shell_scenario()->character_voice(index)), u"voice", entry(index).value_name);
}

std::u16string with_label(int text, const char16_t* label)
{
  return format_checked(std::u16string_view(system_text(text)), std::u16string(label));
}

}  // namespace

voice_groups ReadVoiceGroups() { return {group_switch(u"male"), group_switch(u"female")}; }

character_volume_page::character_volume_page(int index, int32_t volume, std::u16string title)
    : index_(index), volume_(std::clamp(volume, 0, 100))
{
  caption = std::move(title);
  // The title has been moved into `caption`, so the tip has to be built from there.
  const std::u16string tip = caption.empty() ? system_text(44) : with_label(202, caption.c_str());
  add(kVolumeSlider, control_type::slider, 0, {}, tip);
  add(kVolumeBox, control_type::edit, 0, {}, tip);
  add(-1, control_type::label, 0, u"%");
  add(IDOK, control_type::button, 1, u"OK");
  add(IDCANCEL, control_type::button, 1, window_text("voice_page", "cancel", u"キャンセル"));
}

// Stopping twice does no harm: `stop_preview` sets the handle to 0, which stands for no preview.
character_volume_page::~character_volume_page() { stop_preview(); }

void character_volume_page::open()
{
  page_control& slider = control(kVolumeSlider);
  slider.low = 0;
  slider.high = 100;
  slider.value = volume_;
  page_control& box = control(kVolumeBox);
  box.max_length = 3;
  box.text = decimal_text(volume_);
}

void character_volume_page::close() { stop_preview(); }

void character_volume_page::stop_preview()
{
  if (preview_ != 0) shell_sound()->stop_sample(preview_);
  preview_ = 0;
}

// Each slider event updates the number, but dragging alone starts the preview. Further drag events
// just adjust its level, and letting go stops it.
void character_volume_page::on_scroll(int id, scroll_code code)
{
  if (id != kVolumeSlider) return;
  volume_ = std::clamp(control(id).value, 0, 100);
  control(kVolumeBox).text = decimal_text(volume_);
  if (code == scroll_code::released) {
    stop_preview();
    return;
  }
  if (preview_ != 0) update_preview_level();
  if (code != scroll_code::track || preview_ != 0) return;
  // The voice heard last of the character; a group of minor characters
  // has no sample of its own, a main character falls back to the sample.
  std::u16string voice = shell_scenario()->sample_voice(index_);
  // The character's own voice wins. Without one, a "*" row stays silent; the other table rows have
  // a null mark and fall through to the fixed sample.
  const char16_t* mark = entry(index_).group_mark;
  if (voice.empty() && mark && mark[0] == u'*') return;
  if (voice.empty()) voice = mark && mark[0] ? mark : u"Hn00039";
  const float factor = settings::VoicePower != 0 ? voice_boost_factor : 1.0f;
  preview_ = shell_sound()->start_sample(kVoiceKind, voice, factor);
  update_preview_level();
}

// The voice level, made quieter by the character's percentage below 100.
void character_volume_page::update_preview_level()
{
  const int level = GetOutputLevels().voice;
  // Levels are logarithmic, so the percentage is applied to the gain: at 50 the level becomes a
  // gain, is halved and is turned back. At 100 the level passes unchanged, without rounding.
  shell_sound()->set_kind_level(kVoiceKind,
                                volume_ < 100 ? GainToVolumeLevel(VolumeLevelToGain(level) * volume_ / 100.0) : level);
}

void character_volume_page::on_command(int id)
{
  if (id == kVolumeBox) {
    uint32_t number = 0;
    read_unsigned(control(id).text, number);
    // The limit is applied before the cast, so 250 gives 100. The box keeps the text as typed;
    // slider and volume take the limited number.
    volume_ = int32_t(std::min<uint32_t>(number, 100));
    control(kVolumeSlider).value = volume_;
    if (preview_ != 0) update_preview_level();
  } else if (id == IDOK || id == IDCANCEL) {
    end(id == IDOK);
  }
}

voice_page::voice_page()
{
  int row = 0;
  add(kMaleBox, control_type::check, row, window_text("voice_page", "male", u"男性の音声"), system_text(76));
  // Both group boxes share row 0. Below, each character's box and button share a row too, so `row`
  // advances after the second control.
  add(kFemaleBox, control_type::check, row++, window_text("voice_page", "female", u"女性の音声"), system_text(77));
  for (int i = 0; i < kVoiceCharacterRows; ++i) {
    // The key of the label contains the identifier, as in "character_1031", so a new identifier
    // also needs a new text key.
    const std::string key = "character_" + std::to_string(entry(i).identifier);
    const std::u16string label = entry(i).display_name ? window_text("voice_page", key, entry(i).display_name) : u"";
    add(entry(i).identifier, control_type::check, row, label, with_label(147, label.c_str()));
    add(kFirstButton + i, control_type::button, row++, {}, with_label(202, label.c_str()));
  }
  add(kVoiceSkip, control_type::check, row++,
      window_text("voice_page", "voice_skip", u"メッセージを進めたらボイスを止める"), system_text(32));
  add(kReset, control_type::button, row, window_text("voice_page", "reset", u"初期設定に戻す"), system_text(198));
}

void voice_page::open()
{
  control(kVoiceSkip).value = settings::VoiceSkip != 0 ? 1 : 0;
  // The group boxes must be set before the rows, since `show_row` reads them to enable its
  // controls.
  const voice_groups groups = ReadVoiceGroups();
  control(kMaleBox).value = groups.male ? 1 : 0;
  control(kFemaleBox).value = groups.female ? 1 : 0;
  for (int i = 0; i < kVoiceCharacterRows; ++i) show_row(i);
}

void voice_page::show_row(int index)
{
  // 100 means full volume with no switch off, and it stands when nothing is stored. The word comes
  // from the registry, not from the scenario, so a change must be stored before this call to be
  // seen.
  int32_t value = 100;
  DWORD size = 0;
  ReadRegistryValue(u"voice", entry(index).value_name, &value, sizeof value, &size);
  const bool enabled = control(is_female(index) ? kFemaleBox : kMaleBox).value != 0;
  const bool on = (value & kVoiceSwitchedOff) == 0;
  page_control& box = control(entry(index).identifier);
  box.enabled = enabled;
  box.value = on ? 1 : 0;
  page_control& button = control(kFirstButton + index);
  // The low 16 bits are the volume: 0x10050 shows 80 % with the box unchecked and the button
  // disabled.
  button.text = format_checked(std::u16string_view(u"%d %%"), int(int16_t(value & 0xFFFF)));
  button.enabled = enabled && on;
}

void voice_page::group_changed(bool female)
{
  const bool male_on = control(kMaleBox).value != 0, female_on = control(kFemaleBox).value != 0;
  // On is the default, so it is written just to replace a stored value, while off is written in
  // any case.
  if (!male_on || RegistryValueExists(u"voice", u"male")) WriteRegistryDword(male_on ? 1 : 0, u"voice", u"male");
  if (!female_on || RegistryValueExists(u"voice", u"female"))
    WriteRegistryDword(female_on ? 1 : 0, u"voice", u"female");
  const bool group_on = female ? female_on : male_on;
  for (int i = 0; i < kVoiceCharacterRows; ++i) {
    if (is_female(i) != female) continue;
    const int32_t word = shell_scenario()->character_voice(i);
    // The volume and the character's own switch survive: 0x10050 becomes 0x30050 when the group
    // goes off, and 0x10050 again when it comes back.
    shell_scenario()->set_character_voice(i, group_on ? word & ~kVoiceGroupOff : word | kVoiceGroupOff);
    if (value_exists(i)) store_word(i);
    show_row(i);
  }
}

void voice_page::on_command(int id)
{
  if (id == kMaleBox || id == kFemaleBox) {
    group_changed(id == kFemaleBox);
    return;
  }
  if (id == kReset) {
    reset();
    return;
  }
  for (int i = 0; i < kVoiceCharacterRows; ++i) {
    if (id == entry(i).identifier) {
      const int32_t word = shell_scenario()->character_voice(i);
      const bool on = control(id).value != 0;
      shell_scenario()->set_character_voice(i, on ? word & ~kVoiceSwitchedOff : word | kVoiceSwitchedOff);
      store_word(i);
      show_row(i);
    } else if (id == kFirstButton + i) {
      const int32_t word = shell_scenario()->character_voice(i);
      character_volume_page dialog(i, int16_t(word & 0xFFFF), control(entry(i).identifier).text);
      // Cancel, or no `run_modal` to show the dialog with, leaves the word as it was.
      if (!run_modal || !run_modal(dialog)) return;
      // The volume lies within 0..100 and cannot reach the switch bits: 0x10050 with a new volume
      // of 30 becomes 0x1001E.
      shell_scenario()->set_character_voice(i, (word & ~0xFFFF) | dialog.volume());
      store_word(i);
      show_row(i);
    }
  }
}

void voice_page::reset()
{
  if (shell_desktop()->ask_yes_no(system_text(146), system_text(237)) != IDYES) return;
  settings::VoiceSkip = 0;
  // The box must be reset as well, because `close` copies it back into the setting.
  control(kVoiceSkip).value = 0;
  settings::clear(settings::VoiceSkip);
  // With the values deleted, `group_switch` reports both groups as on.
  DeleteRegistryValue(u"voice", u"male");
  DeleteRegistryValue(u"voice", u"female");
  control(kMaleBox).value = 1;
  control(kFemaleBox).value = 1;
  for (int i = 0; i < kVoiceCharacterRows; ++i) {
    // A plain 100 also clears both off bits.
    shell_scenario()->set_character_voice(i, 100);
    if (value_exists(i)) store_word(i);
    show_row(i);
  }
}

void voice_page::close()
{
  settings::VoiceSkip = control(kVoiceSkip).value != 0 ? 1 : 0;
  settings::store_unless_default(settings::VoiceSkip);
}
