#pragma once
// Joins the scenario's save points to the save image: a save point builds
// the record, a save keeps the page count and the choice history, a load
// hands them back and replays, the saves take the scene's snapshot as
// their thumbnail, and the state report reads the header of the last save.
void InstallSavePointLink();
