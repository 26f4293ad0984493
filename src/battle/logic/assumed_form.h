// An unmarked enemy with passive 84 may start in the object condition and
// take one of the forms its passive-84 entries name: the chance is the
// largest of their chances, drawn from the form record its AI memory keeps.
#pragma once

namespace tobiro::battle {
class assumed_form_rule_t;
}

namespace tobiro::battle::logic {

assumed_form_rule_t& rules_assumed_form();

}  // namespace tobiro::battle::logic
