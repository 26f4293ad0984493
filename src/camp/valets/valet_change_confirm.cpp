/*
 * Asks before a valet is changed, then runs the change and shows what the valet gained. The work
 * sits in a callback handed to the message box, so confirm_valet_change returns before the player
 * has answered. The callback reaches the question and the node through weak pointers, as either
 * may be gone by then.
 */
#include "camp/valets/valet_change_confirm.h"

#include <memory>
#include <utility>

#include "game_data/store/valet_roster.h"
#include "game_data/interface/msgbox.h"
#include "camp/camp_node.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/viewers/valet_description.h"
#include "camp/valets/valet_growth_report.h"
#include "camp/valets/valet_popups.h"
#include "foundation/format.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {
namespace {

constexpr float kReportOffset = -0.075f;
constexpr std::int32_t kYoukonHighlight = 2;
constexpr std::int32_t kAllKinds = 4;

// What stays on screen beside the report: the valet's sheet and its youkon
// levels.
std::vector<std::shared_ptr<void>> report_parts(system_t& system, std::int32_t valet)
{
  // Collected after the change, so the sheet and the youkon pop-up describe the valet as it has
  // become. Without a balloon viewer the sheet is left out.
  std::vector<std::shared_ptr<void>> held;
  if (system.balloon_viewer) {
    valet_description_t sheet = system.balloon_viewer->describe_valet(valet, kYoukonHighlight);
    held.push_back(std::move(sheet.content.token));
    if (sheet.figure) held.push_back(std::move(sheet.figure));
  }
  if (const data::valet_t* record = data::find_valet_for_reading(valet))
    if (popup_owner_t popup = valet_youkon_part(*record, kAllKinds, nullptr, 0)) held.push_back(std::move(popup));
  return held;
}

}  // namespace

bool confirm_valet_change(menu_node_t& node, std::int32_t valet, std::int32_t question, std::function<void()> change,
                          bool close)
{
  system_t* system = node.system;
  const std::weak_ptr<node_t> weak = node.weak_from_this();
  // The callback needs the question it belongs to, which exists only after the callback has been
  // handed over. This shared slot is filled afterwards, and its weak pointer keeps the callback
  // from owning the question.
  auto box = std::make_shared<std::weak_ptr<Interface::query_msgbox_t>>();
  auto answered = [system, weak, valet, change = std::move(change), close, box]() {
    const std::shared_ptr<Interface::query_msgbox_t> query = box->lock();
    const std::shared_ptr<node_t> target = weak.lock();
    // A question that is already gone counts as a no.
    const bool yes = query && query->answer;
    if (!yes) {
      if (target && !close) target->rebuild();
      return;
    }
    // The snapshot has to be taken before change runs, or the report would compare the new state
    // with itself.
    valet_growth_report report{valet, valet_growth_snapshot(valet), {}};
    change();
    report.held = report_parts(*system, valet);
    std::function<void()> done;
    // With close set, done stays empty: the node leaves below and there is nothing to rebuild.
    if (!close)
      done = [weak]() {
        if (const std::shared_ptr<node_t> n = weak.lock()) n->rebuild();
      };
    show_valet_growth(std::move(report), *system, std::move(done), kReportOffset);
    if (close && target) target->suicide();
  };
  *box = Interface::make_query_msgbox_default(*system, format_checked(ui_text(question), name_text(valet)),
                                              std::move(answered), false);
  if (box->expired()) return false;
  ui_sound::play(u"se001");
  return true;
}

}  // namespace tobiro::camp
