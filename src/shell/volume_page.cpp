/*
 * Builds the volume page's controls and ties each of the five rows to a volume and a mute variable
 * in the settings. A scroll or command is offered to the rows in turn until one recognises the
 * control id. That row writes its setting through a reference and calls its notify function, which
 * recomputes the shared output levels. The master row's notify also refreshes the other four,
 * because their levels and enabled state depend on it. Sample players point into those shared
 * levels, so each update pushes the latest number to the sound. Variables change at once, but only
 * close() passes them to storage.
 */
#include "shell/volume_page.h"

#include "platform/message_box.h"
#include "platform/module.h"
#include "platform/file_system.h"
#include "shell/local_text.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/volume_levels.h"
#include "shell/window_text.h"

#include <algorithm>

namespace {

constexpr int kVoicePowerBox = 1247, kResetButton = 1248;
const char16_t* const kVoiceSample = u"Hn00039";

// The lookup runs once per process, on the first call; an archive added or removed later goes
// unnoticed until a restart.
bool back_voice_archive_exists()
{
  static const bool exists = [] {
    native_fs::file_info info{};
    const std::string path = native_fs::match_case(native_fs::native_path(program_folder() + u"backvoice.pak"));
    return native_fs::query(path, info) == 0 && !info.is_folder;
  }();
  return exists;
}

float voice_factor() { return settings::VoicePower != 0 ? voice_boost_factor : 1.0f; }

}  // namespace

// The level and boost pointers are kept and read again on every use, so what they point to must
// outlive the player. Null boost pointers mean a fixed factor of 1.
VolumeSamplePlayer::VolumeSamplePlayer(int32_t kind, std::u16string name, const int* level,
                                       const int32_t* boost_enabled, const float* boost_factor)
    : kind_(kind), name_(std::move(name)), level_(level), boost_enabled_(boost_enabled), boost_factor_(boost_factor)
{
}

VolumeSamplePlayer::~VolumeSamplePlayer()
{
  if (sample_ != 0) shell_sound()->stop_sample(sample_);
}

// Called again for every slider step of a drag: a nonzero sample_ means the loop is already
// running, so only the level is refreshed. A failed start leaves sample_ at 0, and the next call
// tries again.
bool VolumeSamplePlayer::play()
{
  const float factor = boost_enabled_ && boost_factor_ && *boost_enabled_ != 0 ? *boost_factor_ : 1.0f;
  if (factor != current_factor_) {
    // The buffer is made with the factor: a new factor needs a new one.
    current_factor_ = factor;
    if (sample_ != 0) shell_sound()->stop_sample(sample_);
    sample_ = 0;
    playing_ = false;
  }
  if (sample_ == 0) {
    sample_ = shell_sound()->start_sample(kind_, name_, current_factor_);
    playing_ = sample_ != 0;
  }
  // Must follow the start, so that a sample just created takes the level too.
  update_volume();
  return playing_;
}

void VolumeSamplePlayer::stop()
{
  if (sample_ != 0) shell_sound()->stop_sample(sample_);
  sample_ = 0;
  playing_ = false;
  update_volume();
}

// Acts on the whole kind, so it has an effect even when this player has no sample running.
void VolumeSamplePlayer::update_volume() { shell_sound()->set_kind_level(kind_, *level_); }

// value and muted are references to the live settings, which must outlive the row. The constructor
// does not call notify; the page relies on that while its rows are still being filled.
volume_t::volume_t(config_page& page, ids controls, int32_t& value, int32_t& muted, std::function<int(notify_t)> notify,
                   std::unique_ptr<VolumeSamplePlayer> sample)
    : page_(page), ids_(controls), value_(value), muted_(muted), notify_(std::move(notify)), sample_(std::move(sample))
{
}

void volume_t::open()
{
  page_control& slider = page_.control(ids_.slider);
  slider.low = 0;
  slider.high = 100;
  page_.control(ids_.edit).max_length = 5;
  show_value();
  show_mute();
  notify_(notify_t::opened);
}

// Slider and box are written only when they differ from the value, so text that already reads as
// the right number is left alone while the player types.
void volume_t::show_value()
{
  page_control& slider = page_.control(ids_.slider);
  if (slider.value != value_) slider.value = value_;
  page_control& edit = page_.control(ids_.edit);
  uint32_t shown = 0;
  if (!read_unsigned(edit.text, shown) || shown != static_cast<uint32_t>(value_))
    edit.text = decimal_text(static_cast<uint32_t>(value_));
  update_sample_volume();
}

void volume_t::show_mute()
{
  page_.control(ids_.mute).value = muted_ != 0 ? 1 : 0;
  // The row cannot tell by itself, since the master mute counts as well. The mute box is not in
  // the list below and stays usable while the rest is greyed.
  const bool disabled = notify_(notify_t::is_disabled) != 0;
  for (int id : {ids_.slider, ids_.edit, ids_.unit}) page_.control(id).enabled = !disabled;
  update_sample_volume();
}

