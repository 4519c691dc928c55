#pragma once

#include "report/ReportCommands.h"

#include <QList>
#include <QString>

// A button of the main dialog.
struct CMainButton
{
    int id = 0;
    QString text;
    QString objectName;
    QString toolTip; // empty: none
    bool hidden = false;
};

// An entry of a report menu; id 0 is a separator.
struct CReportMenuEntry
{
    QString text;
    int id = 0;
};

// One of the eleven report menus: the button that drops it down and its entries for a survey.
struct CReportMenuDef
{
    int buttonId = 0;
    QList<CReportMenuEntry> entries;
};

namespace KMainDialog {
// The report buttons in their three columns, top to bottom (the hidden PD button included).
QList<QList<CMainButton>> ReportButtonColumns();
// The utility buttons, top to bottom.
QList<CMainButton> UtilityButtons();
// The row of buttons under the two groups, left to right ("&Quit" last).
QList<CMainButton> BottomButtons();
// Every button above.
QList<CMainButton> AllButtons();
// The tip text of a control (the base strip and survey caption included); empty when none.
QString ToolTipText(int id);

// The eleven report menus in their order; the outside-ratings report of menu 3 only when the
// survey has an outside ratings data set.
QList<CReportMenuDef> ReportMenus(bool hasThirdPartyData);

// True for the commands that read the current survey (everything but the survey choice,
// help and quit).
bool NeedsSurvey(int id);
} // namespace KMainDialog
