/*
 * Reads field definition texts into one SFieldSetting. Parse walks the tokens, turns each leading
 * one into a keyword number and hands it to Statement, which consumes the arguments through the
 * CTextLoader readers so that the next token is a keyword again. Plain numbers go straight into
 * the setting as they are read, while colours pass through locals first. Order in the text
 * matters: a later statement overwrites what an earlier one set.
 */
#include "backends/field_extend.h"

#include <cmath>

#include "backends/definition_keywords.h"
#include "backends/field_setting.h"

namespace {

// In radians, so angles must be converted from degrees before raise_by_turns sees them.
constexpr double kTurn = 6.283185307179586;

// Keeps the low byte of each channel, so 256 becomes 0 and -1 becomes 255. Alpha is always full:
// 255, 128, 0 gives 0xFFFF8000.
std::uint32_t opaque_rgb(std::int32_t r, std::int32_t g, std::int32_t b)
{
  return 0xFF000000u | ((static_cast<std::uint32_t>(r) & 0xFFu) << 16) |
         ((static_cast<std::uint32_t>(g) & 0xFFu) << 8) | (static_cast<std::uint32_t>(b) & 0xFFu);
}

// Neither clamps nor masks, unlike opaque_rgb: 510 gives 2.0, and a negative channel stays
// negative.
D3DCOLORVALUE colour_of(std::int32_t r, std::int32_t g, std::int32_t b)
{
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// The first angle turns about the y axis and the second lifts towards +y. Angles 0, 0 give (1, 0,
// 0); 90, 0 give (0, 0, 1); 0, 90 give (0, 1, 0). The result has unit length.
D3DVECTOR direction_of(float a1_degrees, float a2_degrees)
{
  const float a1 = a1_degrees * kFieldDegree;
  const float a2 = a2_degrees * kFieldDegree;
  return {std::cos(a1) * std::cos(a2), std::sin(a2), std::sin(a1) * std::cos(a2)};
}

// Raises the maximum by whole turns until it is not below the minimum. The
// turns are counted rather than added one by one, so that a far-off minimum
// cannot keep the loader turning forever.
float raise_by_turns(float minimum, float maximum)
{
  // The negated test also returns at once when either value is NaN, before any division.
  if (!(maximum < minimum)) return maximum;
  // In degrees for ease: minimum 170 and maximum -170 differ by 340, which rounds up to one turn,
  // so the maximum becomes 190.
  const double turns = std::ceil((static_cast<double>(minimum) - maximum) / kTurn);
  float raised = maximum + static_cast<float>(turns * kTurn);
  // Float rounding can leave the sum just below the minimum. One more turn mends that, unless the
  // values are so large that a turn vanishes in the precision; then the minimum itself is
  // returned.
  if (raised < minimum) raised += static_cast<float>(kTurn);
  return raised < minimum ? minimum : raised;
}

}  // namespace

// Only a reference is kept, so the setting must outlive the loader.
CFieldExtend::CFieldExtend(SFieldSetting& setting) : CTextLoader("CFieldExtend"), m_setting(setting) {}

bool CFieldExtend::Parse(char* first)
{
  // A null first token skips the loop, so an empty text succeeds and changes nothing.
  for (char* token = first; token != nullptr; token = NextToken()) {
    if (!Statement(find_definition_keyword(token))) return false;
  }
  return true;
}

// Stops at the first channel that fails. Callers pass locals, so a half-read colour never reaches
// the setting.
bool CFieldExtend::Rgb(std::int32_t& r, std::int32_t& g, std::int32_t& b)
{
  return Integer(r) && Integer(g) && Integer(b);
}

bool CFieldExtend::Statement(std::int32_t keyword)
{
  SFieldSetting& s = m_setting;
  std::int32_t r = 0, g = 0, b = 0;
  switch (keyword) {
    // Checked for form only: the name and the integers land in locals and nothing is stored. Six
    // integers are required and up to six more may follow.
    case kw_title: {
      std::u16string name;
      std::int32_t value = 0;
      if (!Name(name)) return Fail(u"タイトルの指定が間違ってます。");
      for (int i = 0; i < 6; ++i) {
        if (!Integer(value)) return Fail(u"タイトルの指定が間違ってます。");
      }
      for (int i = 0; i < 6; ++i) {
        const optional_t got = OptionalInteger(value);
        if (got == optional_t::bad) return Fail(u"タイトルの指定が間違ってます。");
        // With eight integers, the first loop takes six, this one two, and the third optional read
        // ends the statement here.
        if (got == optional_t::absent) return true;
      }
      // One token after the twelfth integer is dropped unless it starts a statement.
      const char* extra = NextToken();
      if (extra != nullptr && IsDirective(extra)) m_unget = 1;
      return true;
    }
    case kw_bg_image:
      if (!Name(s.bg_image) || !Real(s.bg_image_values[0]) || !Real(s.bg_image_values[1])) {
        return Fail(u"バックグラウンド画像の指定が間違ってます。");
      }
      // Zero stands for no colour yet, and an image then gets white. A bg_color statement always
      // sets alpha, so even black written earlier is non-zero and survives.
      if (s.bg_color == 0) s.bg_color = 0xFFFFFFFFu;
      return true;
    case kw_bg_color:
      if (!Rgb(r, g, b)) return Fail(u"バックグラウンド色の指定が間違ってます。");
      s.bg_color = opaque_rgb(r, g, b);
      return true;
    case kw_bg_form: {
      const std::int32_t form = find_definition_keyword(NextToken());
      // Relies on the form keywords being numbered consecutively from kw_flat to kw_landscape;
      // bg_form is the offset, with flat as 0.
      if (form < kw_flat || form > kw_landscape) return Fail(u"バックグラウンド形状の指定が間違ってます。");
      s.bg_form = form - kw_flat;
      if (form != kw_landscape) return true;
      if (OptionalReal(s.landscape_value) == optional_t::bad)
        return Fail(u"バックグラウンド形状の指定が間違ってます。");
      return true;
    }
    case kw_sky:
      if (!Name(s.sky_image) || !Real(s.sky_values[0]) || !Real(s.sky_values[1])) {
        return Fail(u"空の指定が間違ってます。");
      }
      return true;
    case kw_camera: {
      SFieldCamera& c = s.camera;
      if (!Real(c.at_x) || !Real(c.at_y) || !Real(c.at_z) || !Real(c.yaw) || !Real(c.pitch) || !Real(c.distance)) {
        return Fail(u"カメラの指定が間違ってます。");
      }
      // Converted only after all six reads succeed; the position and distance stay as written.
      c.yaw *= kFieldDegree;
      c.pitch *= kFieldDegree;
      return true;
    }
    case kw_camera_pos:
      if (!Real(s.camera_min.at_x) || !Real(s.camera_min.at_y) || !Real(s.camera_min.at_z) ||
          !Real(s.camera_max.at_x) || !Real(s.camera_max.at_y) || !Real(s.camera_max.at_z)) {
        return Fail(u"カメラ位置範囲の指定が間違ってます。");
      }
      return true;
    case kw_camera_axis: {
      float low = 0.0f, high = 0.0f;
      if (!Real(low) || !Real(high)) return Fail(u"カメラ方角範囲の指定が間違ってます。");
      s.camera_min.yaw = low * kFieldDegree;
      // The maximum is lifted above the minimum so that a range may cross the half-turn: 170 to
      // -170 is stored as 170 to 190, in radians.
      s.camera_max.yaw = raise_by_turns(s.camera_min.yaw, high * kFieldDegree);
      return true;
    }
    case kw_camera_angle:
      if (!Real(s.camera_min.pitch) || !Real(s.camera_max.pitch)) return Fail(u"カメラ仰角範囲の指定が間違ってます。");
      s.camera_min.pitch *= kFieldDegree;
      s.camera_max.pitch *= kFieldDegree;
      return true;
    case kw_camera_zoom:
      if (!Real(s.camera_min.distance) || !Real(s.camera_max.distance)) {
        return Fail(u"カメラズーム範囲の指定が間違ってます。");
      }
      return true;
    case kw_camera_speed: {
      SFieldCamera& c = s.camera_speed;
      if (!Real(c.at_x) || !Real(c.at_y) || !Real(c.at_z) || !Real(c.yaw) || !Real(c.pitch) || !Real(c.distance)) {
        return Fail(u"カメラ速度の指定が間違ってます。");
      }
      return true;
    }
    case kw_camera_offset:
      if (!Real(s.camera_offset[0]) || !Real(s.camera_offset[1]) || !Real(s.camera_offset[2])) {
        return Fail(u"カメラオフセットの指定が間違ってます。");
      }
      return true;
    case kw_perspective: {
      SFieldPerspective& p = s.perspective;
      if (!Real(p.fov) || !Real(p.near_plane) || !Real(p.far_plane)) return Fail(u"パースの指定が間違ってます。");
      p.fov *= kFieldDegree;
      // Set before the optional read, so leaving the aspect out gives the default even if an
      // earlier statement had set another.
      p.aspect = kFieldDefaultAspect;
      if (OptionalReal(p.aspect) == optional_t::bad) return Fail(u"パースの指定が間違ってます。");
      return true;
    }
    case kw_light: {
      float a1 = 0.0f, a2 = 0.0f;
      if (!Rgb(r, g, b) || !Real(a1) || !Real(a2)) return Fail(u"ライトの指定が間違ってます。");
      D3DLIGHT9& light = s.lights[0];
      // One statement fills the whole light: 255 gives diffuse and specular 1.0 and ambient 0.1.
      // The light_ statements below refine single parts and must come after it, or they are
      // overwritten.
      light.Diffuse = colour_of(r, g, b);
      light.Specular = light.Diffuse;
      light.Ambient = {light.Diffuse.r * 0.1f, light.Diffuse.g * 0.1f, light.Diffuse.b * 0.1f, 0.1f};
      light.Direction = direction_of(a1, a2);
      s.light_enable[0] = 1;
      return true;
    }
    case kw_light_diffuse:
      if (!Rgb(r, g, b)) return Fail(u"ライトのディフューズの指定が間違ってます。");
      s.lights[0].Diffuse = colour_of(r, g, b);
      s.light_enable[0] = 1;
      return true;
    // Unlike the diffuse statement, specular, ambient and direction leave light_enable alone.
    case kw_light_specular:
      if (!Rgb(r, g, b)) return Fail(u"ライトのスペキュラの指定が間違ってます。");
      s.lights[0].Specular = colour_of(r, g, b);
      return true;
    case kw_light_ambient:
      if (!Rgb(r, g, b)) return Fail(u"ライトのアンビエントの指定が間違ってます。");
      s.lights[0].Ambient = colour_of(r, g, b);
      return true;
    case kw_light_dir: {
      float a1 = 0.0f, a2 = 0.0f;
      if (!Real(a1) || !Real(a2)) return Fail(u"ライトの方向の指定が間違ってます。");
      s.lights[0].Direction = direction_of(a1, a2);
      return true;
    }
    case kw_ambient:
      if (!Rgb(r, g, b)) return Fail(u"アンビエントの指定が間違ってます。");
      s.ambient = opaque_rgb(r, g, b);
      return true;
    case kw_specular:
      s.specular = 1;
      return true;
    case kw_fog:
      if (!Real(s.fog_start) || !Real(s.fog_end) || !Rgb(r, g, b)) return Fail(u"フォグの指定が間違ってます。");
      s.fog_color = opaque_rgb(r, g, b);
      // Fog is switched on last, once the distances and the colour have all been read.
      s.fog_enable = 1;
      return true;
    case kw_shadow:
      if (!Real(s.shadow_values[0]) || !Real(s.shadow_values[1]) ||
          OptionalReal(s.shadow_values[2]) == optional_t::bad) {
        return Fail(u"影の指定が間違ってます。");
      }
      return true;
    case kw_shadowmap:
      // Reset here so that arguments left out get these defaults rather than values from an
      // earlier statement.
      s.shadowmap_values = {0.7f, 0.01f};
      for (float& value : s.shadowmap_values) {
        const optional_t got = OptionalReal(value);
        if (got == optional_t::absent) break;
        if (got == optional_t::bad) {
          // Not a number: the token is read again as the next statement.
          m_unget = 1;
          break;
        }
      }
      return true;
    case kw_glare: {
      s.glare_counts = {4, 2};
      s.glare_values = {0.06f, 0.3f, 0.0f};
      // Written g1, g2, g3, i1, i2; kept as i1, i2, g3, g1, g2.
      float* const reals[] = {&s.glare_values[1], &s.glare_values[2], &s.glare_values[0]};
      // The list may end after any argument. A lone 0.5 goes to glare_values[1], leaving 0.06 and
      // 0.0 in the other two and the counts at 4 and 2.
      for (float* value : reals) {
        const optional_t got = OptionalReal(*value);
        if (got == optional_t::bad) return Fail(u"グレアの指定が間違ってます。");
        if (got == optional_t::absent) return true;
      }
      for (std::int32_t& value : s.glare_counts) {
        const optional_t got = OptionalInteger(value);
        if (got == optional_t::bad) return Fail(u"グレアの指定が間違ってます。");
        if (got == optional_t::absent) return true;
      }
      return true;
    }
    default:
      return Fail(u"拡張データの記述が間違ってます。");
  }
}

// A setting loads through its grammar, so its loader lives here, above both.
bool SFieldSetting::Load(const std::u16string& path)
{
  // The loader lives for this call alone, so its reference to the setting cannot dangle.
  CFieldExtend extend(*this);
  return extend.Load(path);
}
