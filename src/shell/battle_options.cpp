/*
 * Carries the battle settings between their variables and the controls of a settings page. The
 * list choice reaches its variable as soon as it is made, the check boxes only when the page is
 * stored.
 */
#include "shell/battle_options.h"

#include "shell/ui_text_string.h"
#include "shell/settings.h"

namespace {

constexpr int kSortList = 1359;

struct box {
  int id;
  int32_t* setting;
};
// The ids must match the check boxes in kBattleOptionControls, since the page's controls are found
// by them.
const box kBoxes[3] = {
    {1336, &settings::BtlSkipEnable}, {1337, &settings::BtlTextVisible}, {1358, &settings::BtlExclamation}};

}  // namespace

const battle_option_control kBattleOptionControls[4] = {
    {1336, control_type::check, "battle_skip", u"バトル中は常にスキップできる", 10},
    {1337, control_type::check, "battle_unit_info", u"ユニットの情報を常に表示する", 11},
    {1358, control_type::check, "battle_stop_on_enemy", u"敵と出会ったときに立ち止まる", 16},
    {kSortList, control_type::list, nullptr, nullptr, 14},
};

void FillBattleOptions(config_page& page)
{
  for (const box& b : kBoxes) page.control(b.id).value = *b.setting != 0 ? 1 : 0;
  page_control& list = page.control(kSortList);
  // Cleared first so that filling again does not double the entries. The four texts get indices 0
  // to 3, and that index is the sort mode.
  list.items.clear();
  for (int number = 17; number <= 20; ++number) list.items.push_back(ui_text_string(ui_text_table::saveload, number));
  list.value = settings::BtlSortMode;
}

void StoreBattleOptions(config_page& page)
{
  for (const box& b : kBoxes) *b.setting = page.control(b.id).value != 0 ? 1 : 0;
  for (const box& b : kBoxes) settings::store_unless_default(*b.setting);
  settings::store_unless_default(settings::BtlSortMode);
}

bool BattleOptionCommand(config_page& page, int id)
{
  if (id != kSortList) return false;
  // A negative index means nothing is chosen and keeps the old mode; the command still counts as
  // handled.
  if (const int index = page.control(id).value; index >= 0) settings::BtlSortMode = index;
  return true;
}

void ResetBattleOptions(config_page& page)
{
  using namespace settings;
  BtlSkipEnable = 0;
  BtlTextVisible = 1;
  BtlReopen = 1;
  BtlExclamation = 1;
  BtlSortMode = 2;
  // Copied without the test against 0, as the defaults just set are already 0 or 1.
  for (const box& b : kBoxes) page.control(b.id).value = *b.setting;
  page.control(kSortList).value = BtlSortMode;
  for (const int32_t* v : {&BtlSkipEnable, &BtlTextVisible, &BtlReopen, &BtlExclamation, &BtlSortMode}) clear(*v);
}
