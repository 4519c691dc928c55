/*
 * Five small modal dialogs for naming, filtering, managing and ordering selections, plus a helper
 * that runs the first-medium dialog. Each dialog that checks input overrides accept: it validates
 * the widgets' text, and on failure shows a message and stays open; on success it stores the
 * result and closes. Messages go to the notifier passed in when one is given, otherwise to a
 * notifier the dialog makes for itself. Callers run exec and then read the stored result through
 * the getters declared with each class.
 */
#include "selection/ui/SmallSelectionDialogs.h"

#include "common/KelvoError.h"
#include "common/ui/QtUserNotifier.h"
#include "selection/MediaOrder.h"
#include "selection/SelectionChoice.h"
#include "selection/SelectionSetKinds.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Turning autoDefault off keeps a focused button from taking over Enter, so Enter in a line edit
// goes only to the button marked default, which runs accept.
QPushButton *MakeButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// ---- CSetNameDlg -----------------------------------------------------------------------------

CSetNameDlg::CSetNameDlg(const QString &initialName, QWidget *parent, IUserNotifier *notifier)
    : QDialog(parent), m_notifier(notifier), m_ownNotifier(new CQtUserNotifier(this))
{
    setWindowTitle(tr("Remember Set As..."));
    m_edit = new QLineEdit(initialName, this);
    m_edit->setObjectName("nameEdit");
    // The suggested name starts fully selected, so typing replaces it and Enter keeps it.
    m_edit->selectAll();
    QPushButton *ok = MakeButton(tr("OK"), "okButton", this);
    ok->setDefault(true);
    QPushButton *cancel = MakeButton(tr("Cancel"), "cancelButton", this);
    connect(ok, &QPushButton::clicked, this, &CSetNameDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSetNameDlg::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    resize(300, 80);
}

CSetNameDlg::~CSetNameDlg()
{
    delete m_ownNotifier;
}

// CheckSetName returns an empty string for an acceptable name; any other text is the reason to
// show, and m_name is then left as it was.
void CSetNameDlg::accept()
{
    const QString name = m_edit->text();
    const QString message = KSelection::CheckSetName(name);
    if (!message.isEmpty()) {
        (m_notifier ? *m_notifier : *m_ownNotifier).ShowMessage(message);
        return;
    }
    m_name = name;
    QDialog::accept();
}

// Clearing here makes GetName empty after Cancel or Escape, which callers can take as no name
// chosen.
void CSetNameDlg::reject()
{
    m_name.clear();
    QDialog::reject();
}

// ---- CLowBaseDlg -----------------------------------------------------------------------------

CLowBaseDlg::CLowBaseDlg(int threshold, QWidget *parent, IUserNotifier *notifier)
    : QDialog(parent), m_threshold(threshold), m_notifier(notifier), m_ownNotifier(new CQtUserNotifier(this))
{
    setWindowTitle(tr("Filter on Low Respondent Base"));
    auto *label = new QLabel(tr("Do not show items with a respondent base below:"), this);
    m_edit = new QLineEdit(QString::number(threshold), this);
    m_edit->setObjectName("thresholdEdit");
    // The validator admits only digits and empty text, so a minus sign never reaches
    // ParseThreshold; empty text is left for accept to refuse or accept.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_edit));
    QPushButton *ok = MakeButton(tr("OK"), "okButton", this);
    ok->setDefault(true);
    QPushButton *ignore = MakeButton(tr("Ignore Respondent Base"), "ignoreButton", this);
    QPushButton *cancel = MakeButton(tr("Cancel"), "cancelButton", this);
    connect(ok, &QPushButton::clicked, this, &CLowBaseDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CLowBaseDlg::reject);
    // Ignore writes 0 into the box and goes through the same accept, so a threshold of 0 is
    // validated and stored like a typed one.
    connect(ignore, &QPushButton::clicked, this, [this] {
        m_edit->setText(QStringLiteral("0"));
        accept();
    });
    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(m_edit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(ignore);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

CLowBaseDlg::~CLowBaseDlg()
{
    delete m_ownNotifier;
}

// A refused entry keeps the dialog open, and m_threshold keeps the constructor's value; the same
// holds after Cancel, since reject isn't overridden.
void CLowBaseDlg::accept()
{
    int value = 0;
    if (!KSelection::ParseThreshold(m_edit->text(), value)) {
        (m_notifier ? *m_notifier : *m_ownNotifier)
            .ShowMessage(tr("Please enter an integer between 0 and 1000000."));
        return;
    }
    m_threshold = value;
    QDialog::accept();
}

// ---- CSelectionManagerDlg --------------------------------------------------------------------

CSelectionManagerDlg::CSelectionManagerDlg(CSelectionSetKinds &kinds, QWidget *parent, IUserNotifier *notifier)
    : QDialog(parent), m_kinds(kinds), m_notifier(notifier), m_ownNotifier(new CQtUserNotifier(this))
{
    setWindowTitle(tr("Selection Manager"));
    m_kindList = new QListWidget(this);
    m_kindList->setObjectName("kindList");
    // Only one kind at a time is shown, while ExtendedSelection on the set list lets several sets
    // be deleted in one go.
    m_kindList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_setList = new QListWidget(this);
    m_setList->setObjectName("setList");
    m_setList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPushButton *remove = MakeButton(tr("&Delete Selected Items"), "deleteButton", this);
    QPushButton *close = MakeButton(tr("Close"), "closeButton", this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &CSelectionManagerDlg::accept);
    connect(remove, &QPushButton::clicked, this, &CSelectionManagerDlg::OnDelete);
    // Picking a kind refills the set list; the kinds added below start with none selected, so the
    // set list stays empty until the user picks one.
    connect(m_kindList, &QListWidget::itemSelectionChanged, this, &CSelectionManagerDlg::OnKindChanged);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Selection Types"), this), 0, 0);
    grid->addWidget(new QLabel(tr("Selections"), this), 0, 1);
    grid->addWidget(m_kindList, 1, 0);
    grid->addWidget(m_setList, 1, 1);
    grid->addWidget(remove, 2, 1);
    grid->addWidget(close, 3, 0, 1, 2, Qt::AlignHCenter);
    grid->setColumnStretch(1, 3);

    QStringList names;
    m_kinds.GetKinds(names);
    m_kindList->addItems(names);
    resize(530, 300);
}

CSelectionManagerDlg::~CSelectionManagerDlg()
{
    delete m_ownNotifier;
}

// With nothing selected m_kind becomes empty, and RefreshSetList then asks m_kinds for the sets of
// that empty kind.
void CSelectionManagerDlg::OnKindChanged()
{
    const QList<QListWidgetItem *> items = m_kindList->selectedItems();
    m_kind = items.isEmpty() ? QString() : items.first()->text();
    RefreshSetList();
}

// The list is rebuilt from m_kinds rather than edited, so it always shows what m_kinds holds and
// any selection in it is dropped.
void CSelectionManagerDlg::RefreshSetList()
{
    m_setList->clear();
    QStringList names;
    m_kinds.GetSetNames(m_kind, names);
    m_setList->addItems(names);
}

// Selected names are gathered in list order; with none selected the method returns before asking
// for confirmation.
void CSelectionManagerDlg::OnDelete()
{
    QStringList names;
    for (int i = 0; i < m_setList->count(); ++i) {
        if (m_setList->item(i)->isSelected())
            names.append(m_setList->item(i)->text());
    }
    if (names.isEmpty())
        return;
    IUserNotifier &notifier = m_notifier ? *m_notifier : *m_ownNotifier;
    if (!notifier.AskYesNo(tr("Are you sure you want to delete these item(s)?")))
        return;
    try {
        // DeleteSets returns the names it could not find; the others are taken to be deleted, and
        // those missing are listed one per line.
        const QStringList missing = m_kinds.DeleteSets(m_kind, names);
        if (!missing.isEmpty())
            notifier.ShowMessage(tr("These selections could not be found, so they were not deleted:\n") +
                                 missing.join(u'\n'));
    } catch (const std::exception &error) {
        notifier.ShowMessage(QString::fromStdString(error.what()));
    }
    // The refresh runs after a partial deletion or an exception too, so the list matches m_kinds
    // whatever happened.
    RefreshSetList();
}

// ---- CMediaOrderDlg --------------------------------------------------------------------------

void CReorderEdit::mousePressEvent(QMouseEvent *event)
{
    // Only a left click empties the box, before the base handler places the cursor; other buttons
    // leave the number in place.
    if (event->button() == Qt::LeftButton)
        clear();
    QLineEdit::mousePressEvent(event);
}

// All MaxRows rows are built here and hidden or shown later by SetMediaNames, so the layout never
// changes after construction.
CMediaOrderDlg::CMediaOrderDlg(QWidget *parent, IUserNotifier *notifier)
    : QDialog(parent), m_notifier(notifier), m_ownNotifier(new CQtUserNotifier(this))
{
    setWindowTitle(tr("Order Primaries"));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Order"), this), 0, 0);
    m_itemsHeading = new QLabel(tr("Media"), this);
    m_itemsHeading->setObjectName(QStringLiteral("itemsHeading"));
    grid->addWidget(m_itemsHeading, 0, 1);
    grid->addWidget(new QLabel(tr("Reorder"), this), 0, 2);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The separator takes grid row 1, so item row r goes into grid row r + 1.
    grid->addWidget(line, 1, 0, 1, 3);
    for (int row = 1; row <= CMediaOrder::MaxRows; ++row) {
        auto *number = new QLabel(QString::number(row), this);
        number->setObjectName(QStringLiteral("numberLabel%1").arg(row));
        auto *name = new QLabel(this);
        name->setObjectName(QStringLiteral("nameLabel%1").arg(row));
        // Plain text keeps a name that looks like markup from being rendered as rich text.
        name->setTextFormat(Qt::PlainText);
        auto *edit = new CReorderEdit(this);
        edit->setObjectName(QStringLiteral("orderEdit%1").arg(row));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(40);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
        grid->addWidget(number, row + 1, 0);
        grid->addWidget(name, row + 1, 1);
        grid->addWidget(edit, row + 1, 2);
        m_numbers.append(number);
        m_names.append(name);
        m_edits.append(edit);
    }
    grid->setColumnStretch(1, 1);
    QPushButton *ok = MakeButton(tr("OK"), "okButton", this);
    ok->setDefault(true);
    QPushButton *original = MakeButton(tr("Use Original Order"), "originalButton", this);
    connect(ok, &QPushButton::clicked, this, &CMediaOrderDlg::accept);
    // "Use Original Order" ends the dialog with Rejected, as Escape does; only the flag tells them
    // apart, and m_order is not touched.
    connect(original, &QPushButton::clicked, this, [this] {
        m_originalChosen = true;
        reject();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(original);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // The buttons stand apart from the last row, however many rows are shown.
    layout->addSpacing(fontMetrics().height());
    // When the dialog is taller than its rows, the stretch pushes the buttons to the bottom.
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(540, 300);
}

CMediaOrderDlg::~CMediaOrderDlg()
{
    delete m_ownNotifier;
}

void CMediaOrderDlg::SetItemsAreTargets(bool targets)
{
    m_itemsHeading->setText(targets ? tr("Targets") : tr("Media"));
}

// Each shown box is pre-filled with its own row number, so OK without edits gives the original
// order; for three names, rows 1 to 3 hold 1, 2, 3 and every later row is hidden and blanked.
// m_mediaNames keeps every name, even those beyond MaxRows.
void CMediaOrderDlg::SetMediaNames(const QStringList &names)
{
    m_mediaNames = names;
    for (int i = 0; i < CMediaOrder::MaxRows; ++i) {
        const bool shown = i < names.size();
        m_numbers[i]->setVisible(shown);
        m_names[i]->setVisible(shown);
        m_edits[i]->setVisible(shown);
        m_names[i]->setText(shown ? names.at(i) : QString());
        m_edits[i]->setText(shown ? QString::number(i + 1) : QString());
    }
}

// Only the shown rows are read, at most MaxRows, but Validate is given the full count of names;
// with more names than MaxRows it is told about the names that have no box. A message keeps the
// dialog open with m_order unchanged.
void CMediaOrderDlg::accept()
{
    QList<uint> numbers;
    const int rows = int(qMin(m_mediaNames.size(), qsizetype(CMediaOrder::MaxRows)));
    for (int i = 0; i < rows; ++i)
        numbers.append(CMediaOrder::ReadNumber(m_edits[i]->text()));
    QList<uint> order;
    const QString message = CMediaOrder::Validate(numbers, int(m_mediaNames.size()), order);
    if (!message.isEmpty()) {
        (m_notifier ? *m_notifier : *m_ownNotifier).ShowMessage(message);
        return;
    }
    m_order = order;
    QDialog::accept();
}

// ---- First media -----------------------------------------------------------------------------

CFirstMediaDlg::CFirstMediaDlg(const QString &first, const QString &second, bool targets, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Click On the Item That Should be Displayed First"));
    // The flag only changes the group's title; both cases record the choice the same way.
    auto *group = new QGroupBox(targets ? tr("Select the Target that Should Show Up First")
                                        : tr("Select the Media that Should Show Up First"),
                                this);
    group->setObjectName(QStringLiteral("firstItemGroup"));
    auto *one = MakeButton(first, "firstButton", group);
    auto *two = MakeButton(second, "secondButton", group);
    auto *inner = new QVBoxLayout(group);
    inner->addWidget(one);
    inner->addWidget(two);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // Each button records which name was clicked before accept; closing with Escape leaves
    // m_secondChosen false.
    connect(one, &QPushButton::clicked, this, [this] {
        m_secondChosen = false;
        accept();
    });
    connect(two, &QPushButton::clicked, this, [this] {
        m_secondChosen = true;
        accept();
    });
    resize(460, 130);
}

// The exec result is ignored, so Escape counts as choosing the first name. Clicking the second
// gives firstPosition 1 and secondPosition 0; otherwise they are 0 and 1. The dialog always uses
// the media title, never the targets one.
void ChooseFirstMedia(const QString &first, const QString &second, int &firstPosition, int &secondPosition,
                      QWidget *parent)
{
    CFirstMediaDlg dialog(first, second, false, parent);
    dialog.exec();
    const bool secondChosen = dialog.WasSecondChosen();
    firstPosition = secondChosen ? 1 : 0;
    secondPosition = secondChosen ? 0 : 1;
}
