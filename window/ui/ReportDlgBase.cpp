/*
 * Holds what all report windows share. The constructor copies the base description and the logo,
 * stamps the current year, and reads the media highlight and the current survey from the settings
 * once. AddButton makes each command button, records it by id for Button and AddToolTips, and
 * sends its clicks to the subclass's RunCommand. ChooseLogo replaces the logo through a
 * window-modal logo dialog.
 */
#include "window/ui/ReportDlgBase.h"

#include "common/AppSettings.h"
#include "common/ui/OwnerDrawButton.h"
#include "output/ui/KelvoPrintDialog.h"
#include "report/ui/LogoOptionsDlg.h"

#include <QBoxLayout>
#include <QDate>

CReportDlgBase::CReportDlgBase(const CBaseLabelDisplay &bases, const CLogoImage &logo, QWidget *parent)
    : CToolTipDialog(parent)
{
    m_bases.Copy(bases);
    m_logo.CopyFrom(logo);
    // Read once, so a window left open past the new year keeps the year it was made in.
    m_year = QDate::currentDate().year();
    const CAppSettings settings;
    settings.LoadReportOnMedia(m_highlight);
    SurveyChoice choice;
    settings.LoadCurrentSurvey(choice);
    // The survey record is built from the stored current-survey choice. Later changes to the
    // settings do not reach a window that is already made.
    m_survey = CSurveyFileLocator::FromChoice(choice);
}

CReportDlgBase::~CReportDlgBase() = default;

QString CReportDlgBase::ButtonBitmapName(int id)
{
    switch (id) {
    case GridButton: return QStringLiteral("GRID");
    case GraphButton: return QStringLiteral("GRAPH");
    case NextButton: return QStringLiteral("NEXT");
    case PrintButton: return QStringLiteral("PRINT");
    case ClipButton: return QStringLiteral("CLIP");
    case HelpButton: return QStringLiteral("REPORTHELP");
    case PrevButton: return QStringLiteral("PREV");
    default: return QString();
    }
}

QString CReportDlgBase::ButtonObjectName(int id)
{
    switch (id) {
    case BaseButton: return QStringLiteral("baseButton");
    case MediaButton: return QStringLiteral("mediaButton");
    case TargetsButton: return QStringLiteral("targetsButton");
    case GridButton: return QStringLiteral("gridButton");
    case GraphButton: return QStringLiteral("graphButton");
    case PrevButton: return QStringLiteral("prevButton");
    case ReportsButton: return QStringLiteral("reportsButton");
    case NextButton: return QStringLiteral("nextButton");
    case PrintButton: return QStringLiteral("printButton");
    case ClipButton: return QStringLiteral("clipButton");
    case GendersButton: return QStringLiteral("gendersButton");
    case OptionsButton: return QStringLiteral("optionsButton");
    case HelpButton: return QStringLiteral("helpButton");
    case ExitButton: return QStringLiteral("exitButton");
    case ExposureButton: return QStringLiteral("exposureButton");
    case FindButton: return QStringLiteral("findButton");
    case SaveButton: return QStringLiteral("saveButton");
    // Any other id still gets a distinct name, e.g. 1025 gives "button1025".
    default: return QStringLiteral("button%1").arg(id);
    }
}

QPushButton *CReportDlgBase::AddButton(int id, const QString &caption, QBoxLayout *row)
{
    // The clip button is a plain push button; the others with a picture are drawn from it.
    const QString picture = id == ClipButton ? QString() : ButtonBitmapName(id);
    // An id with no picture name, such as BaseButton, gets a plain button; the picture ids other
    // than ClipButton get an owner-drawn one.
    QPushButton *button = picture.isEmpty() ? new QPushButton(caption, this)
                                            : new COwnerDrawButton(caption, picture, this);
    button->setObjectName(ButtonObjectName(id));
    button->setProperty("commandId", id);
    // Not auto-default, so Enter in the dialog does not press whichever button has focus.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    button->setMinimumHeight(34);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Each button's lambda carries its own id, so a click reaches the subclass's RunCommand with
    // that command.
    connect(button, &QPushButton::clicked, this, [this, id] { RunCommand(id); });
    // A null row makes a button that no layout places, though it is still recorded and reachable
    // through Button.
    if (row)
        row->addWidget(button, 1);
    // QMap::insert replaces the entry, so a second button for the same id hides the first from
    // Button while the first stays a child of the window.
    m_buttons.insert(id, button);
    return button;
}

void CReportDlgBase::AddToolTips()
{
    const struct
    {
        int id;
        const char *text;
    } tips[] = {
        {BaseButton, "Allows you to change the respondent base"},
        {GraphButton, "Changes data to graph format and allows user to choose and customize the graph"},
        {PrevButton, "Shows Previous Report"},
        {ReportsButton, "Lets user choose from a list of reports"},
        {NextButton, "Shows Next Report"},
        {ClipButton, "Clips the data or graph for pasting into other programs"},
        {GendersButton, "Changes base to men, women, or back to adults"},
        {HelpButton, "Allows user to view the help for this report"},
    };
    for (const auto &tip : tips) {
        // Button is null for commands this window never made, so their tips are skipped.
        if (QPushButton *button = Button(tip.id))
            AddToolTip(button, QString::fromLatin1(tip.text));
    }
    if (QPushButton *print = Button(PrintButton))
        AddToolTip(print, CKelvoPrintDialog::PrintToolTipText(CKelvoPrintDialog::DefaultPrinterName()));
}

void CReportDlgBase::ChooseLogo()
{
    CLogoOptionsDlg dialog(m_logo, m_survey.GetLogoPath(), QString(), 2, this);
    dialog.setWindowModality(Qt::WindowModal);
    // Cancel leaves the logo as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_logo.CopyFrom(dialog.Logo());
    // Schedules a repaint so the new logo is drawn.
    update();
}
