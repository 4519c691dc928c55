/*
 * Implements the chain of dialogs that picks a new respondent base. CBaseTypeDlg offers one button
 * per base kind, each shown only when the survey has items of that kind. A click runs
 * CRespondentBaseDlg on that kind's items, where the user selects bases, may apply NOT, and may
 * load or save named sets through CBaseSetFolder. When the chosen description is a combination,
 * CBaseCombineDlg asks for AND or OR, and cancelling it reopens the list. The accepted choice is
 * built into a CRespondentSet, which SelectRespondentBase copies to the caller with the
 * description.
 */
#include "selection/ui/RespondentBaseDlg.h"

#include "common/KelvoError.h"
#include "common/UserNotifier.h"
#include "common/ui/WindowHelpers.h"
#include "selection/ListItemPaint.h"
#include "selection/ui/ListItemPaintOption.h"
#include "selection/ui/QueryResultsDlg.h"
#include "selection/ui/SmallSelectionDialogs.h"
#include "survey/SurveyBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The test is "count < LowBaseCount", so a base of 24 gets the marker and a base of 25 does not.
constexpr int LowBaseCount = 25;
// The role in which each list item keeps its respondent count, beside the name in the display
// role.
constexpr int CountRole = Qt::UserRole + 1;

// Draws a base: its name, a square marker when it has fewer than 25 respondents, and its count.
class CBaseItemDelegate : public QStyledItemDelegate
{
public:
    // markerX is the dialog's prompt width and countX the width of the "Low Base" head, both taken
    // when the dialog is built; together they place the marker and the count columns under their
    // heads.
    CBaseItemDelegate(int markerX, int countX, QObject *parent)
        : QStyledItemDelegate(parent), m_markerX(markerX), m_countX(countX)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Colours and font come from ListItemPaintFor, so selected and unselected rows follow the
        // same look as the shared list painting.
        const CListItemPaint paint = ListItemPaintFor(option);
        const QRect box = option.rect;
        // save() and restore() keep the brush, pen and font changes from leaking into painting of
        // the other rows.
        painter->save();
        painter->fillRect(box, paint.backgroundBrush);
        painter->setFont(paint.font);
        painter->setPen(paint.textColor);
        // Plain text: an "&" in a name shows as itself.
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        // An item with no count stored reads 0 here, so it is drawn as a low base.
        const int count = index.data(CountRole).toInt();
        int x0 = box.left();
        if (count < LowBaseCount) {
            // The marker's area runs from markerX to the item's right edge; std::max keeps the
            // width at 0, not negative, when the item is narrower than markerX.
            const QRect area(m_markerX, box.top(), std::max(0, box.right() - m_markerX), box.height());
            painter->fillRect(MarkerSquare(QFontMetrics(paint.font), area), paint.textBrush);
            x0 = m_markerX;
        }
        // The count box always ends 10 pixels inside the item and only its left end moves. With
        // box 0..400, markerX 200 and countX 60: a low base gives x 260 and width 130, otherwise x
        // 60 and width 330. The right-aligned number lands in the same place either way.
        const QRect countBox(x0 + m_countX, box.top(), box.right() - 10 - (x0 + m_countX), box.height());
        painter->drawText(countBox, Qt::AlignRight | Qt::AlignVCenter, QString::number(count));
        painter->restore();
    }

private:
    int m_markerX, m_countX;
};

} // namespace

