/*
 * Runs the command that empties the delivery box, from the check through the question to the move.
 * The answer arrives in a callback after choose_delivery_command() has returned, so the callback
 * holds the list weakly and looks the box up again.
 */
#include "camp/facilities/delivery_command.h"

#include <memory>

#include "game_data/store/game_data_store.h"
#include "game_data/interface/msgbox.h"
#include "camp/camp_node.h"
#include "camp/camp_system.h"
#include "camp/facilities/delivery_box.h"
#include "camp/viewers/description_basics.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kAskAll = 180;
constexpr std::int32_t kAllMoved = 181;
constexpr std::int32_t kAskSome = 182;
constexpr std::int32_t kSomeMoved = 183;
constexpr std::int32_t kBoxEmpty = 184;
constexpr std::int32_t kStorageFull = 185;

}  // namespace

delivery_state_t stored_delivery_state()
{
  data::game_data_store_t& store = data::game_data_store();
  return delivery_state(data::item_section_get(store.delivery), data::item_section_get(store.strage));
}

void choose_delivery_command(menu_node_t& list)
{
  system_t& system = *list.system;
  const delivery_state_t state = stored_delivery_state();
  // An empty box is named first; a disabled state with entries in it means the full storage.
  if (!state.enabled()) {
    ui_sound::play(u"se003");
    Interface::make_notice_msgbox_id(system, 0.0f, state.box_empty ? kBoxEmpty : kStorageFull, nullptr);
    return;
  }
  data::game_data_store_t& store = data::game_data_store();
  const bool all_fit = delivery_all_fit(data::item_section_get(store.delivery), data::item_section_get(store.strage));
  const std::weak_ptr<node_t> weak = list.weak_from_this();
  system_t* owner = &system;
  // The callback needs the message box that is only returned once the callback exists, hence a
  // shared holder filled afterwards. The pointer inside is weak, so the callback does not keep its
  // own box alive.
  auto box = std::make_shared<std::weak_ptr<Interface::query_msgbox_t>>();
  *box = Interface::make_query_msgbox_default(
      system, ui_text(all_fit ? kAskAll : kAskSome),
      [owner, weak, box]() {
        const std::shared_ptr<Interface::query_msgbox_t> query = box->lock();
        const std::shared_ptr<node_t> node = weak.lock();
        if (!query || !query->answer) {
          // Nothing moved: the rows under the cursor explain themselves again.
          if (node) node->notify_owner();
          return;
        }
        // The move goes ahead on a yes even if the list has closed meanwhile; only the rebuild and
        // the notice need the list.
        const bool emptied = move_delivery_to_storage();
        if (!node) return;
        node->rebuild();
        Interface::make_notice_msgbox_id(*owner, 0.0f, emptied ? kAllMoved : kSomeMoved, nullptr);
      },
      false);
  // An expired holder means that no question box stayed open.
  ui_sound::play(box->expired() ? u"se003" : u"se001");
}

}  // namespace tobiro::camp
