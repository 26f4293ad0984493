#pragma once
// Joins the scenario's save points to the save image: a save point builds
// the record, a save keeps the page count and the choice history, a load
// hands them back and replays, the saves take the scene's snapshot as
// their thumbnail. The game installs the reader of the last save's header
// that the state report shows.
class save_header_reader_t;

void InstallSavePointLink();
save_header_reader_t& LastSaveHeaderReader();
