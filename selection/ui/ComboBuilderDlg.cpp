/*
 * Two dialogs for building combos, which are named groups of media. CComboNameDlg asks for a name
 * and keeps asking, with a message, until the name passes CheckName. CComboBuilderDlg shows the
 * survey's basic media beside the combos held in a CComboStore, and a third list shows the members
 * of the selected combo. Selected media become a combo once it is named. The combo list's names
 * are then handed to the store and saved, after each new combo and again on OK. Deletes and the
 * member view find a combo by its list row, which is also its store position.
 */
#include "selection/ui/ComboBuilderDlg.h"

#include "common/UserNotifier.h"
#include "common/ui/WindowHelpers.h"
#include "selection/SelectionChoice.h"
#include "selection/ui/ComboListFill.h"
#include "selection/ui/QueryResultsDlg.h"
#include "survey/SurveyBase.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFont BoldListFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

} // namespace

CComboNameDlg::CComboNameDlg(QWidget *parent, IUserNotifier *notifier)
    : QDialog(parent)
    , m_edit(new QLineEdit(this))
    , m_notifier(notifier ? notifier : &AppNotifier())
{
    setWindowTitle(QStringLiteral("Name Combo"));
    m_edit->setObjectName(QStringLiteral("name"));
    // Typing stops at the longest name a combo may have.
    m_edit->setMaxLength(MaxNameLength);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CComboNameDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CComboNameDlg::reject);
    auto *prompt = new QLabel(QStringLiteral("Type a name for this combo (at most %1 characters):").arg(MaxNameLength),
                              this);
    prompt->setObjectName(QStringLiteral("prompt"));
    prompt->setBuddy(m_edit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    m_edit->setFocus();
}

QString CComboNameDlg::CheckName(const QString &typed, QString &name)
{
    // Trimming comes before the empty check, so a name of blanks counts as no name; for example "
    // ab " becomes "AB".
    name = typed.trimmed();
    if (name.isEmpty())
        return QStringLiteral("You MUST Type in a Combo Name");
    name = name.toUpper();
    // The length is checked after trimming. For example, 22 characters with one blank at each end
    // give 20 and pass.
    if (name.size() > MaxNameLength)
        return QStringLiteral("Combos Must be <= %1 Characters Long").arg(MaxNameLength);
    return QString();
}

void CComboNameDlg::accept()
{
    QString name;
    const QString problem = CheckName(m_edit->text(), name);
    // A refused name leaves the dialog open with the typed text, so the user can correct it.
    if (!problem.isEmpty()) {
        m_notifier->ShowMessage(problem);
        return;
    }
    m_name = name;
    QDialog::accept();
}

