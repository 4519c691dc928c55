#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class CBaseLabelDisplay;
class CReportBase;
class CRespondentSet;
class CSurvey;

// Makes a report from the current survey, respondent base and its description.
using ReportMaker = std::function<std::unique_ptr<CReportBase>(const CSurvey &survey, const CRespondentSet &base,
                                                               const CBaseLabelDisplay &description)>;

// The dialog whose command opens a report.
enum class EReportDialog { Main, Quadrell, BuyingPower };

// One report of the program: the dialog and command that open it, the title the report tool
// knows it by (the menu or button text where two reports share a window title), its maker,
// and whether it shows nothing but values adjusted to an outside ratings data set (offered
// only for a survey with a data set).
struct CReportCatalogEntry
{
    EReportDialog dialog = EReportDialog::Main;
    int command = 0;
    QString title;
    ReportMaker maker;
    bool needsRatings = false;
};

// Every report, one entry each: the main dialog, its report dialogs and the report tool all
// take their reports from here, so a report is added in one place.
const QList<CReportCatalogEntry> &ReportCatalog();

// The maker of the dialog's command; empty when the command opens no report.
ReportMaker CatalogMakerFor(EReportDialog dialog, int command);
