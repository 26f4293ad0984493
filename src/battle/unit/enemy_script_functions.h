// The battle's script functions that reach into an enemy unit.
#pragma once

void ProvideEnemyScriptFunctions();
