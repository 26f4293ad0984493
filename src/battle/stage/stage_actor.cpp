/*
 * Builds a unit's puppet from its record and keeps the actor's position, cell, looped motions and
 * lighting in step with it. The constructor creates the puppet first, then applies heading,
 * placement, shadow, auras and cell to it; later moves go through set_position, which updates the
 * world point and, unless the actor is hugged, the puppet. Several effects last as long as a
 * shared token is held, so members such as retained and looped_motions keep them alive. On
 * destruction the actor leaves a residuum_t in the stage's map, so its last figures can still be
 * read by unit id.
 */
#include "battle/stage/stage_actor.h"

#include <cmath>
#include <cstring>

#include "backends/d3d_app.h"
#include "backends/field_model.h"
#include "battle/stage/actor_light.h"
#include "battle/stage/stage_implement.h"
#include "battle/stage/stage_math.h"
#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/text_work.h"
#include "puppet/holder.h"
#include "puppet/material_anime.h"
#include "puppet/model_holder.h"
#include "puppet/puppet.h"
#include "runtime/core.h"
#include "runtime/three_d.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {

namespace {

constexpr std::int32_t kind_effect = 0x45;
constexpr std::int32_t kind_model = 0x4D;
constexpr std::int32_t kind_sprite = 0x53;
// Above the puppet's default passives and below every motion.
constexpr std::int32_t record_passive_priority = std::int32_t(0x80007FFFu);

// The heading offsets of fixed-heading actors come from a generator of
// their own, seeded once from the global one.
std::uint32_t fixed_heading_step()
{
  // Seeded on the first call. Zero is replaced by 1 because a xorshift state of zero would yield
  // zero forever.
  static std::uint32_t state = [] {
    std::uint32_t seed = xorshift128_next();
    return seed == 0 ? 1u : seed;
  }();
  return xorshift32_step(state);
}

// The result is borrowed from the puppet and is null when the puppet or its raw part is missing,
// so callers test it before use.
puppet::holder_t* holder_of(const std::shared_ptr<puppet::puppet_t>& p)
{
  return p && p->raw ? p->raw->holder.get() : nullptr;
}

// Does nothing when an animation is already attached, the definition has no materials, or the
// holder is not a model with a loaded object.
void add_material_anime(puppet::puppet_t& figure, const std::u16string& path)
{
  puppet::implement_t& raw = *figure.raw;
  if (raw.material_anime || !raw.definition || !raw.definition->materials) return;
  auto* model = dynamic_cast<puppet::model_t*>(raw.holder.get());
  if (!model || !model->model || !model->model->object) return;
  // The textures' folder is the path up to its last backslash: "ENEMY\A\B.X" gives "ENEMY\A", and
  // a path without one gives an empty folder.
  const std::size_t cut = path.find_last_of(u'\\');
  std::u16string folder = cut == std::u16string::npos ? std::u16string() : path.substr(0, cut);
  if (folder.size() > 260) folder.resize(260);
  raw.material_anime = std::make_unique<puppet::material_anime_t>(folder, *raw.definition->materials,
                                                                  model->model->object, face_id_map());
  // An animation without states is dropped, so a non-null material_anime has at least one.
  if (raw.material_anime->states.empty()) raw.material_anime.reset();
}

}  // namespace

// --- tables -------------------------------------------------------------

const motion_entry_t& motion_name_table(std::int32_t index)
{
  // The second number of each entry is the face shown with the motion. The table is static, so
  // returned references stay valid.
  static const motion_entry_t table[12] = {
      {"", {-1, false}},      {"STAND", {6, false}}, {"HUNGRY", {7, false}}, {"HUNGRY", {6, false}},
      {"FREEZE", {1, false}}, {"HUG", {5, false}},   {"DAMAGE", {0, true}},  {"DEAD", {2, true}},
      {"READY", {3, true}},   {"CHARGE", {3, true}}, {"CAST", {3, true}},    {"DAMAGE", {0, true}},
  };
  static const motion_entry_t run{"RUN", {5, false}};
  if (index == 111) return run;
  if (index < 0 || index > 111) return table[0];
  return table[index < 12 ? index : 11];
}

