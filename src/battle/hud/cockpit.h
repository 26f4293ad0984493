// The root of the battle's head-up display. The stage implementation makes
// one and owns it for the whole battle. The cockpit holds the parts that
// last the battle (gauges, radar, floor and caption drawers) by owning
// pointers and the parts that end themselves (the on-screen log, the valet
// panels and their re-layout, the screen effects) by weak pointers: every
// part lives in the battle core's containers, which advance and draw it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dungeon/grid.h"
#include "foundation/string_t.h"

struct D3DXVECTOR3;

namespace tobiro::core {
class core_t;
}

namespace tobiro::Interface {

class implement_t;
class dynamic_log_t;
class stable_log_t;
class manual_t;
class radar_t;
class pc_drawer_t;
class mp_drawer_t;
class tp_drawer_t;
class dp_drawer_t;
class vl_drawer_t;
class valet_relocater_t;
class floor_drawer_t;
class caption_drawer_t;
class scope_t;
class alert_t;
class anacoustic_t;
class loss_t;
class dark_t;
class miasma_t;

using unit_id_t = std::int32_t;

// The player's current values or maxima for the gauges.
struct gauge_status_t {
  double hp = 0.0;
  std::int32_t mp = 0;
  std::int32_t tp = 0;
};

// One line of the log history: the serial of the action that wrote it and
// the text, shared with every equal line through the text pool.
struct log_entry_t {
  std::uint64_t serial = 0;
  wstring_t text;
};

class cockpit_t : public std::enable_shared_from_this<cockpit_t> {
 public:
  explicit cockpit_t(implement_t& stage);
  cockpit_t(const cockpit_t&) = delete;
  cockpit_t& operator=(const cockpit_t&) = delete;
  ~cockpit_t();

  // Several sources darken the screen at once, each under its own key; the
  // screen shows the strongest level. A level of 0 or less removes the key.
  void set_dark(float level, std::uint32_t key);

  // The battle log. A line enters the history under the serial of the
  // action that wrote it and shows on screen; a blank line with a live keep
  // object holds a row on screen without entering the history.
  void write_log(std::uint64_t serial, const std::u16string& text, std::weak_ptr<void> keep);
  // The history view, or nothing while the history is empty.
  std::weak_ptr<stable_log_t> open_log_history(std::int32_t cursor, std::function<void()> on_close);
  // Appends "serial: text" and CR LF per line of the sorted history, the
  // texts without their escapes.
  void dump_log(std::u16string& out);
  // The history in serial order; lines of one action keep their order.
  const std::vector<log_entry_t>& sorted_log();
  // The help page, open until a decide or cancel press.
  std::weak_ptr<manual_t> open_manual(std::function<void()> on_close);

  // Makes the player, MP and TP gauges, the floor panel and both captions,
  // replacing earlier ones.
  void setup_gauges(std::int32_t race_id, std::int32_t level, const gauge_status_t& current,
                    const gauge_status_t& maximum, std::int32_t floor);
  // Valet panels: unit 0 is none. Adding updates a placed panel of the
  // unit or makes a new one; every change of the set or its order asks for
  // one re-layout.
  void add_valet_panel(unit_id_t unit, std::int32_t level, bool immediate, double hp, double max_hp);
  void link_valet_panel(unit_id_t linked, std::uint32_t order_key, bool order_flag, unit_id_t unit, bool immediate);
  void remove_valet_panel(unit_id_t unit, bool immediate);
  // A unit left the stage: the panel linked to it slides out (the DP panel
  // with the last one) and the radar forgets its blip.
  void remove_unit(unit_id_t unit);
  std::shared_ptr<vl_drawer_t> find_valet_panel(unit_id_t unit) const;
  std::shared_ptr<vl_drawer_t> find_linked_valet_panel(unit_id_t linked) const;
  void relocate_valets(bool immediate);
  // Sorts the panels into their slots and shows or hides the DP panel.
  void run_valet_relocation(bool immediate);
  // Shows the texts on the wide or the narrow caption while `keep` lives.
  void caption(std::shared_ptr<const std::u16string> text1, std::shared_ptr<const std::u16string> text2,
               const std::shared_ptr<const void>& keep, bool wide);

  // The radar: 0 or 2 the corner map, 3 the full-screen map, 1 hidden. The
  // first request makes it.
  void set_radar_mode(std::int32_t mode);

