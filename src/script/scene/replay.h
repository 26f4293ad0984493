#pragma once
// Loading a game replays the scenario from its save point, silently and
// without waiting, page by page, answering the choices from the choice
// history, until the saved page count is reached.

// One step: the page on screen ends as an advance would end it, the script
// steps once and the scene lets the actions the step queued run out.
void ReplayStep();
// Replays up to the page count (which the loader has set with the choice
// history); false without a script engine. A replay also ends, with a log
// line, when the script stops or pages stop coming.
bool ReplayToPage();