CComboBuilderDlg::CComboBuilderDlg(const CSurveyBase *survey, QWidget *parent, IUserNotifier *notifier)
    : QDialog(parent)
    , m_survey(survey)
    , m_notifier(notifier ? notifier : &AppNotifier())
    , m_store(m_notifier)
    , m_mediaList(new QListWidget(this))
    , m_comboList(new QListWidget(this))
    , m_memberList(new QListWidget(this))
    , m_search(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Combo Builder"));
    // Without a survey, the media list stays empty.
    if (m_survey)
        KSelection::CollectBasicMedia(*m_survey, m_media);

    m_mediaList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_comboList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_memberList->setSelectionMode(QAbstractItemView::NoSelection);

    auto *searchButton = new QPushButton(QStringLiteral("&Search"), this);
    auto *make = new QPushButton(QStringLiteral("Turn the Selections Above Into a Combo and Name It"), this);
    auto *del = new QPushButton(QStringLiteral("&Delete"), this);
    auto *delAll = new QPushButton(QStringLiteral("Delete &All"), this);
    auto *importButton = new QPushButton(QStringLiteral("&Import"), this);
    auto *exportButton = new QPushButton(QStringLiteral("&Export"), this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *mediaBox = new QGroupBox(QStringLiteral("Media"), this);
    auto *mediaLayout = new QVBoxLayout(mediaBox);
    mediaLayout->addWidget(m_mediaList);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search);
    searchRow->addWidget(searchButton);
    mediaLayout->addLayout(searchRow);
    mediaLayout->addWidget(make);

    auto *comboBox = new QGroupBox(QStringLiteral("Combos"), this);
    auto *comboLayout = new QVBoxLayout(comboBox);
    comboLayout->addWidget(m_comboList);
    auto *deleteRow = new QHBoxLayout;
    deleteRow->addWidget(del);
    deleteRow->addWidget(delAll);
    comboLayout->addLayout(deleteRow);

    auto *memberBox = new QGroupBox(QStringLiteral("Media In Combo"), this);
    auto *memberLayout = new QVBoxLayout(memberBox);
    memberLayout->addWidget(m_memberList);

    auto *lists = new QHBoxLayout;
    lists->addWidget(mediaBox);
    lists->addWidget(comboBox);
    lists->addWidget(memberBox);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(importButton);
    bottom->addWidget(exportButton);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(bottom);

    connect(searchButton, &QPushButton::clicked, this, &CComboBuilderDlg::Search);
    connect(make, &QPushButton::clicked, this, &CComboBuilderDlg::MakeCombo);
    connect(del, &QPushButton::clicked, this, &CComboBuilderDlg::DeleteCombo);
    connect(delAll, &QPushButton::clicked, this, &CComboBuilderDlg::DeleteAll);
    connect(importButton, &QPushButton::clicked, this, &CComboBuilderDlg::ImportCombos);
    connect(exportButton, &QPushButton::clicked, this, &CComboBuilderDlg::ExportCombos);
    connect(buttons, &QDialogButtonBox::accepted, this, &CComboBuilderDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CComboBuilderDlg::reject);
    // The member view follows the combo list's selection and looks up each combo by its row, so
    // rows and store positions must stay in step.
    connect(m_comboList, &QListWidget::itemSelectionChanged, this,
            [this] { ShowMembers(m_store, m_comboList, m_memberList); });

    Init();
    KWindow::OpenTallForRows(this, m_mediaList, ListRows);
}

void CComboBuilderDlg::Init()
{
    const QFont bold = BoldListFont();
    m_comboList->setFont(bold);
    m_memberList->setFont(bold);
    m_mediaList->setFont(bold);
    m_mediaList->clear();
    for (int i = 0; i < m_media.GetCount(); ++i)
        m_mediaList->addItem(m_media.GetName(i));
    // The store is read from the survey each time, and ImportCombos relies on this to show the
    // combos it wrote.
    m_store.LoadForSurvey(m_survey);
    LoadComboSelection(m_comboList, m_store, -2);
}

QString CComboBuilderDlg::GroupsPath() const
{
    return CComboStore::GroupsFilePath(m_survey ? m_survey->FileTitle() : QString());
}

void CComboBuilderDlg::ClearMembers()
{
    m_memberList->clear();
}

void CComboBuilderDlg::SaveCombos()
{
    // The names are read from the list rows in order and given to the store before it saves.
    QStringList names;
    for (int i = 0; i < m_comboList->count(); ++i)
        names.append(m_comboList->item(i)->text());
    m_store.SetNames(names);
    m_store.Save(m_survey);
}

bool CComboBuilderDlg::IsMediaName(const QString &name) const
{
    for (int i = 0; i < m_mediaList->count(); ++i)
        if (m_mediaList->item(i)->text() == name)
            return true;
    return false;
}

bool CComboBuilderDlg::IsComboName(const QString &name) const
{
    for (int i = 0; i < m_comboList->count(); ++i)
        if (m_comboList->item(i)->text() == name)
            return true;
    return false;
}

bool CComboBuilderDlg::AddComboName(const QString &name)
{
    // A name is free only if no media and no combo has exactly that text. The match is
    // case-sensitive, but names from CComboNameDlg are already upper-cased.
    if (!IsNameFree(name)) {
        m_notifier->ShowMessage(QStringLiteral("This name is already in use, please select another one"));
        return false;
    }
    m_comboList->addItem(name);
    return true;
}

