/*
 * Links the controller to the yes/no message box, the passive rules and the use queues of the
 * running battle. Both push methods look the battle up on each call and drop the use when none is
 * running. The queued uses are run later, from main_t::run_turn_section.
 */
#include "battle/controller/controller_services.h"

#include "battle/logic/passive_triggers.h"
#include "battle/system/battle_system.h"
#include "game_data/interface/msgbox.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<controller_services_t>& controller_services()
{
  return null_object_slot<controller_services_t, null_controller_services_t>();
}
const slot_listing listed_controller_services{controller_services};

std::weak_ptr<void> msgbox_controller_services_t::lose_dialog(system_t& system, const std::u16string& message,
                                                              const std::u16string& answer,
                                                              const std::function<void()>& on_answer)
{
  return Interface::make_query_msgbox(system, message, answer, on_answer, true);
}

bool msgbox_controller_services_t::trap_warning_applies(const unit::unit_t& player, const info::passiveinf_t& entry)
{
  return logic::passive_entry_applies(player, entry);
}

void battle_command_queues_t::push_follow_up(const info::skillinf_t& record)
{
  if (system_t* system = running_system()) system->use_queues().follow_up_queue.push_back({&record, false});
}

// The entry keeps the address of the record, so the record must outlive its wait in the queue.
// Only skill and priority are set; the trigger value that run_turn_section passes on stays as
// command_entry_t makes it.
void battle_command_queues_t::push_command(const info::skillinf_t& record, std::int32_t priority)
{
  system_t* system = running_system();
  if (!system) return;
  auto entry = std::make_unique<command_entry_t>();
  entry->skill = &record;
  entry->priority = priority;
  system->use_queues().command_queue.push(std::move(entry));
}

}  // namespace tobiro::battle
