#pragma once

#include "app/ReportLauncher.h"
#include "report/ui/LogoImage.h"

#include <QDialog>
#include <QHash>

class QPushButton;

// The menu of the cross-tabulation reports: one button per report, each opening its report in
// a report window of its own, and "&Quit". Its launcher registers the windows in the program's
// one registry, so they stay open when the dialog closes and close with every other report
// window when the survey changes or the program ends; one window per title holds across the
// program. The dialog keeps its own copies of the respondent base, its description and the
// logo.
class CQuadrellReportsDlg : public QDialog
{
    Q_OBJECT
public:
    CQuadrellReportsDlg(const CSurvey *survey, const CLogoImage &logo, const CRespondentSet &respondents,
                        const CBaseLabelDisplay &description, CReportWindowRegistry &registry,
                        IUserNotifier &notifier, IReportWindowFactory *factory, QWidget *parent = nullptr);

    // Makes the button's report and opens it; a button without a report does nothing.
    void OpenReportOf(int buttonId);

    QPushButton *Button(int buttonId) const { return m_buttons.value(buttonId); }
    CReportLauncher &Launcher() { return m_launcher; }

private:
    CReportLauncher m_launcher;
    CLogoImage m_logo;
    QHash<int, QPushButton *> m_buttons;
};