const std::shared_ptr<const face_id_map_t>& face_id_map()
{
  static const std::shared_ptr<const face_id_map_t> map =
      std::make_shared<const face_id_map_t>(face_id_map_t{{2, {0}}, {4, {3}}});
  return map;
}

// --- puppet builder -----------------------------------------------------

std::u16string model_path(const actorinf_t& record)
{
  // A NaN param1 fails this comparison and selects "ENEMY".
  const char16_t* folder = record.param1 < 0.0f ? u"OBJ" : u"ENEMY";
  // The length is bounded by the array, since a name that fills it has no terminator.
  const std::u16string name =
      bytes_to_wide_string(record.model, int(strnlen(record.model, sizeof(record.model))), CP_ACP);
  std::u16string path = std::u16string(folder) + u"\\" + name;
  if (path.size() > 259) path.resize(259);
  // The record names a file below the data root whatever ".." it holds: the
  // canonical form never climbs above the root, and a name that resolves to
  // the root itself names nothing.
  std::u16string canonical = canonical_archive_path(path.c_str());
  // Leading backslashes are skipped to make the name relative. If nothing else is left, skip
  // equals the length and substr yields an empty name.
  std::size_t skip = 0;
  while (skip < canonical.size() && canonical[skip] == u'\\') ++skip;
  return upper_data_name(std::u16string_view(canonical).substr(skip));
}

std::u16string puppet_name(const actorinf_t& record)
{
  // For example, effect 12 gives ".EFFECT_12" and a sprite numbered 7 gives "UNIT\CH007"; a sprite
  // numbered -1 takes the shared item name.
  if (record.kind == kind_effect) return format_wide(u".EFFECT_%d", record.number);
  if (record.kind == kind_sprite && record.number == -1) return u"BATTLE\\ITEM";
  return format_wide(u"UNIT\\CH%03d", record.number);
}

unit_puppet_t build_unit_puppet(implement_t& implement, const actorinf_t& record, std::uint8_t effect_flag, float scale,
                                float alpha, std::uint8_t puppet_flag, bool register_puppet)
{
  unit_puppet_t out;
  const float s = scale * record.size_factor;
  const std::int32_t option = puppet_flag == 0 ? 1 : 0;
  if (record.kind == kind_effect) {
    // The wrapper is created empty because make_effect_puppet takes its address; implement and raw
    // are filled in afterwards, before registration.
    out.puppet = std::make_shared<puppet::puppet_t>(std::shared_ptr<puppet::implement_t>());
    out.puppet->implement =
        puppet::make_effect_puppet(out.puppet.get(), implement.core, implement.layer, kind_effect, puppet_name(record),
                                   s, record.number, effect_flag != 0, 0, record.param1, record.param2);
    out.puppet->raw = out.puppet->implement.get();
    if (register_puppet) puppet::register_puppet(out.puppet->implement);
  } else {
    // The figure steps with the stage's core, which its layer need not name
    // as owner: a puppet registered without a core is drawn but never
    // stepped, and the moves attached to it never end.
    const bool model = record.kind == kind_model;
    const std::u16string path = model ? model_path(record) : puppet_name(record);
    out.puppet = std::make_shared<puppet::puppet_t>(implement.layer, record.kind, path, s, option, true);
    if (!out.puppet->raw->core) out.puppet->raw->core = implement.core;
    if (register_puppet) puppet::register_puppet(out.puppet->implement);
    if (model && (record.flags2 & actor_flag2::unlit) != 0) out.puppet->raw->holder->keep_unlit(out.puppet);
    if (model && (record.flags2 & actor_flag2::material_anime) != 0) add_material_anime(*out.puppet, path);
  }
  // At full opacity no factor is made and out.alpha stays empty, so users of it must allow for
  // null.
  if (alpha != 1.0f && out.puppet) out.alpha = out.puppet->add_alpha(alpha);
  return out;
}

