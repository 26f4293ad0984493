// The controller's hub and its parts by name: each part holds references
// to the hub, the battle, its stage and the parts it asks for the rest.
#pragma once

namespace tobiro::Interface {
class interface_t;
}

namespace tobiro::battle {

class system_t;
class main_t;
struct turn_mark_t;
class input_holds_t;
class input_reader_t;
class targeting_t;
class input_phase_t;
class field_commands_t;
class turn_starter_t;
class underfoot_t;
class upkeep_t;

}  // namespace tobiro::battle
