/*
 * Builds the Zarn Data dialog for one medium: labelled cost, rating and ads edits in a grid, above
 * OK and Cancel. The request decides whether the rating and ads fields show, and through
 * KZarnData::InitialTexts what all three edits start with. accept passes the three texts to
 * KZarnData::Check, which fills m_values; only an empty refusal lets the dialog close.
 */
#include "report/ui/ZarnDataDlg.h"

#include "common/ui/QtUserNotifier.h"
#include "report/ZarnDataEntry.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *MakeEdit(const QString &objectName, QWidget *parent)
{
    // Unlike the schedule dialogs' digit edits, these edits carry no validator; their texts are
    // judged only by KZarnData::Check on OK.
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QLabel *MakeLabel(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

CZarnDataDlg::CZarnDataDlg(const CZarnDataRequest &request, QWidget *parent, IUserNotifier *notifier)
    : QDialog(parent), m_request(request), m_notifier(notifier)
{
    // A notifier made here is owned by m_ownNotifier, and m_notifier then points at it, so
    // messages always have a notifier.
    if (!m_notifier) {
        m_ownNotifier = std::make_unique<CQtUserNotifier>(this);
        m_notifier = m_ownNotifier.get();
    }
    setObjectName(QStringLiteral("zarnDataDialog"));
    setWindowTitle(QStringLiteral("Zarn Data"));

    auto *name = new QLabel(request.mediaName, this);
    name->setObjectName(QStringLiteral("mediaName"));
    // Plain text, so the media name is shown as it stands and never read as rich text.
    name->setTextFormat(Qt::PlainText);
    m_cost = MakeEdit(QStringLiteral("costEdit"), this);
    m_rating = MakeEdit(QStringLiteral("ratingEdit"), this);
    m_ads = MakeEdit(QStringLiteral("adsEdit"), this);
    auto *ratingLabel = MakeLabel(KZarnData::RatingLabel() + QLatin1Char(':'), QStringLiteral("ratingLabel"), this);
    auto *adsLabel = MakeLabel(QStringLiteral("# of Ads:"), QStringLiteral("adsLabel"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Media:"), this), 0, 0);
    grid->addWidget(name, 0, 1);
    grid->addWidget(MakeLabel(QStringLiteral("Cost per Ad:"), QStringLiteral("costLabel"), this), 1, 0);
    grid->addWidget(m_cost, 1, 1);
    grid->addWidget(ratingLabel, 2, 0);
    grid->addWidget(m_rating, 2, 1);
    grid->addWidget(adsLabel, 3, 0);
    grid->addWidget(m_ads, 3, 1);
    grid->setColumnStretch(1, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CZarnDataDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CZarnDataDlg::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // Hidden edits are still filled below, and their texts still go to the check on OK.
    ratingLabel->setVisible(request.showRating);
    m_rating->setVisible(request.showRating);
    adsLabel->setVisible(request.showAds);
    m_ads->setVisible(request.showAds);
    const CZarnDataTexts texts = KZarnData::InitialTexts(request);
    m_cost->setText(texts.cost);
    m_rating->setText(texts.rating);
    m_ads->setText(texts.ads);
    // The cost edit starts focused with its text selected, so typing replaces the value.
    m_cost->setFocus();
    m_cost->selectAll();
}

CZarnDataDlg::~CZarnDataDlg() = default;

void CZarnDataDlg::accept()
{
    const QString refusal =
        KZarnData::Check(m_request, CZarnDataTexts{m_cost->text(), m_rating->text(), m_ads->text()}, m_values);
    // Returning without the base accept keeps the modal loop running, so the user can correct the
    // refused entry.
    if (!refusal.isEmpty()) {
        m_notifier->ShowMessage(refusal);
        return;
    }
    QDialog::accept();
}