// The kind comes from the first item, or General when the list is empty. The mode, the set folder
// and the NOT caption all follow from that kind, so every item is treated as being of the first
// one's kind.
CRespondentBaseDlg::CRespondentBaseDlg(const CItemList &items, const QString &surveyFileTitle, QWidget *parent,
                                       IUserNotifier *notifier)
    : QDialog(parent)
    , m_items(items)
    , m_kind(items.GetCount() > 0 ? int(items.GetKind(0)) : KBaseKind::General)
    , m_mode(CRespondentBaseMode::ForKind(m_kind))
    , m_folder(surveyFileTitle, m_kind)
    , m_notifier(notifier ? notifier : &AppNotifier())
    , m_list(new QListWidget(this))
    , m_not(new QCheckBox(this))
    , m_sets(new QComboBox(this))
    , m_search(new QLineEdit(this))
    , m_prompt(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Respondent Bases"));
    m_search->setObjectName(QStringLiteral("searchEdit"));
    // "Low Base" and "Base" head the marker and count columns that CBaseItemDelegate draws; their
    // widths also feed the delegate's positions.
    auto *lowBase = new QLabel(QStringLiteral("Low Base"), this);
    auto *baseLabel = new QLabel(QStringLiteral("Base"), this);
    auto *searchButton = new QPushButton(QStringLiteral("Search"), this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_not);
    auto *heads = new QHBoxLayout;
    heads->addStretch();
    heads->addWidget(lowBase);
    heads->addWidget(baseLabel);
    // The heads end where the counts end: 10 pixels inside the list's items, which stop at
    // the frame and the scroll bar.
    heads->addSpacing(m_list->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list) + 10);
    layout->addLayout(heads);
    layout->addWidget(m_list);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search);
    searchRow->addWidget(searchButton);
    layout->addLayout(searchRow);
    layout->addWidget(m_sets);
    layout->addWidget(buttons);

    m_prompt->setText(m_mode->Prompt());
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list takes the plain, unselected font of the shared list painting, so the width measured
    // below matches what the delegate draws.
    m_list->setFont(CListItemPaint(palette(), false).font);
    m_list->setItemDelegate(new CBaseItemDelegate(m_prompt->sizeHint().width(), lowBase->sizeHint().width(), m_list));
    // Names are uppercased once here. m_names keeps them in row order, and search, set matching
    // and the saved sets all work against these uppercase forms.
    for (int i = 0; i < m_items.GetCount(); ++i) {
        const QString name = m_items.GetName(i).toUpper();
        m_names.append(name);
        auto *item = new QListWidgetItem(name, m_list);
        item->setData(CountRole, int(m_items.GetItemCount(i)));
    }
    // The list is as wide as its longest name and the count beside it, so that the counts
    // at the items' right edge never scroll out of sight.
    const QFontMetrics metrics(m_list->font());
    // The widest name sets the width, but never less than the prompt's width. Each name gets 8
    // pixels of margin.
    int widest = m_prompt->sizeHint().width();
    for (const QString &name : m_names)
        widest = std::max(widest, metrics.horizontalAdvance(name) + 8);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The minimum width adds up the name column, the "Low Base" head, room for a six-digit count,
    // the 10-pixel inset the delegate uses, both frame sides and the scroll bar. The horizontal
    // scroll bar is turned off, so this width is all the list has.
    m_list->setMinimumWidth(widest + lowBase->sizeHint().width() + metrics.horizontalAdvance(QStringLiteral("000000"))
                            + 10 + 2 * m_list->frameWidth()
                            + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list));
    m_not->setText(m_mode->NotCaption());
    // Row 0 of the set combo is only a prompt, and ChooseSet ignores index 0. If the folder cannot
    // list its sets, the error is shown and the combo keeps just the prompt.
    if (m_mode->UsesSets()) {
        m_sets->addItem(QStringLiteral("Click Here to Pick a Selection Set..."));
        m_sets->setCurrentIndex(0);
        try {
            m_sets->addItems(m_folder.SetNames());
        } catch (const CKelvoError &e) {
            m_notifier->ShowMessage(e.text());
        }
    } else {
        m_sets->hide();
    }

    // m_modified records selection changes made by the user; changes made while m_quietSelection
    // is set (loading a set, searching) do not count.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_quietSelection)
            m_modified = true;
    });
    connect(searchButton, &QPushButton::clicked, this, &CRespondentBaseDlg::Search);
    connect(m_sets, &QComboBox::activated, this, &CRespondentBaseDlg::ChooseSet);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRespondentBaseDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CRespondentBaseDlg::reject);
    // OpenTallForRows sizes the window for ListRows rows of the list.
    KWindow::OpenTallForRows(this, m_list, ListRows);
}

CRespondentBaseDlg::~CRespondentBaseDlg() = default;

