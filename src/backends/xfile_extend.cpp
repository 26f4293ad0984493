/*
 * Turns the tokens of a material definition text into a list of entries, each holding a kind, a
 * name and its rendering options. Parse() opens an entry at a texture or material keyword and
 * hands each following keyword to Option(), which pulls that option's own values from the same
 * token stream. Both therefore share one read position, and an option that reads too few or too
 * many values shifts everything after it. find_entry() then searches the finished list.
 */
#include "backends/xfile_extend.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "backends/definition_keywords.h"
#include "foundation/data_name.h"

namespace {

// An animation needs one texture per frame; a count beyond any real
// animation is refused rather than reserving memory for it.
constexpr std::int32_t kMostAnimationFrames = 1024;

// The blend mode of each blend word, in the keyword table's order from "none".
constexpr std::int32_t kBlendOfKeyword[] = {
    blend_none, blend_copy,  blend_alpha, blend_add,   blend_sub,  blend_anti,   blend_alpha2, blend_alpha3,
    blend_mask, blend_copym, blend_copya, blend_multi, blend_step, blend_alpha0, blend_add0,
};
// Option() indexes the table by distance from kw_none_word, so the third word, offset 2, gives
// blend_alpha. The assertion catches a missing or extra mode but not a swapped pair.
static_assert(std::size(kBlendOfKeyword) == kw_add0 - kw_none_word + 1);

void set_flag(std::uint32_t& flags, std::uint32_t flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }

}  // namespace

CXFileExtend::CXFileExtend() : CTextLoader("CXFileExtend") {}

// Appends to entries without clearing them, so a second call adds to the first one's result. A
// null first token succeeds and adds nothing.
bool CXFileExtend::Parse(char* first)
{
  char* token = first;
  while (token != nullptr) {
    const std::int32_t header = find_definition_keyword(token);
    if (header != kw_texture && header != kw_material) return Fail(u"拡張データの記述が間違ってます。");
    // The reference is valid only until the next emplace_back(), which may move the vector's
    // storage; it is not used past this round. The entry is in the list before its name and
    // options are read, so a failure leaves it there half filled.
    SMaterialExtendEntry& entry = entries.emplace_back();
    entry.kind = header == kw_texture ? material_kind_texture : material_kind_material;
    const char* name = NextToken();
    if (name == nullptr) {
      Error(u"名前の指定がありません。");
      return false;
    }
    entry.name = name;
    for (token = NextToken(); token != nullptr; token = NextToken()) {
      const std::int32_t keyword = find_definition_keyword(token);
      // The next header stays in token, and the outer loop opens the next entry with it instead of
      // reading on.
      if (keyword == kw_texture || keyword == kw_material) break;
      if (!Option(entry, keyword)) return false;
    }
  }
  return true;
}

// The result points into entries, so another Parse() may leave it dangling. A texture and a
// material of the same name are told apart by kind.
const SMaterialExtendEntry* CXFileExtend::find_entry(std::int32_t kind, const char* name) const
{
  const std::u16string wanted = SystemWide(name);
  for (const SMaterialExtendEntry& entry : entries) {
    if (entry.kind == kind && same_data_name(SystemWide(entry.name.c_str()), wanted)) return &entry;
  }
  return nullptr;
}

