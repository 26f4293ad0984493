// What a use that went ahead leaves behind in the records: where the party
// stood for a skill that remembers it, and the skill in a computer-
// controlled user's memory of the skills it has used.
#pragma once

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle::unit {
class unit_t;
}
namespace tobiro::battle::logic {
class warping_t;
}

namespace tobiro::battle::logic {

// For a record with byte 84 bit 5 and byte 81 bit 3: the player's (or a
// party-flag-4 unit's) cell and facing in the party entry of the skill-use
// record, a valet's under its id.
void record_use_position(const unit::unit_t& user, const info::skillinf_t& record);

// A computer-controlled user whose AI memory keeps the skills it used adds
// this one.
void remember_used_skill(unit::unit_t& user, const info::skillinf_t& record);

// A computer-controlled user that relocated toward a party unit (or a
// valet) notes the skill-use record's first counter, so that the same
// relocation does not hold again until the party has used a skill.
void note_relocation_use(unit::unit_t& user, const warping_t& relocation);

}  // namespace tobiro::battle::logic