// --- the actor ----------------------------------------------------------

actor_t::actor_t(const std::shared_ptr<actor_t>& self, const unit_actor_init_t& init, const actor_setup_t& setup)
    : puppet_flag(setup.puppet_flag),
      shadow_value(init.shadow_value),
      residua(setup.implement->residua),
      display_offset(float(init.size - 1) * 2.5f, 0.0f, -float(init.size - 1) * 2.5f),
      may_hide(init.may_hide),
      aura_params(init.aura.a, init.aura.b),
      kind(init.actor_id),
      record(setup.record),
      base_scale(init.scale),
      current_scale(init.scale),
      implement(setup.implement),
      unit(init.unit),
      raised_priority(init.raised_priority),
      size(init.size),
      flag_b(init.flag_b),
      effect_flag((setup.record->flags & actor_flag::no_effect_flag) != 0 ? 0 : setup.effect_flag)
{
  // The shared pointer already exists while the constructor runs, which lets the marker and the
  // render callback below refer to this actor.
  set_weak_this(self);
  // The offset grows with the unit's size: size 1 gives none, size 3 gives (5, 0, -5).
  world_point = position + display_offset;

  marker.initial_kind = init.marker_kind;
  // The no_gauge flag overrides the requested kind with 3, while initial_kind keeps the request.
  // Recorded is derived from the result, so such an actor is not recorded even when 13 was asked
  // for.
  marker.kind = (record->flags & actor_flag::no_gauge) != 0 ? 3 : init.marker_kind;
  marker.recorded = marker.kind == 13;
  marker.unit = init.unit;
  marker.owner = self;

  unit_puppet_t built =
      build_unit_puppet(*implement, *record, effect_flag, init.scale, init.alpha, setup.puppet_flag, true);
  puppet = std::move(built.puppet);
  alpha_factor = std::move(built.alpha);

  if ((record->flags & actor_flag::fixed_heading) != 0) {
    // m runs from 0 to 12, giving steps of 10 degrees from -60 to +60 around 270 degrees: m = 0 is
    // 210 degrees, m = 12 is 330.
    const auto m = std::int32_t(fixed_heading_step() % 13u);
    heading_offset = float(m - 6) * 0.17453292f + 4.712389f;
  }
  // An empty name means no passive. The returned token goes into retained, which holds it until
  // the actor is destroyed.
  if (record->passive[0] != 0) {
    retained.push_back(
        puppet->add_passive(upper_ansi_data_name({record->passive, strnlen(record->passive, sizeof(record->passive))}),
                            record_passive_priority, true, false, puppet::face_ex{-1, false}));
  }
  const D3DXVECTOR3& w = setup.world_point;
  // A NaN in any coordinate means no placement was given, and the position is left as it was.
  if (!std::isnan(w.x) && !std::isnan(w.y) && !std::isnan(w.z)) {
    position = w;
    world_point = position + display_offset;
    puppet->raw->position = world_point;
  }
  puppet::holder_t* holder = holder_of(puppet);
  if (holder) {
    // A NaN heading leaves the holder's own facing, unless the actor has a heading offset, which
    // is then used alone.
    if (!std::isnan(setup.heading))
      holder->facing = heading_offset + setup.heading;
    else if (heading_offset != 0.0f)
      holder->facing = heading_offset;
  }
  puppet->raw->offset = D3DXVECTOR3(0.0f, record->lift * init.scale, record->depth);
  puppet->raw->smooth = 0.01f;
  puppet->set_body_height(record->body, 1.0f);
  if (puppet->raw->kind == 0x4D || puppet->raw->kind == 0x6D) {
    // The actor owns the puppet and the puppet holds this callback, so a strong pointer here would
    // form a cycle and keep both alive.
    std::weak_ptr<actor_t> weak = self;
    puppet->set_render_callback([weak](const puppet::render_callback_param_t& param) {
      if (std::shared_ptr<actor_t> actor = weak.lock()) actor->light_model(param.before);
      return false;
    });
  }
  puppet->raw->set_shadow(D3DXVECTOR3(0.0f, 0.0f, -record->depth), record->shadow, float(shadow_value));
  // Read after the facing was set above, so heading holds the final value and not the holder's
  // default.
  if (holder) {
    lean = holder->view_yaw;
    heading = holder->facing;
  }
  core::core_t& core = *implement->core;
  if (init.aura.kind != 0) set_aura(core, init.aura, true);
  // Auras asked for by record flags reuse the two parameters of the init aura, even when that
  // aura's own kind is 0.
  const std::pair<std::uint8_t, std::int32_t> record_auras[] = {
      {actor_flag::aura_1, 1}, {actor_flag::aura_3, 3}, {actor_flag::aura_4, 4}};
  for (const auto& [bit, aura_kind] : record_auras)
    if ((record->flags & bit) != 0) set_aura(core, aura_spec_t{aura_kind, aura_params.first, aura_params.second}, true);
  set_floating((record->flags & actor_flag::floating) != 0);
  set_cell(setup.cell);
}

