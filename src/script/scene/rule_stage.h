#pragma once
// The draw of a scene entry that has a rule picture: the transition effect
// or the fixed stages set up around the object's own draw.
class IDirect3DDevice9Ex;
struct SceneObjectEntry;

// How an entry with a rule picture is drawn this frame.
enum class RuleDraw {
  Skip,       // the object reveals nothing yet
  OwnBlend,   // the object draws with its own blend factors
  KeepBlend,  // the rule set the blend: the object must not change it
};

// Sets the rule stage up for the entry's draw (the rule coordinates of a
// layer armed anew first); EndRuleStage takes it down after the draw.
RuleDraw BeginRuleStage(IDirect3DDevice9Ex* device, SceneObjectEntry& entry);
void EndRuleStage(IDirect3DDevice9Ex* device, SceneObjectEntry& entry);
