/*
 * Builds the mix-in options window around a CThirdPartyMixinOptions object that does the actual
 * work. Both constructors pass the folder and file title to Build, which supplies a notifier when
 * none was given, creates the options object, lays out the list and four buttons, and wires them.
 * OnInitDialog asks the options object to list the data sets, under a wait cursor, and fills the
 * list from its labels. If nothing is listed, the dialog ends rejected. Each command passes the
 * selected rows, or nothing, to the options object and closes the dialog only when it reports
 * success.
 */
#include "survey/ui/MixinOptionsDlg.h"

#include "common/KelvoError.h"
#include "common/ui/QtUserNotifier.h"
#include "survey/SurveyBase.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
// Auto-default is off, so a focused command button does not take over Enter; only Exit is made the
// default below.
QPushButton *CommandButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumHeight(48);
    return button;
}
} // namespace

CMixinOptionsDlg::CMixinOptionsDlg(const CSurveyBase &survey, QWidget *parent, IUserNotifier *notifier)
    : CToolTipDialog(parent), m_notifier(notifier)
{
    Build(survey.Folder(), survey.FileTitle());
}

CMixinOptionsDlg::CMixinOptionsDlg(const QString &folder, const QString &fileTitle, QWidget *parent,
                                   IUserNotifier *notifier)
    : CToolTipDialog(parent), m_notifier(notifier)
{
    Build(folder, fileTitle);
}

CMixinOptionsDlg::~CMixinOptionsDlg() = default;

void CMixinOptionsDlg::Build(const QString &folder, const QString &fileTitle)
{
    // The own notifier is kept in m_ownNotifier for the dialog's lifetime. It must exist before
    // m_options is made, because the options object receives a reference to it.
    if (!m_notifier) {
        m_ownNotifier = std::make_unique<CQtUserNotifier>(this);
        m_notifier = m_ownNotifier.get();
    }
    m_options = std::make_unique<CThirdPartyMixinOptions>(folder, fileTitle, *m_notifier);

    setObjectName(QStringLiteral("mixinOptionsDialog"));
    setWindowTitle(QStringLiteral("Third Party Mix-in Options"));
    auto *heading = new QLabel(QStringLiteral("Available Third Party Data for this Market"), this);
    heading->setTextFormat(Qt::PlainText);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("dataSetList"));
    // Extended selection lets the user pick several sets for averaging. Sorting stays off so row
    // numbers keep the order of Labels(), which SelectedNames maps back by row.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSortingEnabled(false);
    auto *latest = CommandButton(QStringLiteral("Set Default to Latest Available"), QStringLiteral("setLatest"), this);
    auto *selected = CommandButton(QStringLiteral("Set Default to Selected"), QStringLiteral("setSelected"), this);
    auto *average = CommandButton(QStringLiteral("Create Average from Selected"), QStringLiteral("createAverage"), this);
    auto *exit = CommandButton(QStringLiteral("E&xit"), QStringLiteral("exit"), this);
    exit->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 4);
    layout->addWidget(m_list, 1, 0, 1, 4);
    layout->addWidget(latest, 2, 0);
    layout->addWidget(selected, 2, 1);
    layout->addWidget(average, 2, 2);
    layout->addWidget(exit, 2, 3);
    resize(640, 360);

    connect(latest, &QPushButton::clicked, this, &CMixinOptionsDlg::OnSetDefaultLatest);
    connect(selected, &QPushButton::clicked, this, &CMixinOptionsDlg::OnSetDefaultSelected);
    connect(average, &QPushButton::clicked, this, &CMixinOptionsDlg::OnCreateAverage);
    connect(exit, &QPushButton::clicked, this, &CMixinOptionsDlg::accept);
}

bool CMixinOptionsDlg::OnInitDialog()
{
    CToolTipDialog::OnInitDialog();
    bool listed = false;
    // The cursor is restored on both the normal and the exception path. A CKelvoError's own text
    // is preferred over what() for the message.
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        listed = m_options->ListDataSets();
        QApplication::restoreOverrideCursor();
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        const auto *kelvo = dynamic_cast<const CKelvoError *>(&e);
        m_notifier->ShowMessage(kelvo ? kelvo->text() : QString::fromLocal8Bit(e.what()));
    }
    // A failed or empty listing ends the dialog as rejected before it is shown, and reports false
    // to the caller.
    if (!listed) {
        EndDuringInit(QDialog::Rejected);
        return false;
    }
    m_list->clear();
    m_list->addItems(m_options->Labels());
    return true;
}

void CMixinOptionsDlg::GetSelectedNames(QStringList &out) const
{
    // Rows are scanned from the top, so the row list, and with it the names, come out in display
    // order.
    QList<int> rows;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            rows.append(row);
    }
    out = m_options->SelectedNames(rows);
}

void CMixinOptionsDlg::SetDefault(const QString &name)
{
    // The dialog stays open on failure, so the user can try another choice.
    if (m_options->SetDefault(name))
        accept();
}

void CMixinOptionsDlg::OnSetDefaultLatest()
{
    if (m_options->SetDefaultLatest())
        accept();
}

void CMixinOptionsDlg::OnSetDefaultSelected()
{
    QStringList names;
    GetSelectedNames(names);
    if (m_options->SetDefaultSelected(names))
        accept();
}

void CMixinOptionsDlg::OnCreateAverage()
{
    QStringList names;
    GetSelectedNames(names);
    if (m_options->CreateAverage(names))
        accept();
}