actor_t::~actor_t()
{
  end_carrying_hug();
  // The values must be copied while the puppet still exists, because the scales and puppet height
  // are read from it. An entry already stored for the unit is kept, and nothing is stored once the
  // map itself is gone.
  if (std::shared_ptr<std::map<std::int32_t, residuum_t>> map = residua.lock()) map->try_emplace(unit, *this);
  while (!retained.empty()) retained.pop_back();
  // Others may still share the puppet, so the callback is removed from it before the actor goes.
  if (puppet) puppet->set_render_callback(nullptr);
}

bool actor_t::is_hugged() const { return !hug.expired(); }

bool actor_t::is_moving()
{
  while (!moving.empty() && moving.back().expired()) moving.pop_back();
  // Expired tokens may remain further forward, but the last one is alive, which is enough for the
  // answer: dead, live, dead becomes dead, live and yields true.
  return !moving.empty();
}

void actor_t::set_position(const D3DXVECTOR3& p)
{
  if (p.x == position.x && p.y == position.y && p.z == position.z) return;
  if (p.y != position.y) {
    // Opacity falls linearly with height: y = 10 gives 1, 15 gives 0.75, 30 gives 0, and anything
    // higher is clamped to 0 below.
    const double d = 1.0 - double(float((double(p.y) - 10.0) / 20.0));
    // Written as a negation so that a NaN height also drops the fade factor.
    if (!(d < 1.0)) {
      height_fade.reset();
    } else {
      if (!height_fade) height_fade = add_alpha(1.0);
      *height_fade = d < 0.0 ? 0.0 : d;
    }
  }
  position = p;
  refresh_world_position();
  // Reached only when the position really changed, because an equal position returns at the top.
  if (attached) *attached = true;
}

void actor_t::refresh_world_position()
{
  world_point = position + display_offset;
  // While a hug carries the actor the puppet's position is left alone; world_point is still
  // updated.
  if (!is_hugged() && puppet) puppet->raw->position = world_point;
}

void actor_t::set_cell(horizontal_t<int> cell)
{
  // The room is looked up again only for a different cell.
  if (cell.x == marker.cell.x && cell.y == marker.cell.y) return;
  marker.cell = cell;
  marker.room = stratum_room_index(implement->floor, cell);
}

std::shared_ptr<double> actor_t::add_alpha(double value) { return puppet ? puppet->add_alpha(value) : nullptr; }