CItemList CComboBuilderDlg::MakeComboFromSelection() const
{
    CItemList combo;
    // Both bounds are checked, so the loop stops at the shorter of the media list and m_media.
    // Each selected row i adds media i.
    for (int i = 0; i < m_mediaList->count() && i < m_media.GetCount(); ++i)
        if (m_mediaList->item(i)->isSelected())
            combo.AddFrom(m_media, i);
    return combo;
}

void CComboBuilderDlg::MakeCombo()
{
    const CItemList combo = MakeComboFromSelection();
    if (combo.GetCount() == 0) {
        m_notifier->ShowMessage(QStringLiteral("You must pick at least %1 items").arg(1));
        return;
    }
    NameAndAddCombo(combo);
    // This also runs when naming was cancelled, writing the combos as they are.
    SaveCombos();
}

void CComboBuilderDlg::NameAndAddCombo(const CItemList &combo)
{
    // The loop repeats until the user gives a free name or cancels; a taken name shows the message
    // and asks again.
    for (;;) {
        const QString name = AskComboName();
        if (name.isEmpty())
            return;
        if (AddComboName(name)) {
            m_store.Add(name, combo);
            // The media selection is cleared only once the combo is added, ready for the next
            // combo.
            m_mediaList->clearSelection();
            return;
        }
    }
}

void CComboBuilderDlg::DeleteCombo()
{
    const int row = m_comboList->currentRow();
    // Nothing happens unless the current row is also selected.
    if (row < 0 || !m_comboList->item(row)->isSelected())
        return;
    if (!m_notifier->AskYesNo(QStringLiteral("Are you sure you want to delete this combo?")))
        return;
    // takeItem gives up the item, so it is deleted here; the store entry at the same row is
    // removed to keep both in step.
    delete m_comboList->takeItem(row);
    m_store.RemoveAt(row);
    // The member view showed the deleted combo, so it is emptied.
    ClearMembers();
}

void CComboBuilderDlg::DeleteAll()
{
    // Emptiness is judged by the store, not by the list.
    if (m_store.GetCount() == 0)
        return;
    if (!m_notifier->AskYesNo(QStringLiteral("This will delete all combos.  Are you sure?")))
        return;
    m_comboList->clear();
    ClearMembers();
    // Deletions reach the file only through a later SaveCombos (a new combo or OK); Cancel leaves
    // the saved combos as they were.
    m_store.RemoveAll();
}

void CComboBuilderDlg::ImportCombos()
{
    const QString path = AskImportPath();
    if (path.isEmpty())
        return;
    // The store checks the file, asks before replacing the current combos and writes them only on Yes.
    if (m_store.Import(path)) {
        // Init reloads both lists and the store, and no combo is selected afterwards, so the
        // member view is emptied.
        Init();
        ClearMembers();
    }
}

void CComboBuilderDlg::ExportCombos()
{
    const QString path = AskExportPath();
    if (path.isEmpty())
        return;
    m_store.Export(path);
}

void CComboBuilderDlg::Search()
{
    // A limit of 0 lets several results be picked; they join the media selection, ready for
    // MakeCombo.
    FindMatchingItems(0, m_search, [this] {
        QStringList names;
        for (int i = 0; i < m_media.GetCount(); ++i)
            names.append(m_media.GetName(i));
        return names;
    }(), m_mediaList, m_notifier);
}

void CComboBuilderDlg::accept()
{
    // OK saves the combos in the list; Cancel closes without saving.
    SaveCombos();
    QDialog::accept();
}

QString CComboBuilderDlg::AskComboName()
{
    CComboNameDlg dlg(this, m_notifier);
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    return dlg.GetName();
}

QString CComboBuilderDlg::AskImportPath()
{
    return QFileDialog::getOpenFileName(this, QStringLiteral("Import"));
}

QString CComboBuilderDlg::AskExportPath()
{
    // The file dialog does not ask before overwriting an existing file.
    return QFileDialog::getSaveFileName(this, QStringLiteral("Export"), QString(), QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}