QString CRespondentBaseDlg::GetSetPath(const QString &name) const
{
    return m_folder.SetPath(name);
}

void CRespondentBaseDlg::ChooseSet(int index)
{
    // The flag is cleared before the index check, so even re-picking the prompt entry marks the
    // selection as unchanged.
    m_modified = false;
    if (index <= 0)
        return;
    const QString name = m_sets->itemText(index);
    QStringList lines;
    try {
        // If the set cannot be read, the error is shown and the current selection and set name
        // stay as they were.
        lines = m_folder.ReadSet(name);
    } catch (const CKelvoError &e) {
        m_notifier->ShowMessage(e.text());
        return;
    }
    m_setName = name;
    int missing = 0;
    // MatchNames gives the rows whose names appear in the set's lines and counts in "missing" the
    // lines that matched no row.
    const QList<int> rows = CBaseSetFolder::MatchNames(lines, m_names, missing);
    // The set's selection is applied quietly, so a freshly loaded set is not "modified" and
    // GetResult can use its name as the caption.
    m_quietSelection = true;
    m_list->clearSelection();
    for (int row : rows)
        m_list->item(row)->setSelected(true);
    m_quietSelection = false;
    if (missing > 0)
        m_notifier->ShowMessage(CBaseSetFolder::NotAllSelectedText());
}

void CRespondentBaseDlg::Search()
{
    m_quietSelection = true;
    // Rows picked through the search are selected with the quiet flag set, so they do not mark the
    // selection as modified.
    FindMatchingItems(0, m_search, m_names, m_list, m_notifier);
    m_quietSelection = false;
}

// The names come back in row order and in the list's uppercase form, which is what a saved set
// holds.
QStringList CRespondentBaseDlg::SelectedNames() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            out.append(m_list->item(i)->text());
    return out;
}

void CRespondentBaseDlg::accept()
{
    // Codes and names are rebuilt on every OK press in row order, so a press that is refused below
    // still leaves them holding the current selection.
    m_chosenCodes.clear();
    m_chosenNames.clear();
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->isSelected()) {
            m_chosenCodes.append(m_items.GetCode(i));
            m_chosenNames.append(m_list->item(i)->text());
        }
    }
    const int count = int(m_chosenCodes.size());
    // With nothing selected the dialog stays open.
    if (count == 0) {
        m_notifier->ShowMessage(
            QStringLiteral("Please Select at Least 1 Item or Click 'Cancel' to Return to the Main Menu"));
        return;
    }
    QString message;
    // FilterNot decides the NOT flag actually used from the checkbox and the count; its message is
    // only shown and does not stop the dialog.
    m_notResult = m_mode->FilterNot(m_not->isChecked(), count, message);
    if (!message.isEmpty())
        m_notifier->ShowMessage(message);
    const QString tooMany = m_mode->TooManyItems(count);
    // A non-empty text from TooManyItems refuses the OK, and the dialog stays open.
    if (!tooMany.isEmpty()) {
        m_notifier->ShowMessage(tooMany);
        return;
    }
    // Saving is offered only after a user change since opening or since the last set was loaded or
    // saved, and only when the mode's OfferSave agrees.
    if (m_modified && m_mode->OfferSave(*m_notifier))
        AskSaveSet();
    QDialog::accept();
}

void CRespondentBaseDlg::AskSaveSet()
{
    // The loop asks for a name until a save succeeds or the user cancels. A failed write shows its
    // reason and asks again, starting from the same set name.
    for (;;) {
        const std::optional<QString> name = AskSetName(m_setName);
        if (!name) {
            // Cancelling forgets the set name and the modified state, so the description gets no
            // set caption.
            m_setName.clear();
            m_modified = false;
            return;
        }
        const KSave::EResult result = m_folder.WriteSet(*name, SelectedNames());
        if (result == KSave::EResult::Saved) {
            m_modified = false;
            // The stored name is uppercased, and with m_modified false it becomes the
            // description's caption.
            m_setName = name->toUpper();
            return;
        }
        m_notifier->ShowMessage(KSave::FailureText(result, m_folder.SetPath(*name), CBaseSetFolder::SaveFailedText()));
    }
}