bool volume_t::on_scroll(int id, scroll_code code)
{
  // False lets the page offer the id to the next row.
  if (id != ids_.slider) return false;
  const int position = std::clamp(page_.control(id).value, 0, 100);
  if (position != value_) {
    value_ = position;
    notify_(notify_t::value_changed);
  }
  show_value();
  // Other scroll codes change the value without starting or stopping the sample.
  if (code == scroll_code::released)
    stop_sample();
  else if (code == scroll_code::track)
    play_sample();
  return true;
}

bool volume_t::on_command(int id)
{
  if (id == ids_.edit) {
    uint32_t number = 0;
    if (read_unsigned(page_.control(id).text, number)) {
      // The limit is applied while the number is still unsigned: 250 becomes 100, and 4294967295
      // does too, where casting first would give -1.
      const int32_t clamped = static_cast<int32_t>(std::min<uint32_t>(number, 100));
      if (clamped != value_) {
        value_ = clamped;
        notify_(notify_t::value_changed);
      }
    }
    // The box always ends up showing the value: an empty or too large
    // number is put right at once.
    show_value();
    return true;
  }
  if (id == ids_.mute) {
    const int32_t checked = page_.control(id).value != 0 ? 1 : 0;
    if (checked != muted_) {
      muted_ = checked;
      // The levels have to be recomputed before mute_changed and show_mute(), because both push
      // the current level to the sound.
      notify_(notify_t::value_changed);
      notify_(notify_t::mute_changed);
    }
    show_mute();
    return true;
  }
  return false;
}

// The defaults are known only to the notify function, which writes them on notify_t::reset. The
// two change notices are then sent whether or not anything differed, and they must come after it
// so that the levels are computed from the defaults.
void volume_t::reset()
{
  stop_sample();
  notify_(notify_t::reset);
  notify_(notify_t::value_changed);
  notify_(notify_t::mute_changed);
  show_value();
  show_mute();
}

void volume_t::play_sample()
{
  if (sample_) sample_->play();
}

void volume_t::stop_sample()
{
  if (sample_) sample_->stop();
}

void volume_t::update_sample_volume()
{
  if (sample_) sample_->update_volume();
}

namespace {

struct row_spec {
  const char* key;
  const char16_t* caption;
  int caption_id;
  volume_t::ids ids;
  int tooltip, mute_tooltip;
};

// Master, music, sound effects, voices, background voices.
const row_spec kRows[5] = {
    {"master", u"マスター", -1, {1232, 1233, 1231, 1234}, 184, 185},
    {"music", u"BGM", 1385, {1236, 1237, 1235, 1238}, 42, 186},
    {"effects", u"効果音", 1384, {1240, 1241, 1239, 1242}, 43, 187},
    {"voice", u"ボイス", 1383, {1244, 1245, 1243, 1246}, 44, 188},
    {"background_voice", u"環境ボイス", 1382, {1252, 1254, 1250, 1256}, 234, 189},
};

int channel_changed()
{
  ComputeOutputLevels();
  return 0;
}

}  // namespace

