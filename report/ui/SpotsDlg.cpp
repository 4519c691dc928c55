/*
 * Builds and places the schedule-row edit dialog, along with the helpers it shares with other
 * schedule dialogs. The constructor lays out three digit edits, the objective button and
 * OK/Cancel, then fills the edits from the request. PlaceAt positions the dialog near the clicked
 * row through SpotsDialogTop, and GetTexts hands back the raw texts. The cost-point button runs a
 * nested number prompt and writes the request's computed cost into the cost edit only.
 */
#include "report/ui/SpotsDlg.h"

#include "common/Numbers.h"
#include "common/ui/NumberEntryDlg.h"
#include "common/ui/QtUserNotifier.h"
#include "common/ui/WindowHelpers.h"
#include "report/ScheduleEditText.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

QLineEdit *MakeDigitsEdit(const QString &objectName, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The pattern also accepts an empty text, so a cleared edit stays valid while typing; with at
    // most nine digits the largest value is 999,999,999.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
    edit->setMaxLength(9);
    return edit;
}

int SpotsDialogTop(int clickY, int lineHeight, int dialogHeight, const QRect &workArea)
{
    // The work area's height is its bottom less its top, the bottom taken as the first line below it.
    const int distance = std::abs(clickY - workArea.height());
    // Example with a work area 1000 high, rows 20 high and a dialog 200 high: a click at 700 is
    // 300 away, so the top is 720, below the row; a click at 900 is only 100 away, so the top is
    // 680, above the row.
    return distance > dialogHeight ? clickY + lineHeight : clickY - lineHeight - dialogHeight;
}

CSpotsDlg::CSpotsDlg(const CScheduleRowRequest &request, QWidget *parent, IUserNotifier *notifier)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_request(request), m_notifier(notifier)
{
    // Without a notifier from the caller, the dialog makes and owns one, so m_notifier is never
    // null after this.
    if (!m_notifier) {
        m_ownNotifier = std::make_unique<CQtUserNotifier>(this);
        m_notifier = m_ownNotifier.get();
    }
    setObjectName(QStringLiteral("spotsDialog"));
    setWindowTitle(request.name);

    m_ads = MakeDigitsEdit(QStringLiteral("adsEdit"), this);
    m_cost = MakeDigitsEdit(QStringLiteral("costEdit"), this);
    m_exposure = MakeDigitsEdit(QStringLiteral("exposureEdit"), this);
    auto *find = new QPushButton(QStringLiteral("Find Cost Point Objective"), this);
    find->setObjectName(QStringLiteral("findCostPointButton"));
    // Only OK is the default button. With auto-default off on the other two, Enter in an edit
    // presses OK rather than a button that last had focus.
    find->setAutoDefault(false);
    auto *exposureLabel = new QLabel(QStringLiteral("Exposure Index"), this);
    exposureLabel->setObjectName(QStringLiteral("exposureLabel"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &CSpotsDlg::OnFindCostPoint);
    connect(ok, &QPushButton::clicked, this, &CSpotsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSpotsDlg::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("# Of Ads"), this), 0, 0);
    layout->addWidget(m_ads, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Cost Per Ad     $"), this), 1, 0);
    layout->addWidget(m_cost, 1, 1);
    layout->addWidget(find, 1, 2);
    layout->addWidget(exposureLabel, 2, 0);
    layout->addWidget(m_exposure, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons, 3, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    // Framed like a pop-up, since it has no caption of its own.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#spotsDialog { border: 1px solid palette(shadow); }"));

    // Kinds without an exposure index keep their -1 in the hidden edit.
    exposureLabel->setVisible(request.showExposure);
    m_exposure->setVisible(request.showExposure);
    SetNumber(m_ads, request.ads);
    SetNumber(m_cost, request.costPerAd);
    SetNumber(m_exposure, request.exposureIndex);
    // The ads edit starts focused with its text selected, so the first keystroke replaces the
    // value.
    m_ads->setFocus();
    m_ads->selectAll();
}

CSpotsDlg::~CSpotsDlg() = default;

void CSpotsDlg::SetNumber(QLineEdit *edit, double value)
{
    // The edits are right-aligned and take digits only.
    edit->setText(ScheduleEditText(value));
}

void CSpotsDlg::PlaceAt(int clickY, int lineHeight)
{
    // Sizing first makes frame.height() the laid-out height that SpotsDialogTop needs.
    adjustSize();
    QRect frame = geometry();
    const QRect over = parentWidget() ? parentWidget()->window()->frameGeometry()
                                      : QGuiApplication::primaryScreen()->availableGeometry();
    // Only the horizontal centring lasts; the next line replaces the vertical position.
    frame.moveCenter(over.center());
    frame.moveTop(SpotsDialogTop(clickY, lineHeight, frame.height(), KWindow::GetWorkAreaRect()));
    move(frame.topLeft());
}

CScheduleRowReply CSpotsDlg::GetTexts() const
{
    return {m_ads->text(), m_cost->text(), m_exposure->text()};
}

void CSpotsDlg::OnFindCostPoint()
{
    CNumberEntryDlg prompt(QStringLiteral("Cost Point Objective"), QStringLiteral("Objective:  $"),
                           QStringLiteral("100"), QStringLiteral("This is the cost per point you are willing to pay"),
                           this, m_notifier);
    // Cancel, or a request without a cost function, leaves the cost edit as it was.
    if (prompt.exec() != QDialog::Accepted || !m_request.costForObjective)
        return;
    // The current texts go along with the objective, so the cost follows the ads and exposure
    // index as typed, not as the request first gave them.
    SetNumber(m_cost, m_request.costForObjective(prompt.GetValue(), GetTexts()));
}
