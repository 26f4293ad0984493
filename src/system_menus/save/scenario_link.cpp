#include "system_menus/save/scenario_link.h"

ScenarioSaveLink& ScenarioLink()
{
  static ScenarioSaveLink link;
  return link;
}

GameDataCodec& GameDataLink()
{
  static GameDataCodec codec;
  return codec;
}
