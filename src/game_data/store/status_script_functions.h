#pragma once

// Provides the functions that reset the party's status, the run seeds and
// the inventory's appraisals, and the status set-ups scripts test with, to
// the script binding package.
void ProvideStatusScriptFunctions();