volume_page::volume_page()
{
  // Each channel takes a caption line and a control line, and the master adds a separator: master
  // uses 0 and 1, the separator 2, music 3 and 4, and so on to background voices at 9 and 10, the
  // voice power box at 11 and the reset button at 12.
  int row = 0;
  for (int i = 0; i < 5; ++i) {
    const row_spec& r = kRows[i];
    add(r.caption_id, control_type::label, row++, window_text("volume_page", r.key, r.caption));
    add(r.ids.mute, control_type::check, row, window_text("volume_page", "mute", u"消音"), system_text(r.mute_tooltip));
    add(r.ids.slider, control_type::slider, row, {}, system_text(r.tooltip));
    add(r.ids.edit, control_type::edit, row, {}, system_text(r.tooltip));
    add(r.ids.unit, control_type::label, row++, u"%");
    // The line under the master row.
    if (i == 0) add(1386, control_type::label, row++);
  }
  add(kVoicePowerBox, control_type::check, row++,
      window_text("volume_page", "voice_power", u"ボイスを大きめに再生する"), system_text(49));
  add(kResetButton, control_type::button, row, window_text("volume_page", "reset", u"初期設定に戻す"),
      system_text(198));

  using namespace settings;
  using n = volume_t::notify_t;
  // The players below keep the addresses of fields in this object, so it must remain the same
  // object for as long as the page lives.
  const OutputLevels& levels = GetOutputLevels();
  rows_[0] = std::make_unique<volume_t>(*this, kRows[0].ids, MasterVolume, MasterMute, [this](n code) {
    switch (code) {
      case n::value_changed:
        channel_changed();
        shell_sound()->refresh_music_volume();
        // These rows are created further down, so this code must not run before the constructor
        // has finished.
        for (int i = 1; i < 5; ++i) rows_[i]->show_value();
        return 0;
      case n::mute_changed:
        for (int i = 1; i < 5; ++i) rows_[i]->show_mute();
        return 0;
      case n::reset:
        MasterVolume = 100, MasterMute = 0;
        return 0;
      case n::is_disabled:
        return MasterMute != 0 ? 1 : 0;
      default:
        return 0;
    }
  });
  rows_[1] = std::make_unique<volume_t>(*this, kRows[1].ids, MusicVolume, MusicMute, [](n code) {
    switch (code) {
      case n::value_changed:
        channel_changed();
        shell_sound()->refresh_music_volume();
        return 0;
      case n::reset:
        MusicVolume = 35, MusicMute = 0;
        return 0;
      case n::is_disabled:
        return MasterMute != 0 || MusicMute != 0 ? 1 : 0;
      default:
        return 0;
    }
  });
  // Capturing the reference parameters by reference binds to the settings variables themselves, so
  // the returned function stays valid after this call ends. The default is captured by value.
  auto channel = [](int32_t& volume, int32_t& mute, int32_t default_volume) {
    return [&volume, &mute, default_volume](n code) {
      switch (code) {
        case n::value_changed:
          return channel_changed();
        case n::reset:
          volume = default_volume, mute = 0;
          return 0;
        case n::is_disabled:
          return MasterMute != 0 || mute != 0 ? 1 : 0;
        default:
          return 0;
      }
    };
  };
  rows_[2] = std::make_unique<volume_t>(
      *this, kRows[2].ids, SoundVolume, SoundMute, channel(SoundVolume, SoundMute, 95),
      std::make_unique<VolumeSamplePlayer>(kSoundEffectKind, u"se076", &levels.sound_effect, nullptr, nullptr));
  rows_[3] = std::make_unique<volume_t>(
      *this, kRows[3].ids, VoiceVolume, VoiceMute, channel(VoiceVolume, VoiceMute, 100),
      std::make_unique<VolumeSamplePlayer>(kVoiceKind, kVoiceSample, &levels.voice, &VoicePower, &voice_boost_factor));
  rows_[4] = std::make_unique<volume_t>(
      *this, kRows[4].ids, BackVolume, BackMute, channel(BackVolume, BackMute, 100),
      std::make_unique<VolumeSamplePlayer>(kVoiceKind, u"", &levels.background_voice, nullptr, nullptr));
}

volume_page::~volume_page() = default;

void volume_page::open()
{
  // Rows 3 and 4 share the voice kind and each pushes its level on opening, so going downwards
  // leaves the voice level in force rather than the background one.
  for (int i = 4; i >= 0; --i) rows_[i]->open();
  control(kVoicePowerBox).value = settings::VoicePower != 0 ? 1 : 0;
  if (!back_voice_archive_exists()) {
    // Without background voices their row goes and the others spread out.
    control(1386).shift = 8;
    for (int id : {1385, 1235, 1236, 1237, 1238}) control(id).shift = 16;
    for (int id : {1384, 1239, 1240, 1241, 1242}) control(id).shift = 32;
    for (int id : {1383, 1243, 1244, 1245, 1246}) control(id).shift = 48;
    // The row is only hidden: rows_[4] still exists, and a reset still writes its settings.
    for (int id : {1382, 1250, 1252, 1254, 1256}) control(id).visible = false;
  }
}

void volume_page::close()
{
  // Only these three rows have a player. Stopping here ends a loop whose slider was never
  // released.
  rows_[4]->stop_sample();
  rows_[3]->stop_sample();
  rows_[2]->stop_sample();
  using namespace settings;
  // reset() lists the same eleven settings; a new one has to be added to both.
  for (const int32_t* v : {&MasterVolume, &SoundVolume, &MusicVolume, &VoiceVolume, &BackVolume, &MasterMute,
                           &SoundMute, &MusicMute, &VoiceMute, &BackMute, &VoicePower})
    store_unless_default(*v);
}

void volume_page::on_scroll(int id, scroll_code code)
{
  for (auto& row : rows_)
    if (row->on_scroll(id, code)) return;
}

void volume_page::on_command(int id)
{
  for (auto& row : rows_)
    if (row->on_command(id)) break;
  if (id == kVoicePowerBox) {
    settings::VoicePower = control(id).value != 0 ? 1 : 0;
    // Plays on unticking as well, then with factor 1, so the player hears the difference either
    // way.
    shell_sound()->play_voice_once(kVoiceSample, GetOutputLevels().voice, voice_factor());
  } else if (id == kResetButton) {
    reset();
  }
}

void volume_page::reset()
{
  if (shell_desktop()->ask_yes_no(system_text(146), system_text(237)) != IDYES) return;
  // The master row comes first, so its mute is already cleared when the other rows ask whether
  // they are disabled.
  for (auto& row : rows_) row->reset();
  voice_boost_factor = 2.0f;
  using namespace settings;
  if (control(kVoicePowerBox).enabled) {
    VoicePower = 0;
    control(kVoicePowerBox).value = 0;
  }
  for (const int32_t* v : {&MasterVolume, &SoundVolume, &MusicVolume, &VoiceVolume, &BackVolume, &MasterMute,
                           &SoundMute, &MusicMute, &VoiceMute, &BackMute, &VoicePower})
    clear(*v);
}