bool CXFileExtend::Option(SMaterialExtendEntry& e, std::int32_t keyword)
{
  std::uint32_t& flags = e.flags;
  switch (keyword) {
    case kw_blend: {
      const std::int32_t word = find_definition_keyword(NextToken());
      if (word < kw_none_word || word > kw_add0) return Fail(u"ブレンドの指定が間違ってます。");
      e.blend_mode = kBlendOfKeyword[word - kw_none_word];
      return true;
    }
    case kw_layer: {
      std::int32_t layer = 0;
      if (!Integer(layer) || layer < 0 || layer > 15) return Fail(u"レイヤーの指定が間違ってます。");
      e.layer = layer;
      return true;
    }
    case kw_zenable: {
      const std::int32_t word = find_definition_keyword(NextToken());
      if (word != kw_true && word != kw_false && word != kw_usew) {
        return Fail(u"Ｚバッファチェックの指定が間違ってます。");
      }
      e.z_test = word == kw_true ? 1 : word == kw_false ? 0 : 2;
      return true;
    }
    case kw_zwrite: {
      const std::int32_t word = find_definition_keyword(NextToken());
      if (word != kw_true && word != kw_false && word != kw_only) {
        return Fail(u"Ｚバッファ書き込みの指定が間違ってます。");
      }
      e.z_write = word == kw_true ? 1 : word == kw_false ? 0 : 2;
      return true;
    }
    case kw_cull: {
      const std::int32_t word = find_definition_keyword(NextToken());
      switch (word) {
        case kw_none_word:
          e.cull = 1;
          return true;
        case kw_cw:
          e.cull = 2;
          return true;
        case kw_ccw:
          e.cull = 3;
          return true;
        case kw_cw_ccw:
          e.cull = 12;
          return true;
        case kw_ccw_cw:
          e.cull = 13;
          return true;
        default:
          return Fail(u"カリングの指定が間違ってます。");
      }
    }
    case kw_poket:
      // Poket, clip and trans each drop the plain flag but not one another's, so they can add up
      // on one entry.
      flags = (flags & ~material_plain) | material_poket;
      return true;
    case kw_clip:
      flags = (flags & ~material_plain) | material_clip;
      return true;
    case kw_trans: {
      flags = (flags & ~material_plain) | material_trans;
      std::int32_t opacity = 0;
      // The three values are optional from the right: the first absent one ends the option
      // successfully and leaves the rest of the entry as it was. A minimum of 51 is stored as 51 /
      // 255 = 0.2.
      const optional_t power = OptionalReal(e.trans_power);
      if (power == optional_t::bad) return Fail(u"トランスの指定が間違ってます。");
      if (power == optional_t::absent) return true;
      const optional_t minimum = OptionalInteger(opacity);
      if (minimum == optional_t::bad) return Fail(u"トランスの指定が間違ってます。");
      if (minimum == optional_t::absent) return true;
      e.trans_minimum_opacity = static_cast<float>(opacity) / 255.0f;
      if (OptionalInteger(e.trans_value) == optional_t::bad) return Fail(u"トランスの指定が間違ってます。");
      return true;
    }
    case kw_water: {
      flags |= material_water | material_water_under;
      // These stand when the text gives no values. Only a second value written as 0 removes the
      // under flag; leaving it out keeps 0.02 and the flag.
      e.water_values = {0.06f, 0.02f};
      const optional_t first = OptionalReal(e.water_values[0]);
      if (first == optional_t::bad) return Fail(u"水面の指定が間違ってます。");
      if (first == optional_t::absent) return true;
      const optional_t second = OptionalReal(e.water_values[1]);
      if (second == optional_t::bad) return Fail(u"水面の指定が間違ってます。");
      if (second == optional_t::present && e.water_values[1] == 0.0f) flags &= ~material_water_under;
      return true;
    }
    case kw_reflect:
      flags |= material_reflect;
      return true;
    case kw_reflect_caster: {
      std::int32_t on = 0;
      if (!Integer(on)) return Fail(u"特殊な映り込み対象物の指定が間違ってます。");
      flags |= on != 0 ? material_reflect_caster_on : material_reflect_caster_off;
      return true;
    }
    case kw_bump:
    case kw_bumpmap:
      flags |= material_bump;
      if (!Name(e.bump_map_name) || OptionalInteger(e.bump_value) == optional_t::bad) {
        return Fail(u"バンプの指定が間違ってます。");
      }
      return true;
    case kw_cubemap:
      flags |= material_cubemap;
      if (!Name(e.cube_map_name)) return Fail(u"キューブマップの指定が間違ってます。");
      return true;
    case kw_normalmap:
      flags |= material_normalmap;
      if (!Name(e.normal_map_name) || OptionalReal(e.normal_map_value) == optional_t::bad) {
        return Fail(u"法線マップの指定が間違ってます。");
      }
      return true;
    case kw_multi: {
      flags |= material_multi;
      if (!Name(e.layer_texture_name)) return Fail(u"マルチレイヤ－の指定が間違ってます。");
      const optional_t first = OptionalReal(e.layer_values[0]);
      if (first == optional_t::absent) return true;
      if (first == optional_t::bad || OptionalReal(e.layer_values[1]) == optional_t::bad) {
        return Fail(u"マルチレイヤ－の指定が間違ってます。");
      }
      return true;
    }
    case kw_scroll: {
      std::int32_t mode = 0;
      if (!Integer(mode) || mode < 0 || mode > 2) return Fail(u"スクロールの指定が間違ってます。");
      e.scroll_mode = mode;
      for (float& value : e.scroll_values) {
        const optional_t got = OptionalReal(value);
        if (got == optional_t::bad) return Fail(u"スクロールの指定が間違ってます。");
        if (got == optional_t::absent) return true;
      }
      return true;
    }
    case kw_anime: {
      std::int32_t frames = 0;
      // The count is checked before the list is sized, so a negative number never reaches the cast
      // to size_t, where it would become huge. Zero is accepted and gives an empty list.
      if (!Integer(frames) || frames < 0 || frames > kMostAnimationFrames || !Real(e.animation_value)) {
        return Fail(u"アニメーションの指定が間違ってます。");
      }
      e.animation_frames.assign(static_cast<std::size_t>(frames), texture_ref());
      return true;
    }
    case kw_caster:
    case kw_receiver: {
      std::int32_t on = 0;
      const bool caster = keyword == kw_caster;
      if (!Integer(on)) return Fail(caster ? u"キャスターの指定が間違ってます。" : u"レシーバーの指定が間違ってます。");
      // Unlike the options that only add a flag, this one can also clear it, so 0 overrides a flag
      // that was already set.
      set_flag(flags, caster ? material_shadow_caster : material_shadow_receiver, on != 0);
      return true;
    }
    case kw_zbias: {
      float bias = 0.0f;
      if (!Real(bias)) return Fail(u"Ｚバイアスの指定が間違ってます。");
      // std::clamp would hand a NaN through, as its comparisons with it are false, so it becomes 0
      // first. A bias of 20 is stored as 16, and -1 as 0.
      e.z_bias = std::isnan(bias) ? 0.0f : std::clamp(bias, 0.0f, 16.0f);
      return true;
    }
    case kw_trace: {
      std::int32_t on[3] = {};
      if (!Integer(on[0]) || !Integer(on[1]) || !Integer(on[2])) return Fail(u"トレースの指定が間違ってます。");
      set_flag(flags, material_trace_x, on[0] != 0);
      set_flag(flags, material_trace_y, on[1] != 0);
      set_flag(flags, material_trace_z, on[2] != 0);
      return true;
    }
    case kw_effect_only:
      flags |= material_effect_only;
      return true;
    case kw_normal_light:
      flags |= material_normal_light;
      return true;
    case kw_fog_disable:
      flags |= material_fog_disable;
      return true;
    case kw_light_disable:
      flags |= material_light_disable;
      return true;
    default:
      return Fail(u"拡張データの記述が間違ってます。");
  }
}