// The name dialog starts with "current" filled in.
std::optional<QString> CRespondentBaseDlg::AskSetName(const QString &current)
{
    CSetNameDlg dlg(current, this, m_notifier);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.GetName();
}

void CRespondentBaseDlg::GetResult(BaseChoice &choice, CBaseLabelDisplay &description) const
{
    // andFlag is always false here; CBaseTypeDlg sets it after asking CBaseCombineDlg.
    choice.kind = m_kind;
    choice.codes = m_chosenCodes;
    choice.names = m_chosenNames;
    choice.notFlag = m_notResult;
    choice.andFlag = false;
    description.SetNames(m_chosenNames);
    description.SetKind(m_kind);
    description.SetNot(m_notResult);
    // The caption is the set name only while the selection is still exactly what was loaded or
    // saved; any later user change drops it.
    description.SetCustomCaption(m_modified ? QString() : m_setName);
}

// The AND and OR buttons record their choice and accept. Cancel, or closing the dialog any other
// way, leaves m_choice as Cancelled.
CBaseCombineDlg::CBaseCombineDlg(QWidget *parent)
    : QDialog(parent)
    , m_and(new QPushButton(this))
    , m_or(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Please Choose Your Base Combination Type"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_and, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("AND = Respondents must satisfy ALL bases selected to be included"),
                                 this),
                      0, 1);
    layout->addWidget(m_or, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("OR = Respondents can satisfy ANY base selected to be included"),
                                 this),
                      1, 1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    layout->addWidget(cancel, 2, 0);
    connect(m_and, &QPushButton::clicked, this, [this] {
        m_choice = And;
        accept();
    });
    connect(m_or, &QPushButton::clicked, this, [this] {
        m_choice = Or;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_choice = Cancelled;
        reject();
    });
}

void CBaseCombineDlg::SetLines(const QString &first, const QString &second)
{
    // Each button shows three lines, for example "A", "*AND*", "B" for first "A" and second "B".
    m_and->setText(QStringLiteral("%1\n%2\n%3").arg(first, QStringLiteral("*AND*"), second));
    m_or->setText(QStringLiteral("%1\n%2\n%3").arg(first, QStringLiteral("*OR*"), second));
}

namespace {
// Button order: general, zip, city, area.
constexpr int Kinds[4] = {KBaseKind::General, KBaseKind::Zip, KBaseKind::City, KBaseKind::Area};
// A kind not in Kinds maps to slot 0, the general list.
int SlotOf(int kind)
{
    for (int i = 0; i < 4; ++i)
        if (Kinds[i] == kind)
            return i;
    return 0;
}
} // namespace

// Each kind's items are read once from the survey. With no survey every list stays empty and, by
// the visibility rule below, every kind button is hidden.
CBaseTypeDlg::CBaseTypeDlg(const CSurveyBase *survey, bool zipAllowed, QWidget *parent, IUserNotifier *notifier)
    : CToolTipDialog(parent)
    , m_survey(survey)
    , m_notifier(notifier ? notifier : &AppNotifier())
{
    setWindowTitle(QStringLiteral("Select Base Type"));
    const char *texts[4] = {"&General", "&Zipcode", "&City", "&Geographical Area"};
    const char *names[4] = {"general", "zip", "city", "area"};
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QPushButton(QString::fromLatin1(texts[i]), this);
        m_buttons[i]->setObjectName(QString::fromLatin1(names[i]));
        if (m_survey)
            m_survey->ItemsOfKind(Kinds[i], m_lists[i]);
        const int kind = Kinds[i];
        // kind is captured by value, so each button runs RunBaseDialog with its own kind.
        connect(m_buttons[i], &QPushButton::clicked, this, [this, kind] { RunBaseDialog(kind); });
    }
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &CBaseTypeDlg::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select a New Base for Your Reports"), this));
    auto *regular = new QGroupBox(QStringLiteral("Regular Bases"), this);
    auto *regularLayout = new QVBoxLayout(regular);
    regularLayout->addWidget(m_buttons[0]);
    auto *special = new QGroupBox(QStringLiteral("Special Bases"), this);
    auto *specialLayout = new QVBoxLayout(special);
    for (int i = 1; i < 4; ++i)
        specialLayout->addWidget(m_buttons[i]);
    layout->addWidget(regular);
    layout->addWidget(special);
    layout->addWidget(cancel);

    const QString title = m_survey ? m_survey->FileTitle() : QString();
    for (int i = 0; i < 4; ++i) {
        // A kind's button shows only when the survey has items of that kind. The zip button is
        // also hidden when the survey's file title ends with an underscore or when zip bases are
        // not allowed.
        bool shown = m_lists[i].GetCount() > 0;
        if (Kinds[i] == KBaseKind::Zip && (EndsWithUnderscore(title) || !zipAllowed))
            shown = false;
        m_buttons[i]->setVisible(shown);
    }
}