void actor_t::loop_motion(std::int32_t index, bool on, bool restart)
{
  if (!on) {
    // Erasing the entry releases this map's token for the motion; an index that is not looping is
    // ignored.
    if (looped_motions) looped_motions->erase(index);
    return;
  }
  if (!looped_motions) looped_motions = std::make_unique<std::unordered_map<std::int32_t, std::shared_ptr<void>>>();
  // Creates an empty entry for a new index. Without a puppet it stays empty, so a later call can
  // still start the motion.
  std::shared_ptr<void>& token = (*looped_motions)[index];
  // The old token is released before a new one is requested; without restart, a motion already
  // looping is left running.
  if (restart) token.reset();
  if (token || !puppet) return;
  animation_keep.clear();
  const motion_entry_t& entry = motion_name_table(index);
  // The index serves as map key and as priority; record_passive_priority is a large negative
  // number and so lies below all indices from 0 up.
  token = puppet->add_passive(entry.name, index, true, false, entry.face);
}

const float* actor_t::figure_scale() const
{
  // The returned pointer refers to a member that the next call refreshes, so callers copy what
  // they need to keep. Without a puppet the last values read are returned, initially 1 and 1.
  if (puppet) {
    figure_scales_[0] = puppet->raw->horizontal_scale;
    figure_scales_[1] = puppet->raw->vertical_scale;
  }
  return figure_scales_;
}

float actor_t::radius() const
{
  if (std::isnan(record->radius)) return 5.0f;
  // With a record radius of 0.8, a horizontal scale of 1.5 and a ratio of 1 the result is 6; a NaN
  // radius gives a flat 5, unscaled.
  return record->radius * 5.0f * figure_scale()[0] * scale_ratio;
}

float actor_t::height() const
{
  if (std::isnan(record->height)) return 1.0f;
  return figure_scale()[1] * record->height * scale_ratio;
}

float actor_t::puppet_height() const { return puppet ? puppet->raw->height : 0.0f; }

void actor_t::light_model(bool before)
{
  IDirect3DDevice9Ex* device = d3d_device();
  // The callback runs this before and after the model is drawn. The first pass notes what it
  // changed, and the second undoes just that.
  if (before) {
    const stage_light_state_t light = implement ? stage_light_query()->query(*implement) : stage_light_state_t{};
    if (!light.active || device == nullptr) return;
    BOOL on = FALSE;
    // A light that was already off is not noted, so the second pass does not switch it on.
    if (SUCCEEDED(device->GetLightEnable(std::uint32_t(light.light_index), &on)) && on) {
      light_index = light.light_index;
      light_was_on = true;
      device->LightEnable(std::uint32_t(light_index), FALSE);
    }
    std::uint32_t ambient = 0;
    if (SUCCEEDED(device->GetRenderState(D3DRS_AMBIENT, &ambient))) {
      saved_ambient = ambient;
      if (ambient != light.ambient) {
        ambient_changed = true;
        device->SetRenderState(D3DRS_AMBIENT, light.ambient);
      }
    }
    return;
  }
  if (device == nullptr) return;
  // Each flag is cleared as its state is restored, so a further call without a new first pass
  // changes nothing.
  if (ambient_changed) {
    ambient_changed = false;
    device->SetRenderState(D3DRS_AMBIENT, saved_ambient);
  }
  if (light_was_on) {
    light_was_on = false;
    device->LightEnable(std::uint32_t(light_index), TRUE);
  }
}

// Points and scales are copied by value because the informer's pointers lead into the dying actor.
// The record stays a pointer and must outlive this object.
residuum_t::residuum_t(const action_informer_t& from)
    : record(from.actorinf()),
      world_point(*from.world_position()),
      position(*from.grid_position()),
      scales{from.figure_scale()[0], from.figure_scale()[1]},
      radius_value(from.radius()),
      height_value(from.height()),
      scale_value(from.scale()),
      puppet_height_value(from.puppet_height())
{
}

// The slot is set up with a null object type, and light_model calls through it without a null
// test.
service_slot<stage_light_query_t>& stage_light_query()
{
  return null_object_slot<stage_light_query_t, null_stage_light_query_t>();
}
const slot_listing listed_stage_light_query{stage_light_query};

}  // namespace tobiro::Interface
