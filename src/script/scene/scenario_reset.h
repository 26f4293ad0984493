#pragma once
// The scenario back at its start: before a saved game loads, when the
// scenario restarts and when the program ends. The script engine closes,
// the scene empties, sounds stop, the message window and its backlog clear
// and every scenario switch takes its default.

void ResetScenario();
// Empties what the scenario shows: links, both message windows, their
// buttons, click-wait cursor and fonts; with `full` also the scene's
// objects, the animated characters and the standing pictures' touch areas.
// A mode pushed over the scenario clears it, fully unless it is the camp.
void ClearScenarioScene(bool full);