QPushButton *CBaseTypeDlg::Button(int kind) const
{
    // Button(kind) and RunBaseDialog both go through SlotOf, so an unknown kind means the general
    // button and list.
    return m_buttons[SlotOf(kind)];
}

void CBaseTypeDlg::AddToolTips()
{
    AddToolTip(m_buttons[0], QStringLiteral("General respondent base selections"));
    AddToolTip(m_buttons[1], QStringLiteral("Respondents living in particular zipcodes"));
    AddToolTip(m_buttons[2], QStringLiteral("Respondents living in particular cities"));
    AddToolTip(m_buttons[3], QStringLiteral("Respondents living in particular counties"));
}

void CBaseTypeDlg::RunBaseDialog(int kind)
{
    // Each loop round opens a new list dialog, so after a cancelled AND/OR question the user
    // starts again from a fresh list.
    const CItemList &items = m_lists[SlotOf(kind)];
    for (;;) {
        std::optional<ListResult> result = RunListDialog(items);
        if (!result) {
            // Cancelling the list closes the whole base-type dialog as well.
            reject();
            return;
        }
        // AND is reset before IsCombination is checked, so a choice that needs no question keeps
        // AND off.
        result->description.SetAnd(false);
        if (result->description.IsCombination()) {
            const int answer = AskCombination(result->choice.names);
            // Cancelling the AND/OR question goes back to the list dialog rather than closing.
            if (answer == CBaseCombineDlg::Cancelled)
                continue;
            result->description.SetAnd(answer == CBaseCombineDlg::And);
            result->choice.andFlag = answer == CBaseCombineDlg::And;
        }
        // Without a survey no set is built, and m_result stays as constructed.
        if (m_survey)
            BuildRespondentBase(*m_survey, result->choice, m_result);
        // The dialog accepts only after the result and description are stored, so TakeResult after
        // an accepted exec sees them.
        m_description.Copy(result->description);
        accept();
        return;
    }
}

std::optional<CBaseTypeDlg::ListResult> CBaseTypeDlg::RunListDialog(const CItemList &items)
{
    CRespondentBaseDlg dlg(items, m_survey ? m_survey->FileTitle() : QString(), this, m_notifier);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    ListResult result;
    dlg.GetResult(result.choice, result.description);
    return result;
}

int CBaseTypeDlg::AskCombination(const QStringList &names)
{
    CBaseCombineDlg dlg(this);
    // Only the first two names appear on the buttons; value() gives empty strings when fewer names
    // were chosen.
    dlg.SetLines(names.value(0), names.value(1));
    if (dlg.exec() != QDialog::Accepted)
        return CBaseCombineDlg::Cancelled;
    return dlg.GetChoice();
}

void CBaseTypeDlg::TakeResult(CRespondentSet &set, CBaseLabelDisplay &description) const
{
    set.Copy(m_result);
    description.Copy(m_description);
}

// The caller's set and description change only when the dialog is accepted; on cancel the function
// returns false and leaves them alone.
bool SelectRespondentBase(const CSurveyBase *survey, CRespondentSet &set, CBaseLabelDisplay &description,
                          bool zipAllowed, QWidget *parent)
{
    CBaseTypeDlg dlg(survey, zipAllowed, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.TakeResult(set, description);
    return true;
}
