/*
 * Holds the names of the script functions as fixed tables, one per group, and hands each out as a
 * read-only span. The tables are private to this unit, so the five accessors are the only way to
 * reach them by name. They hold text only: no function pointer, argument list or other property
 * stands beside a name. Nothing here is built at run time, so the accessors may be called in any
 * order and as often as needed.
 */
#include "script_api/api_names.h"

namespace {

// Every entry needs its comma. C++ joins neighbouring string literals, so a missing comma between
// "GetVar" and "GetVarF" would compile without an error, give the one name "GetVarGetVarF" and
// shorten the list by one. Names here can be the start of others, as "_stand" is of "_stand_touch"
// and "_is_exist" of "_is_exist_label", so a search has to compare whole names and not prefixes.
const char* const kScenarioAndSystem[] = {
  "GetVar", "GetVarF", "_GetVarB1st", "_GetVarB2nd", "SetVar", "SetVarF", "_SetVarB", "HasVar",
  "EraseVar", "InitGlobalVar", "GetGlobalVar", "SetGlobalVar", "HasGlobalVar", "_AddMemoryVerName",
  "_RedefinitionMemoryVar", "_text", "_font", "_frame", "_name", "_page", "_face", "_RecordLog",
  "_Message", "_SetEnterCursor", "_GetTextFontSizeBase", "_GetTextHeightBase", "_GetTextFontSize",
  "_GetTextHeight", "_SetTextDrawTime", "_SetTextDrawPoint", "_SetTextColumn", "_GetTextColumn",
  "_GetMsgLength", "_SetMenuPos", "_SetMenuColor", "_SetMenuDefaultFrame", "_setbgcolor",
  "_effect", "_l2d_layer", "_l2d_motion", "_l2d_motion_memo", "_l2d_express", "_l2d_speed",
  "_l2d_lipsync", "_layer", "_patch", "_preload_animepage", "_apply_animepage", "_setanime",
  "_playanime", "_sprite", "_rename", "_block_thumbnail", "_trans", "_l2d_stand", "_l2d_eyes",
  "_l2d_touch", "_l2d_free", "_stand_touch", "_stand_free", "_stand", "_capture", "_clear",
  "_priority", "_curtain", "_playmusic", "_stopmusic", "_playsound", "_stopsound", "_fadesound",
  "_volume", "_playvoice", "_stopvoice", "_getvoicetime", "_is_onceplayvoice", "_getvoicevolume",
  "_fadevoice", "_backvoice", "_stopbackvoice", "_playmovie", "_waitmovie", "_stopmovie",
  "_include", "_skip", "_wait", "_strict_wait", "_haslink", "_clearlink", "_setlink", "_startlink",
  "_select", "_param", "_branch", "_save", "_saved_label", "_abort_save_point", "_is_exist_label",
  "_is_exist", "_request_snapshot_for_save", "_snapshot_for_save", "_clearlot", "_setlot",
  "_totallot", "_getlot", "_random", "_frandom", "_ClientWidth", "_ClientHeight",
  "_ClientWidthBase", "_ClientHeightBase", "_VisualWidth", "_VisualHeight", "_GetVersion",
  "_GetLoginParam", "_IsEffectSkip", "_IsHSceneSkip", "_IsFullScreen", "_ResetSystemFlag",
  "_SetSystemFlag", "_GetSystemFlag", "_SetMemory", "_InitVar", "_QuitGame", "_FromStartScript",
  "_SaveMenu", "_LoadMenu", "_ImportMenu", "_ExportMenu", "_SetImportSource", "_ApplyImportData",
  "_ResetImportData", "_IsAvailableImport", "_IsAvailableExport", "_SaveGameFile", "_LoadGameFile",
  "_LoadGameData", "_OpenConfig", "_ChangeScreen", "_SetCancelLabel", "_GetCancelLabel",
  "_IsCancelInput", "_DispDebugMsg", "_getregistry", "_setregistry", "GetTimer",
};

// The spelling of an entry is its identity, including case, a leading underscore and unusual
// letters as in "LoadTitleScranbleData". Changing one character makes a different name, so an edit
// here has to go together with whatever uses the same text. "_RequestGameServer" in this table and
// "RequestGameServer" in kGameData are two separate names for that reason.
const char* const kTitleAndScene[] = {
  "_LoadUserIcon", "_ReleaseUserIcon", "_GetUserIconPath", "_GetUserIconInfo",
  "LoadTitleScranbleData", "LoadTitleNameData", "LoadTitleBalloonData", "LoadTitlePageData",
  "LoadTitleFlagData", "ExitTitle", "InitTitle", "_ExecTitle", "CaptureTitle", "InitMouse",
  "ActiveMouse", "BeginAddTitleItem", "EndAddTitleItem", "_AddTitleItem", "CaptureVisual",
  "_CallVisual", "_MeMenu", "_MeCall", "GetSave99Flag", "SetSave99Flag", "CheckFlag",
  "SetFullCompFlag", "CheckFullCompFlag", "SetTitleMode", "SetTitlePageMax", "SetTitlePage",
  "BackTitlePage", "NextTitlePage", "GetTitleMode", "GetTitlePage", "InterruptSkip",
  "_SceneIsActive", "_SceneIsVisible", "_SceneSetActive", "_SceneSetVisible", "_SceneRelease",
  "_SceneExec", "_SceneSetInfo", "_SceneSetArea", "_SceneSetCamera", "_SceneSetFov",
  "_BeginStaffroll", "IsDebug", "IsLeague", "IsStreaming", "IsLogin", "_RequestGameServer",
  "_EncodeBase64", "_UrlEncode", "_ShowWebSite", "_QueryName", "CheckUpdate", "set_btlskipmode_id",
  "get_btlskipmode_id", "get_btlskipmode_text", "IsSkipBattle", "IsSkipTrain", "IsEntryRanking",
  "_IsSteam", "_GetSardal", "_GetDorvani", "_GetOrvane", "_GetPellica", "_GetQuennet",
};

// Five of the six names start with "EFFTEST_" and the last with "_EFFTEST_", so a test for the
// plain prefix would miss one.
const char* const kEffectTest[] = {
  "EFFTEST_SetEnable", "EFFTEST_Release", "EFFTEST_Capture", "EFFTEST_Begin", "EFFTEST_Create",
  "_EFFTEST_AddObject",
};

// The prefix alone does not tell what belongs here. Names starting with "DAT_" and "BTL_" are
// mixed, many have an underscore in front, "_Btl_GetOppositeDir" differs in case, and the last
// entry has neither prefix. The underscore can also differ between close relatives, as with
// "BTL_GetValetMinLevel" and "_BTL_GetValetMaxLevel", so a name should be copied exactly and not
// formed from its neighbour.
const char* const kGameData[] = {
  "BTL_SalvageImported", "BTL_ApplyImported", "BTL_ResetCannotImportItems", "DAT_GetSigned",
  "DAT_GetUnsigned", "DAT_SetSigned", "DAT_SetUnsigned", "DAT_GetReal", "DAT_SetReal",
  "DAT_GetString", "DAT_SetString", "DAT_IsMazeLike", "DAT_GetMazeRank", "DAT_ToName",
  "_DAT_GetEquipName", "_BTL_ResetStatus", "BTL_ResetItem", "BTL_ResetGameData",
  "BTL_TestLatestValetLevel", "_BTL_TestStatus", "_BTL_TestStatus2", "_BTL_TestPoint",
  "BTL_IsExistPlayer", "BTL_EnterPlayer", "BTL_LeavePlayer", "BTL_GetActivePlayer",
  "_BTL_SetActivePlayer", "BTL_NextActivePlayer", "BTL_PrevActivePlayer", "BTL_IsPlayerAlive",
  "BTL_IsBossAlive", "BTL_GetPlayerLevel", "BTL_GetPlayerBestLevel", "BTL_GetPlayerExp",
  "BTL_SetPlayerLevel", "BTL_SetPlayerExp", "_BTL_SetBogy", "BTL_OnChangeMP",
  "BTL_OnInitializedFloor", "_BTL_SetShortcut", "BTL_IsDemoMode", "_BTL_IsValetAlive",
  "BTL_IsValetExist", "BTL_IsValetActive", "BTL_GetValetLevel", "BTL_GetValetMinLevel",
  "_BTL_GetValetMaxLevel", "BTL_GetValetExp", "BTL_GetRemainExp", "BTL_GetTenderExp",
  "BTL_GetValetCount", "BTL_SetValetActive", "BTL_SetValetLevel", "BTL_SetValetExp",
  "BTL_AddValetExp", "BTL_BuildUpValet", "BTL_EraseValet", "BTL_ResetActiveValets",
  "BTL_NormalizeSpoofer", "BTL_GetYoukon", "BTL_GetYoukonLimit", "BTL_SetYoukon", "BTL_AddYoukon",
  "_BTL_GetValetYoukon", "_BTL_GetValetYoukonLimit", "BTL_SetValetYoukon", "BTL_AddValetYoukon",
  "BTL_ComputeSetYoukonCost", "BTL_ComputeAddYoukonCost", "BTL_GetValetYourikiLimit",
  "BTL_GetValetYouriki", "BTL_SetValetYouriki", "BTL_AddValetYouriki", "_BTL_IsActiveYouriki",
  "BTL_CheckYouriki", "BTL_ActivateYouriki", "BTL_InactivateYouriki", "BTL_GetValetYourikiRank",
  "BTL_GetValetYourikiRankLimit", "BTL_GetValetYourikiRankSkill", "BTL_SetValetYourikiRank",
  "BTL_AddValetYourikiRank", "DAT_HasSelectItem", "DAT_UnselectItem", "DAT_GetSelectItemID",
  "DAT_GetSelectItemGroup", "DAT_GetSelectItemIndex", "_DAT_GetSelectItemShortName",
  "_DAT_GetSelectItemLongName", "_DAT_GetSelectItemStaticFlags", "DAT_GetSelectItemFlags",
  "DAT_GetSelectItemType", "_DAT_GetSelectItemStackInit", "_DAT_GetSelectItemStackLimit",
  "DAT_GetSelectItemStack", "DAT_GetSelectItemRot", "DAT_GetSelectItemLevel",
  "DAT_GetSelectItemOwner", "_DAT_GetSelectItemAppendsLimit", "DAT_GetSelectItemAppends",
  "DAT_SetSelectItemStack", "DAT_SetSelectItemRot", "DAT_SetSelectItemLevel",
  "DAT_SetSelectItemFlags", "DAT_SetSelectEquopmentAutoLF", "DAT_EraseItemDungeon", "DAT_LostItem",
  "_DAT_MakeItem", "DAT_GetItemLimit", "DAT_GetStorageLimit", "DAT_SetItemLimit",
  "DAT_SetStorageLimit", "_DAT_GetItemCount", "DAT_GetStorageCount", "DAT_GetDeliveryCount",
  "DAT_SelectItem", "DAT_SelectStorage", "DAT_SelectDelivery", "DAT_HasItem", "DAT_HasStorage",
  "DAT_HasDelivery", "DAT_FindItem", "DAT_FindStorage", "DAT_FindDelivery", "DAT_CanEraseItem",
  "DAT_EraseItem", "DAT_EraseItem2", "DAT_CanEquip", "DAT_Equip", "DAT_CanUnequip", "DAT_Unequip",
  "DAT_CanAddItem", "DAT_AddItem", "DAT_CanAddStorage", "DAT_AddStorage", "DAT_CanAllStorage",
  "DAT_AllStorage", "DAT_CanAddDelivery", "DAT_AddDelivery", "BTL_IsSacrifice",
  "BTL_GetReminiscence", "_BTL_CarryReminiscence", "_BTL_DropReminiscence",
  "_BTL_ClearReminiscence", "_BTL_InitFloor", "_BTL_GetStageID", "_BTL_NextFloor",
  "_BTL_GetFloorName", "_BTL_GetFloorNameEx", "BTL_GetDropInfName", "BTL_FindEntryFloorSerial",
  "BTL_FindBossFloorSerial", "_BTL_GetTerrain", "_BTL_GetFloorNo", "_BTL_GetFloorLevel",
  "BTL_IsAccelHungry", "BTL_IsSnowFloor", "BTL_IsRainFloor", "BTL_GetDeadTime", "_BTL_LoadStratum",
  "_BTL_LoadRawStratum", "BTL_GetRoomSizeX", "BTL_GetRoomSizeZ", "_Btl_GetOppositeDir",
  "_BTL_Initialize", "BTL_Initialized", "BTL_HasRestore", "BTL_RestoreData", "BTL_IsStayEnemy",
  "_BTL_SetPlayer", "BTL_GetPlayerX", "BTL_GetPlayerZ", "BTL_GetPlayerDir", "_BTL_AddAnyUnit",
  "_BTL_AddSelectItem", "_BTL_CarryEnemy", "_BTL_AddInitialEnemy", "_BTL_AddInitialRescueEnemy",
  "_BTL_ZakoKotodamaCanceller", "_BTL_ZakoYoukonCanceller", "_BTL_ZakoYourikiCanceller",
  "_BTL_BossGrabCanceller", "BTL_ReserveZako", "BTL_ReserveMutant", "BTL_AddInitialStop",
  "_BTL_AddInitialTrap", "BTL_AddInitialItem", "BTL_PreLoad", "BTL_GetEnemyCount",
  "BTL_GetCurseRate", "BTL_SetCurseRate", "BTL_GetMutantRate", "BTL_SetMutantRate",
  "BTL_GetMutantLevel", "BTL_SetMutantLevel", "BTL_AddedSummons", "BTL_IsFinishAsSoonAsPossible",
  "BTL_FinishAsSoonAsPossible", "BTL_DisableSave", "_BTL_AddRewardItem", "_BTL_AddRescuedItem",
  "_BTL_PopupKotodama", "_BTL_PopupYoukon", "_BTL_LookPlayer", "_BTL_LookBoss",
  "BTL_GetDebugCameraAtX", "BTL_GetDebugCameraAtY", "BTL_GetDebugCameraAtZ",
  "BTL_SetDebugCameraAt", "_BTL_AutoPreload", "BTL_AutoKbHit", "BTL_AutoChHit", "_BTL_AutoWait",
  "BTL_AutoTurn", "_BTL_AutoWalk", "_BTL_AutoSkill", "_BTL_AutoItem", "BTL_IsVisible",
  "BTL_SetVisible", "BTL_IsActive", "_BTL_SetActive", "_BTL_Run", "BTL_GetLatestResult",
  "BTL_GetLatestValue", "BTL_GetLatestFlags", "BTL_SetLatestResult", "BTL_SetLatestValue",
  "BTL_SetLatestFlags", "_BTL_ReserveWinEvent", "_BTL_Release", "BTL_IsOperationGuide",
  "_BTL_SetOperationGuide", "_BTL_GetInputKeyText", "BTL_IsStopTheWorld", "_BTL_StoreMusicNo",
  "BTL_RequestRescue", "BTL_GetRescueID", "BTL_RescueIDtoEnemyRace", "BTL_CanRescue",
  "BTL_SucceedRescue", "BTL_IsSucceedRescue", "BTL_CollectRescue", "RequestGameServer",
};

// Kept apart from kGameData although the prefixes are the same, so code that wants all such names
// has to read both lists. Some entries differ only slightly from one over there:
// "BTL_AddInitialStopSp" here and "BTL_AddInitialStop" there, or "BTL_TrySetValetYourikiRank" here
// and "BTL_SetValetYourikiRank" there.
const char* const kCampGlobals[] = {
  "BTL_GetZakoLevel", "_DAT_Camp", "BTL_GetValets", "BTL_GetBuildUpCost", "BTL_ResetDisableZako",
  "BTL_AddInitialStopSp", "BTL_AddValet", "BTL_GetCannotImportItems",
  "_BTL_GetDungeonReminiscences", "_BTL_GetReminiscenceNumbers", "BTL_TrySetValetYourikiRank",
  "BTL_TryAddValetYourikiRank",
};

}  // namespace

// The span refers to the table itself and copies nothing. Table and literals last as long as the
// program, so a caller may keep the span or single name pointers without owning or freeing them.
std::span<const char* const> ScenarioAndSystemNames()
{
  // The array converts to a span that takes its length from the array type, so adding or removing
  // a name needs no count to be changed.
  return kScenarioAndSystem;
}

// Names come in table order, which is neither alphabetical nor sorted in another way, so a binary
// search over the span would not work.
std::span<const char* const> TitleAndSceneNames()
{
  return kTitleAndScene;
}

// The size is 6 here, so valid indexes run from 0 to 5. No null pointer marks the end, and a loop
// has to stop by the span's size.
std::span<const char* const> EffectTestNames()
{
  return kEffectTest;
}

// Both the pointers and the characters are const, so a caller that needs a changed or sorted list
// has to make its own copy.
std::span<const char* const> GameDataNames()
{
  return kGameData;
}

// Gives the twelve names of kCampGlobals only; the span of GameDataNames does not include them.
std::span<const char* const> CampGlobalNames()
{
  return kCampGlobals;
}
