// An unmarked enemy with passive 84 may start in the object condition and
// take one of the forms its passive-84 entries name: the chance is the
// largest of their chances, drawn from the form record its AI memory keeps.
#pragma once

namespace tobiro::battle {
class assumed_form_rule_t;
}
namespace tobiro::battle::unit {
class enemy_unit_t;
}

namespace tobiro::battle::logic {

assumed_form_rule_t& rules_assumed_form();

struct extra_state_t;
// The enemy's form record, made on its first use from the enemy's stream:
// the unit record it is shown as.
extra_state_t& form_record(unit::enemy_unit_t& enemy);

}  // namespace tobiro::battle::logic
