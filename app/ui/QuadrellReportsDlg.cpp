/*
 * Builds the cross-tabulation report menu: two fixed tables of button definitions become two
 * columns of push buttons, each tied by its id to a report maker, beside a Utilities box holding
 * Quit. The constructor first primes the dialog's own launcher with the survey, the logo copy, the
 * window factory, the base and its description, so every later click through OpenReportOf finds
 * them in place.
 */
#include "app/ui/QuadrellReportsDlg.h"

#include "app/ReportCommandTable.h"
#include "common/KelvoError.h"
#include "common/UserNotifier.h"
#include "report/ReportBase.h"
#include "survey/Survey.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One button: its command id, its caption with the ampersand marking the keyboard accelerator, and
// the object name it can be found by.
struct ButtonDef
{
    int id;
    const char *text;
    const char *objectName;
};

// The report buttons in their two columns, top to bottom.
const ButtonDef kLeftColumn[] = {
    {KQuadrellButton::CrossTarget, "&Quadrell Reports", "crossTargetButton"},
    {KQuadrellButton::DoubleTarget, "&Double Target Reports", "doubleTargetButton"},
    {KQuadrellButton::MultiTarget, "&Multiple Target Reports", "multiTargetButton"},
    {KQuadrellButton::ZipCode, "&Zip Code Reports", "zipCodeButton"},
};
// Ids here and in the left column also key m_buttons, so a repeated id would leave only the later
// button reachable through Button.
const ButtonDef kRightColumn[] = {
    {KQuadrellButton::Age, "&Age Reports", "ageButton"},
    {KQuadrellButton::Income, "&Income Reports", "incomeButton"},
    {KQuadrellButton::HomeValue, "&Home Value Reports", "homeValueButton"},
    {KQuadrellButton::MilesDriven, "&Miles Driven Report", "milesDrivenButton"},
};

} // namespace

CQuadrellReportsDlg::CQuadrellReportsDlg(const CSurvey *survey, const CLogoImage &logo,
                                         const CRespondentSet &respondents, const CBaseLabelDisplay &description,
                                         CReportWindowRegistry &registry, IUserNotifier &notifier,
                                         IReportWindowFactory *factory, QWidget *parent)
    : QDialog(parent), m_launcher(registry, notifier), m_logo(logo)
{
    setWindowTitle(QStringLiteral("Quadrell Reports"));
    setObjectName(QStringLiteral("quadrellReportsDialog"));
    m_launcher.SetSurvey(survey);
    // The launcher points at the dialog's own copy of the logo, not the caller's, so the pointer
    // stays valid for as long as the dialog exists.
    m_launcher.SetLogo(&m_logo);
    m_launcher.SetWindowFactory(factory);
    m_launcher.Respondents() = respondents;
    m_launcher.BaseDescription() = description;

    auto *reports = new QGroupBox(QStringLiteral("Reports"), this);
    auto *grid = new QGridLayout(reports);
    // Generic so it takes either array with its own length; rows count from 0 down each column,
    // putting Quadrell Reports at row 0, column 0 and Miles Driven Report at row 3, column 1.
    auto addColumn = [&](const auto &defs, int column) {
        int row = 0;
        for (const ButtonDef &def : defs) {
            auto *button = new QPushButton(QString::fromLatin1(def.text), reports);
            button->setObjectName(QString::fromLatin1(def.objectName));
            // Keeps Enter going to Quit, the default button, rather than to whichever report
            // button has focus.
            button->setAutoDefault(false);
            // A button whose id has no report maker is still shown, but disabled.
            button->setEnabled(bool(QuadrellReportMakerFor(def.id)));
            const int id = def.id;
            connect(button, &QPushButton::clicked, this, [this, id] { OpenReportOf(id); });
            grid->addWidget(button, row++, column);
            m_buttons.insert(def.id, button);
        }
    };
    addColumn(kLeftColumn, 0);
    addColumn(kRightColumn, 1);

    auto *utilities = new QGroupBox(QStringLiteral("Utilities"), this);
    auto *utilityLayout = new QVBoxLayout(utilities);
    auto *quit = new QPushButton(QStringLiteral("&Quit"), utilities);
    quit->setObjectName(QStringLiteral("quitButton"));
    quit->setDefault(true);
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    utilityLayout->addWidget(quit);

    auto *right = new QVBoxLayout;
    right->addWidget(utilities);
    right->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(reports);
    layout->addLayout(right);
}

void CQuadrellReportsDlg::OpenReportOf(int buttonId)
{
    m_launcher.OpenMadeReport(QuadrellReportMakerFor(buttonId));
}
