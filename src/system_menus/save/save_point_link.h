#pragma once
// Joins the scenario's save points to the save image: a save point builds
// the record, a save keeps the page count and the choice history, a load
// hands them back and replays, the saves take the scene's snapshot as
// their thumbnail. The game installs these: the scenario's save data
// service, the scenario as saving and loading reach it, and the reader of
// the last save's header that the state report shows.
class save_data_service;
class save_header_reader_t;
class scenario_save_link;

save_data_service& SavePointSaveData();
scenario_save_link& SavePointScenarioLink();
save_header_reader_t& LastSaveHeaderReader();
