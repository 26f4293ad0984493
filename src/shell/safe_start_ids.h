#pragma once
// The controls and commands of the safe-start notice.

constexpr int IDC_SUPPORT_MAIL_BUTTON = 1266, IDC_NOTICE_TEXT = 1267;
constexpr int IDC_START_GAME = 1430, IDC_RETURN_TO_DESKTOP = 1431;