  // Screen effects. The scope mask stays while any holder of a request of
  // its size lives; a request of another size retires it.
  void scope(std::int32_t size, std::weak_ptr<void> holder, bool shown);
  // The loss state hides the gauges; `immediate` completes the change on
  // the next frame.
  void loss(bool on, bool immediate);
  // The gauges' level under the loss state: 1 without one.
  double loss_level() const;
  void set_miasma(std::int32_t level, bool immediate);
  // What the running darkening does to the 3D layer, for a model drawn
  // without it: its light slot and the undarkened ambient colour.
  struct dark_light_t {
    bool active = false;
    std::int32_t light_slot = -1;
    std::uint32_t base_ambient = 0;
  };
  dark_light_t dark_light() const;
  // The alarm overlays; a start while one still fades out reuses it.
  void start_alert(core::core_t& core);
  void start_anacoustic(core::core_t& core);

  // Pop-ups over a cell. The item's icon rises along the profile of the
  // style (0 to 4; any other is 1); a non-zero target also plays a one-shot
  // effect over the cell shortly before the end. Nothing shows for an
  // unknown item.
  void pop_item(std::int32_t item_id, horizontal_t<int> cell, std::int32_t style, std::int32_t target);
  // An exclamation mark springs up over the cell with its sound.
  void pop_exclamation(horizontal_t<int> cell);
  // The race's figure stands at the position turned to the angle, plays
  // the motion (upper-cased) with the face, fades in, and fades out to end
  // after the duration. Nothing shows without a 3D layer or a record.
  void satellite(std::int32_t race, const D3DXVECTOR3& position, float angle, const std::string& motion,
                 std::int32_t face, double duration, double fade_in, double fade_out);

  implement_t* stage;
  core::core_t* core;

  // The battle log: hold tokens taken while the log is not shown, the pool
  // of distinct texts, the history in writing order, and the on-screen log.
  std::vector<std::shared_ptr<void>> log_hold_tokens;
  bool log_shown = true;
  // Found by the text itself, so that a repeated line costs no new string.
  struct pooled_text_hash_t {
    using is_transparent = void;
    std::size_t operator()(const wstring_t& text) const { return text.hash(); }
    std::size_t operator()(std::u16string_view text) const;
  };
  struct pooled_text_equal_t {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const
    {
      return view(a) == view(b);
    }
    static std::u16string_view view(const wstring_t& text) { return text.view(); }
    static std::u16string_view view(std::u16string_view text) { return text; }
  };
  std::unordered_set<wstring_t, pooled_text_hash_t, pooled_text_equal_t> log_text_pool;
  std::vector<log_entry_t> log_history;
  bool log_history_dirty = false;
  std::weak_ptr<dynamic_log_t> current_log;

  // The radar, made on the first mode request.
  std::shared_ptr<radar_t> radar;

  // The player's gauges, set up whenever the player unit is set.
  std::shared_ptr<pc_drawer_t> player_gauge;
  std::shared_ptr<mp_drawer_t> mp_gauge;
  std::shared_ptr<tp_drawer_t> tp_gauge;
  // Made by the valet re-layout while valet panels exist.
  std::weak_ptr<dp_drawer_t> dp_gauge;
  // The valet panels by their own unit and by the unit they are linked to.
  std::map<unit_id_t, std::weak_ptr<vl_drawer_t>> valet_panels;
  std::map<unit_id_t, std::weak_ptr<vl_drawer_t>> linked_panels;
  std::weak_ptr<valet_relocater_t> valet_relocater;
  // The last DP value given; a DP gauge made later starts from it.
  std::int32_t dp_value = 0;

  // The floor panel and the two caption panels (narrow, then wide).
  std::shared_ptr<floor_drawer_t> floor_drawer;
  std::shared_ptr<caption_drawer_t> caption_drawers[2];

  // Screen effects.
  std::weak_ptr<scope_t> scope_effect;
  std::weak_ptr<alert_t> alert;
  std::weak_ptr<anacoustic_t> anacoustic;
  std::weak_ptr<loss_t> loss_effect;
  std::weak_ptr<dark_t> dark;
  // Present exactly while a key has a level above 0.
  std::unique_ptr<std::unordered_map<std::uint32_t, float>> dark_requests;
  std::weak_ptr<miasma_t> miasma;
};

}  // namespace tobiro::Interface
