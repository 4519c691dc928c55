#pragma once

#include "app/ReportLauncher.h"
#include "report/ui/LogoImage.h"
#include "survey/ThirdPartyData.h"

#include <QDialog>
#include <QHash>

#include <memory>

class CPopupMenu;
class QPushButton;

// "Annual Buying Power Reports": one column of buttons from which every buying-power report is
// started, two of them with a popup of the plain and the outside-ratings version (the
// outside-ratings entries only when the survey has outside ratings; a popup of one entry sends
// it at once). Each command makes its report and opens it through the dialog's launcher; the
// dialog stays open. The launcher registers the windows in the program's one registry, so they
// stay open when the dialog closes and close with every other report window when the survey
// changes or the program ends; one window per title holds across the program. The dialog keeps
// its own copies of the respondent base, its description and the logo.
class CBuyingPowerReportsDlg : public QDialog
{
    Q_OBJECT
public:
    // The two buttons that open a popup.
    enum : int { ExpenditureButton = 1237, RankerButton = 32848 };

    CBuyingPowerReportsDlg(const CSurvey *survey, const CLogoImage &logo, const CRespondentSet &respondents,
                           const CBaseLabelDisplay &description, CReportWindowRegistry &registry,
                           IUserNotifier &notifier, IReportWindowFactory *factory, QWidget *parent = nullptr);
    ~CBuyingPowerReportsDlg() override;

    // Runs a command: a popup button shows its popup, a report command makes its report and
    // opens it. A command without a report does nothing.
    void RunCommand(int id);

    QPushButton *Button(int id) const { return m_buttons.value(id); }
    CPopupMenu *Popup(int buttonId) const;
    CReportLauncher &Launcher() { return m_launcher; }

private:
    CReportLauncher m_launcher;
    CLogoImage m_logo;
    CThirdPartyData m_outsideRatings;
    QHash<int, QPushButton *> m_buttons;
    std::unique_ptr<CPopupMenu> m_expenditureMenu;
    std::unique_ptr<CPopupMenu> m_rankerMenu;
};
