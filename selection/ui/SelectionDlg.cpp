/*
 * Implements the dialog where a report's media or targets are picked from a list, optionally
 * together with the user's combos. The caller builds it, supplies items, combos and settings, then
 * runs DoModal; OnInitDialog reads those settings to decide which controls show. m_arity drives
 * the layout: 1 uses a single-choice list whose item and combo exclude each other, -1 adds saved
 * selection sets and Select All, and -2 is refused. In target mode the highlight medium from the
 * settings can add cume and index columns, repainted by the delegate. OK warns about low bases,
 * saves the combo choice, checks the counts and stores the result; "change threshold" and "Load
 * Project" close the dialog with reject after setting their own flags.
 */
#include "selection/ui/SelectionDlg.h"

#include "common/AppSettings.h"
#include "common/ColorRef.h"
#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/LabelFont.h"
#include "common/HelpSite.h"
#include "common/ShellOpener.h"
#include "common/ui/QtUserNotifier.h"
#include "common/ui/WindowHelpers.h"
#include "selection/SelectionChoice.h"
#include "selection/ComboReload.h"
#include "selection/MediaRefResolve.h"
#include "selection/SelectionFileSet.h"
#include "selection/ui/ComboListFill.h"
#include "selection/ui/QueryResultsDlg.h"
#include "selection/ui/SmallSelectionDialogs.h"
#include "survey/SurveyBase.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Shown as the only, disabled entry of the combo list when there are no combos.
constexpr const char *kComboHint = "Create combos via 'Create Combos' in Utilities";

// Dialog units of the original layout to pixels.
QRect Du(int x, int y, int w, int h)
{
    // The scale factors are applied with integer division, so Du(7, 332, 50, 14) gives x 10, y
    // 539, width 75 and height 22.
    return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8);
}

template <typename W> W *Place(W *widget, const QString &name, const QRect &rect)
{
    // The object names set here are what AddToolTips and StretchLists look the controls up by.
    widget->setObjectName(name);
    widget->setGeometry(rect);
    return widget;
}

// The red bar with the low-base note in white.
class CLowBaseNoteBox : public QWidget
{
public:
    // The box keeps a pointer to the dialog's note text, so a changed note shows at the next
    // repaint without copying.
    CLowBaseNoteBox(const QString *note, QWidget *parent) : QWidget(parent), m_note(note) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // An empty note paints nothing at all, not even the red bar.
        if (m_note->isEmpty())
            return;
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setBrush(QColor(255, 0, 0));
        // The rectangle is shrunk by one pixel on the right and bottom so the border stays inside
        // the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        CLabelFont font(0.65, 700);
        font.CreateForRect(painter, rect(), true);
        painter.setFont(font.GetFont());
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, *m_note);
    }

private:
    const QString *m_note;
};

// Paints the entries of the item and combo lists: grey for low-base items, the highlight's
// colour and bold for the highlight medium, the two media columns for targets.
class CSelectionItemDelegate : public QStyledItemDelegate
{
public:
    // itemList is true for the two item lists and false for the combo list. Only item lists get
    // low-base grey and the media columns.
    CSelectionItemDelegate(const CSelectionDlg *dialog, bool itemList, QObject *parent)
        : QStyledItemDelegate(parent), m_dialog(dialog), m_itemList(itemList)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString name = index.data(Qt::DisplayRole).toString();
        const int row = index.row();
        const QPalette &palette = option.palette;
        const CMediaRef &highlight = m_dialog->Highlight();
        const QColor entry = m_dialog->EntryColor(m_itemList, row, name, palette.color(QPalette::Text));
        // A selected row uses the palette's highlight colours, which hide the grey and highlight
        // colours while it stays selected.
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
        painter->setPen(selected ? palette.color(QPalette::HighlightedText) : entry);
        QFont font = option.font;
        // The highlight medium is bold in both the item and combo lists, whether or not it is
        // selected.
        font.setWeight(highlight.Matches(name) ? QFont::Bold : QFont::Normal);
        painter->setFont(font);
        // A disabled list holds only a hint, which wraps.
        const int lines = option.state & QStyle::State_Enabled ? Qt::TextSingleLine : Qt::TextWordWrap;
        // The leading space keeps the text off the row's left edge. The combo hint's size in
        // FillComboList is measured with the same space.
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | lines, " " + name);
        // Columns are drawn only for item lists once they hold figures. value(row) gives an empty
        // string for rows past the computed figures.
        if (m_itemList && m_dialog->MediaColumnsActive() && !m_dialog->MediaColumns().CumeTexts().isEmpty()) {
            const QString cume = m_dialog->MediaColumns().CumeTexts().value(row);
            const QString idx = m_dialog->MediaColumns().IndexTexts().value(row);
            QRect cumeRect = option.rect;
            // Each figure is right-aligned to its head's right edge, mapped into the list, so the
            // numbers line up under "Cume" and "Index".
            cumeRect.setRight(m_dialog->CumeColumnX());
            painter->drawText(cumeRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, cume);
            QRect indexRect = option.rect;
            indexRect.setRight(m_dialog->IndexColumnX());
            painter->drawText(indexRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, idx);
        }
        painter->restore();
    }

private:
    const CSelectionDlg *m_dialog;
    bool m_itemList;
};

QList<int> SelectedRows(const QListWidget *list)
{
    QList<int> rows;
    // Rows are collected top to bottom, so callers always get ascending row numbers.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            rows.append(i);
    }
    return rows;
}

} // namespace

CSelectionDlg::CSelectionDlg(const CSurveyBase &survey, const CRespondentSet &base, const QString &caption,
                             QWidget *parent)
    : CToolTipDialog(parent), m_survey(survey), m_caption(caption), m_ownNotifier(new CQtUserNotifier(this))
{
    // Low-base flags default to true, and EntryColor greys only rows whose flag reads false.
    m_base.Copy(base);
    m_lowBaseFlags.SetDefault(true);
    // The dialog's own combo store gives the names that accept writes back as the remembered combo
    // choice.
    m_ownCombos.LoadForSurvey(&m_survey);
    BuildControls();
}

CSelectionDlg::~CSelectionDlg()
{
    delete m_ownNotifier;
}

IUserNotifier &CSelectionDlg::Notifier() const
{
    // The notifier supplied by the caller wins; otherwise the dialog's own is used.
    return m_notifier ? *m_notifier : *m_ownNotifier;
}

void CSelectionDlg::SetUserCombos(CComboStore *store, QList<uint> *positions)
{
    m_callerCombos = store;
    m_callerComboPositions = positions;
    // The caller's positions are copied at once, so RestoreComboSelection starts from the caller's
    // last choice even before accept changes them.
    m_startCombos = positions ? *positions : QList<uint>();
    if (store)
        m_startCombos = MoveComboPositions(m_startCombos, ReloadCombos(*store, &m_survey));
}

void CSelectionDlg::SetItems(const CItemList &candidates, const QList<uint> &positions)
{
    m_given = candidates;
    m_preselected = positions;
}

void CSelectionDlg::BuildControls()
{
    // The dialog has a fixed size (615 by 585 pixels), and the other controls are placed at fixed
    // points within it.
    setFixedSize(Du(0, 0, 410, 360).size());
    auto button = [this](const QString &text, const QString &name, const QRect &rect) {
        auto *b = Place(new QPushButton(text, this), name, rect);
        // No button takes Enter by itself except Search below, so Enter in the search field runs
        // the search rather than OK.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *ok = button(tr("OK"), "okButton", Du(7, 332, 50, 14));
    QPushButton *cancel = button(tr("Cancel"), "cancelButton", Du(60, 332, 50, 14));
    QPushButton *help = button(tr("&Help"), "helpButton", Du(122, 332, 50, 14));
    m_selectAll = button(tr("&Select All"), "selectAllButton", Du(297, 332, 50, 14));
    m_clearAll = button(tr("&Clear All"), "clearAllButton", Du(353, 332, 50, 14));
    m_sexBox = Place(new QComboBox(this), "sexCombo", Du(7, 59, 83, 14));
    m_highlightLabel = Place(new QLabel(this), "highlightLabel", Du(198, 70, 205, 12));
    m_highlightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_highlightLabel->setTextFormat(Qt::PlainText);
    m_cumeRadio = Place(new QRadioButton(tr("Use Cume"), this), "cumeRadio", Du(122, 57, 60, 11));
    m_mostOftenRadio = Place(new QRadioButton(tr("Use Most Often"), this), "mostOftenRadio", Du(122, 69, 76, 12));
    m_multiList = Place(new QListWidget(this), "itemList", Du(7, 118, 199, 106));
    m_cumeHead = Place(new QLabel(tr("Cume"), this), "cumeHead", Du(318, 105, 35, 11));
    m_indexHead = Place(new QLabel(tr("Index"), this), "indexHead", Du(360, 105, 22, 11));
    m_cumeHead->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_indexHead->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_singleList = Place(new QListWidget(this), "singleList", Du(7, 73, 63, 9));
    m_categoryBox = Place(new QComboBox(this), "categoryCombo", Du(7, 295, 172, 14));
    m_setBox = Place(new QComboBox(this), "setCombo", Du(7, 311, 172, 14));
    m_saveSet = button(tr("&Save Set"), "saveSetButton", Du(186, 311, 55, 14));
    QPushButton *search = button(tr("&Search"), "searchButton", Du(186, 281, 55, 14));
    search->setDefault(true);
    search->setAutoDefault(true);
    m_searchEdit = Place(new QLineEdit(this), "searchEdit", Du(7, 281, 172, 12));
    m_comboList = Place(new QListWidget(this), "comboList", Du(213, 118, 190, 106));
    m_captionLabel = Place(new QLabel(this), "captionLabel", Du(7, 105, 150, 9));
    m_captionLabel->setTextFormat(Qt::PlainText);
    m_comboHead = Place(new QLabel(this), "comboHead", Du(215, 105, 80, 10));
    m_loadProject = button(tr("Load Project"), "loadProjectButton", Du(297, 276, 106, 43));
    m_lowBaseNoteBox = Place(new CLowBaseNoteBox(&m_lowBaseNote, this), "lowBaseNote", Du(8, 86, 313, 17));
    m_changeThreshold = button(tr("Click Here to Change"), "changeThresholdButton", Du(323, 86, 80, 17));
    QFont small = m_changeThreshold->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_changeThreshold->setFont(small);
    m_pdNote = Place(new QLabel(this), "pdNote", Du(7, 254, 206, 20));
    m_pdNote->setWordWrap(true);
    m_pdNote->setTextFormat(Qt::PlainText);
    QPushButton *mediaTypes = button(tr("View Questions Used to Measure Media Exposure"), "mediaTypesButton",
                                     Du(95, 7, 220, 24));

    // These controls start hidden; OnInitDialog shows those the report needs.
    for (QWidget *hidden : std::initializer_list<QWidget *>{m_sexBox, m_cumeRadio, m_mostOftenRadio, m_highlightLabel,
                                                            m_cumeHead, m_indexHead, m_singleList, m_categoryBox})
        hidden->hide();
    m_multiList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_singleList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_comboList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Uniform item sizes let the lists skip measuring every row; only the combo list's single hint
    // gets its own size hint.
    for (QListWidget *list : {m_multiList, m_singleList, m_comboList}) {
        list->setUniformItemSizes(true);
        list->setItemDelegate(new CSelectionItemDelegate(this, list != m_comboList, list));
    }

    connect(ok, &QPushButton::clicked, this, &CSelectionDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSelectionDlg::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { OpenHelpPage(QStringLiteral("selections"), DesktopShellOpener(), Notifier()); });
    connect(mediaTypes, &QPushButton::clicked, this,
            [this] { OpenHelpPage(QStringLiteral("media_types"), DesktopShellOpener(), Notifier()); });
    connect(m_selectAll, &QPushButton::clicked, this, &CSelectionDlg::OnSelectAll);
    connect(m_clearAll, &QPushButton::clicked, this, &CSelectionDlg::OnClearAll);
    connect(search, &QPushButton::clicked, this, &CSelectionDlg::OnSearch);
    connect(m_saveSet, &QPushButton::clicked, this, &CSelectionDlg::OnSaveSet);
    connect(m_loadProject, &QPushButton::clicked, this, &CSelectionDlg::OnLoadProject);
    connect(m_changeThreshold, &QPushButton::clicked, this, &CSelectionDlg::OnChangeThreshold);
    connect(m_singleList, &QListWidget::itemSelectionChanged, this, &CSelectionDlg::OnSingleChanged);
    connect(m_comboList, &QListWidget::itemSelectionChanged, this, &CSelectionDlg::OnComboChanged);
    connect(m_cumeRadio, &QRadioButton::clicked, this, [this] { SetCumeMode(true); });
    connect(m_mostOftenRadio, &QRadioButton::clicked, this, [this] { SetCumeMode(false); });
}

void CSelectionDlg::AddToolTips()
{
    // Tooltips are attached by object name, so they follow the names given in BuildControls.
    AddToolTip(QStringLiteral("selectAllButton"), tr("Click this button to select all items in the list"));
    AddToolTip(QStringLiteral("clearAllButton"), tr("Click this button to unselect any highlighted items"));
    AddToolTip(QStringLiteral("okButton"),
               tr("Click this button to accept your selections and view the resulting report.    You will only be "
                  "allowed to view the report if you selected the proper number of selections for this report"));
    AddToolTip(QStringLiteral("cancelButton"), tr("Click this button to cancel your selections; no report will be "
                                                  "generated from your selections as a result."));
    AddToolTip(QStringLiteral("searchButton"),
               tr("Click this button AFTER entering a search string to view (and select from) the matches."));
    AddToolTip(QStringLiteral("helpButton"),
               tr("Click this button to view extended help on how to select media and targets"));
    AddToolTip(QStringLiteral("sexCombo"), tr("You can toggle between adults, male or female bases."));
    AddToolTip(QStringLiteral("cumeRadio"), tr("This changes the data to Cume figures"));
    AddToolTip(QStringLiteral("mostOftenRadio"), tr("This changes the data to Most Often figures"));
    AddToolTip(QStringLiteral("saveSetButton"),
               tr("Allows you to save your selections so you can restore them later"));
}

int CSelectionDlg::DoModal()
{
    // An arity never set is reported and then thrown as CKelvoError, and the dialog is not shown.
    if (m_arity == -2) {
        const QString text = QStringLiteral("Arity not set for this report");
        Notifier().ShowMessage(text);
        throw CKelvoError(text);
    }
    return exec();
}

bool CSelectionDlg::MediaColumnsActive() const
{
    // Columns need the feature turned on, target mode, and a highlight medium loaded from the
    // settings.
    return m_mediaColumnsEnabled && !m_mediaMode && m_highlight.IsSet();
}

QColor CSelectionDlg::EntryColor(bool itemList, int row, const QString &name, const QColor &textColor) const
{
    // Low-base grey takes priority over the highlight colour, and only in item lists.
    if (itemList && !m_lowBaseFlags.GetFlag(row))
        return QColor(128, 128, 128);
    if (m_highlight.Matches(name))
        return ColorFromRef(m_highlight.GetColor());
    return textColor;
}

QListWidget *CSelectionDlg::ItemList() const
{
    // With arity 1 the single-choice list is used; otherwise the multi-choice list.
    return m_arity == 1 ? m_singleList : m_multiList;
}

QList<int> CSelectionDlg::SelectedPositions() const
{
    return SelectedRows(ItemList());
}

int CSelectionDlg::CumeColumnX() const
{
    const QListWidget *list = ItemList();
    // The head's right edge is in dialog coordinates and is mapped into the list viewport's. A
    // head ending at dialog x 529 with the viewport starting at dialog x 12 gives 517.
    return list->viewport()->mapFrom(this, QPoint(m_cumeHead->geometry().right(), 0)).x();
}

int CSelectionDlg::IndexColumnX() const
{
    const QListWidget *list = ItemList();
    return list->viewport()->mapFrom(this, QPoint(m_indexHead->geometry().right(), 0)).x();
}

bool CSelectionDlg::OnInitDialog()
{
    CToolTipDialog::OnInitDialog();
    // Selections made while filling the lists are not the user's: they do not make the item
    // and the combos exclude each other.
    m_inSelectionChange = true;
    // The scope guard clears the flag on every return, including the early one for an unset arity.
    const auto done = qScopeGuard([this] { m_inSelectionChange = false; });
    // The highlight medium and its colour come from the stored "Report on a Media" settings each
    // time the dialog opens.
    CAppSettings().LoadReportOnMedia(m_highlight);
    m_loadProject->setVisible(m_showLoadProject);
    m_changeThreshold->setVisible(m_lowBaseFlags.HasFlags());
    m_lowBaseNoteBox->setVisible(!m_lowBaseNote.isEmpty());
    if (m_survey.HasPdMedia())
        m_pdNote->setText(QString(KConst::PdNote) + "  These media are located at the bottom of this window.");
    m_pdNote->setVisible(m_survey.HasPdMedia());

    QString defaultCaption;
    // Media mode lists the given media or, when none were asked for, the survey's basic media.
    // Target mode always lists the given items.
    if (m_mediaMode) {
        defaultCaption = tr("Media Selection");
        if (m_useGivenMedia)
            m_shown = m_given;
        else
            KSelection::CollectBasicMedia(m_survey, m_shown);
    } else {
        defaultCaption = tr("Target Selection");
        m_shown = m_given;
        if (MediaColumnsActive()) {
            // The columns are computed before the items are added to the list; Compute works from
            // m_shown, not from the widget.
            RefreshMediaColumns();
            m_sexBox->addItems({"MALE", "FEMALE", "TOTAL"});
            // TOTAL is selected before the signal is connected, so this default does not trigger a
            // second computation.
            m_sexBox->setCurrentIndex(2);
            connect(m_sexBox, &QComboBox::currentIndexChanged, this, &CSelectionDlg::OnSexChanged);
            m_cumeRadio->setChecked(true);
            m_highlightLabel->setText(m_highlight.GetName());
            for (QWidget *w : std::initializer_list<QWidget *>{m_sexBox, m_cumeHead, m_indexHead, m_cumeRadio,
                                                               m_mostOftenRadio, m_highlightLabel})
                w->show();
        }
    }
    if (m_caption.isEmpty())
        m_caption = defaultCaption;
    setWindowTitle(m_caption);
    m_captionLabel->setText(m_caption);

    if (m_arity == -2) {
        // EndDuringInit closes the dialog with Rejected before any list is filled.
        EndDuringInit(QDialog::Rejected);
        return false;
    }
    if (m_arity == 1) {
        m_multiList->hide();
        // The single-choice list takes the multi-choice list's place and size.
        m_singleList->setGeometry(m_multiList->geometry());
        m_singleList->show();
    }

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    // The combos read as the items beside them do.
    ItemList()->setFont(font);
    m_comboList->setFont(font);
    // A choice of one item takes one combo in its place, not several.
    if (m_arity == 1)
        m_comboList->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no user combos, the item list widens to the combo list's right edge and takes its
    // space.
    if (HasUserCombos()) {
        FillComboList();
    } else {
        m_comboList->hide();
        m_comboHead->hide();
        QRect rect = ItemList()->geometry();
        rect.setRight(m_comboList->geometry().right());
        ItemList()->setGeometry(rect);
    }

    ItemList()->addItems(m_shown.Names());
    // PreselectedPositions fits the caller's positions to the number of items shown and to single
    // choice.
    SelectPositions(KSelection::PreselectedPositions(m_preselected, m_shown.GetCount(), m_arity == 1));

    if (!m_categories.isEmpty()) {
        // Entry 0 is a placeholder, so category i sits at combo index i + 1.
        m_categoryBox->addItem(tr("Select Category"));
        for (const CStringPairItem &category : m_categories)
            m_categoryBox->addItem(category.GetLabel());
        m_categoryBox->setCurrentIndex(0);
        m_categoryBox->show();
        connect(m_categoryBox, &QComboBox::currentIndexChanged, this, &CSelectionDlg::OnCategoryPicked);
    }
    if (m_arity == 1)
        m_clearAll->hide();
    // Only arity -1 offers saved sets and Select All; other arities hide the set row and Select
    // All.
    if (m_arity == -1) {
        FillSetCombo();
        connect(m_setBox, &QComboBox::currentIndexChanged, this, &CSelectionDlg::OnSetPicked);
    } else {
        m_setBox->hide();
        m_saveSet->hide();
        m_selectAll->hide();
    }
    // Stretching runs after every show and hide above, because it skips hidden controls.
    StretchLists();
    if (m_mediaMode && m_highlight.IsSet()) {
        // The highlight medium is looked up by its exact name; if it is not listed, nothing
        // scrolls.
        const int row = int(m_shown.Names().indexOf(m_highlight.GetName()));
        if (row >= 0)
            KWindow::CenterListBoxItem(ItemList(), row);
    }
    // Combos are restored last, after the item preselection, while the guard still stops the two
    // lists from clearing each other.
    RestoreComboSelection();
    return true;
}

void CSelectionDlg::StretchLists()
{
    // The controls shown above the lists close up towards the top edge and those below them
    // (the note on PD media, the search, category and set rows, "Load Project") down towards
    // the OK row, so that hidden controls leave no empty bands; the lists with their heads
    // take the height between. Controls side by side form one band.
    const int gap = Du(0, 0, 0, 6).height();
    // The margin of the original layout at the dialog's edges and above the OK row.
    const int margin = Du(0, 7, 0, 0).y();
    // The lists and their heads are placed after the other controls, so they are left out of the
    // bands.
    const QList<QListWidget *> lists{m_multiList, m_singleList, m_comboList};
    const QList<QWidget *> heads{m_captionLabel, m_comboHead, m_cumeHead, m_indexHead};
    const int listTop = m_multiList->geometry().top();
    const int okTop = findChild<QWidget *>(QStringLiteral("okButton"))->geometry().top();
    QList<QWidget *> above, below;
    // Only visible direct children count. A control ending above the lists' top goes above, and
    // one ending above the OK row's top goes below. The OK row and anything lower stay where they
    // are.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() || qobject_cast<QListWidget *>(child) || heads.contains(child))
            continue;
        if (child->geometry().bottom() < listTop)
            above.append(child);
        else if (child->geometry().bottom() < okTop)
            below.append(child);
    }

    // Moves the controls' bands, taken from the edge inwards, to within the gap of the band
    // before them (the first to within the margin of the edge); returns where the last ends.
    // The direction is +1 from the top edge down and -1 from the bottom up.
    auto closeUp = [gap](QList<QWidget *> controls, int edge, int firstGap, int direction) {
        // Working in terms of near and far lets one loop serve both directions: upwards, near is
        // the negated bottom, so sorting ascending takes the lowest control first.
        auto near = [direction](const QRect &r) { return direction > 0 ? r.top() : -r.bottom(); };
        auto far = [direction](const QRect &r) { return direction > 0 ? r.bottom() : -r.top(); };
        std::sort(controls.begin(), controls.end(),
                  [&](QWidget *a, QWidget *b) { return near(a->geometry()) < near(b->geometry()); });
        int reached = direction * edge; // where the bands moved so far end, in the direction's terms
        int reachedBefore = reached;    // the same before they moved
        int shift = 0;
        bool first = true;
        for (QWidget *control : std::as_const(controls)) {
            const QRect rect = control->geometry();
            // A control that starts inside the band so far joins it and takes the same shift.
            // Otherwise a new band starts and closes up to the wanted gap, plus the distance the
            // bands before it already moved.
            if (first || near(rect) > reachedBefore) {
                const int wanted = first ? firstGap : gap;
                // Downwards from 0 with margin 11 and gap 9: a control at 30..50 moves up 19 to
                // 11..31. One at 40..60 is in its band and also moves 19. One at 80..90 moves 11 +
                // 19 = 30 to 50..60, leaving 9 pixels below 41.
                shift = std::max(0, near(rect) - reachedBefore - wanted) + (reachedBefore - reached);
                first = false;
            }
            control->move(rect.x(), rect.y() - direction * shift);
            reachedBefore = std::max(reachedBefore, far(rect));
            reached = std::max(reached, far(rect) - shift);
        }
        // Downwards this is the lowest bottom of the upper bands. Upwards it is the highest top of
        // the lower bands, after they moved.
        return direction * reached;
    };
    const int top = closeUp(above, 0, margin, 1);
    const int bottom = closeUp(below, okTop, margin, -1);

    int headTop = m_captionLabel->geometry().top();
    for (QWidget *head : heads)
        headTop = std::min(headTop, head->geometry().top());
    // The heads rise so the topmost one sits one gap below the upper bands, and they never move
    // down.
    const int rise = std::max(0, headTop - (top + gap));
    for (QWidget *head : heads)
        head->move(head->x(), head->y() - rise);
    // Every list, hidden ones included, rises with the heads and reaches down to one gap above the
    // lower bands, but is never made shorter.
    for (QListWidget *list : lists) {
        QRect rect = list->geometry();
        rect.setTop(rect.top() - rise);
        rect.setBottom(std::max(rect.bottom(), bottom - gap));
        list->setGeometry(rect);
    }
}

void CSelectionDlg::SelectPositions(const QList<int> &positions)
{
    QListWidget *list = ItemList();
    // A single-choice list selects only the last position given, replacing any selection; an empty
    // list of positions clears it.
    if (m_arity == 1) {
        if (positions.isEmpty()) {
            list->clearSelection();
            return;
        }
        list->setCurrentRow(positions.last(), QItemSelectionModel::ClearAndSelect);
        return;
    }
    // Positions outside the list are skipped rather than failing.
    list->clearSelection();
    for (int position : positions) {
        if (position >= 0 && position < list->count())
            list->item(position)->setSelected(true);
    }
}

// ---- Combos ----------------------------------------------------------------------------------

void CSelectionDlg::FillComboList()
{
    m_comboHead->setText(tr("User Defined Combos"));
    // The head takes the width its text needs, as far as the combo list's right edge (or the
    // column heads, when they are shown), so that a larger font does not cut it.
    QRect head = m_comboHead->geometry();
    // The head may grow up to the combo list's right edge, or to 4 pixels short of the cume head
    // when that is shown.
    int limit = m_comboList->geometry().right();
    if (!m_cumeHead->isHidden())
        limit = std::min(limit, m_cumeHead->geometry().left() - 4);
    // With the head at x 320 and 120 wide, a text needing 160, and the limit at 604, the head
    // becomes 160 wide. With the cume head at 477 the limit is 473, so it becomes 153.
    head.setWidth(std::max(head.width(), std::min(m_comboHead->sizeHint().width(), limit - head.left())));
    m_comboHead->setGeometry(head);
    // With no combos, the list holds only the hint and is disabled; RestoreComboSelection and
    // SelectedCombos then skip it.
    if (m_callerCombos->GetCount() == 0) {
        m_comboList->clear();
        // The hint wraps within the list's width instead of being cut.
        auto *hint = new QListWidgetItem(QString::fromLatin1(kComboHint), m_comboList);
        // The hint's width leaves out both frame sides and the scroll bar, so the wrapped text
        // fits without scrolling. Its height is the wrapped text's height plus 2.
        const int width = m_comboList->width() - 2 * m_comboList->frameWidth()
                          - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_comboList);
        const QRect needed = m_comboList->fontMetrics().boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap,
                                                                    " " + hint->text());
        hint->setSizeHint(QSize(width, needed.height() + 2));
        m_comboList->setEnabled(false);
        return;
    }
    LoadComboSelection(m_comboList, *m_callerCombos, m_arity);
}

void CSelectionDlg::RestoreComboSelection()
{
    if (!HasUserCombos() || !m_comboList->isEnabled())
        return;
    // The caller's own last choice, not the last choice of whichever report asked before:
    // a combo chosen elsewhere would count towards this report's number of items unseen.
    for (uint position : std::as_const(m_startCombos)) {
        // Positions past the end of the list are skipped.
        if (position >= uint(m_comboList->count()))
            continue;
        m_comboList->item(int(position))->setSelected(true);
        // A single-choice report keeps only the first position that fits.
        if (m_arity == 1)
            break;
    }
    // A selected combo is in view, so that the user sees it counts.
    const QList<int> selected = SelectedRows(m_comboList);
    if (!selected.isEmpty())
        m_comboList->scrollToItem(m_comboList->item(selected.first()));
}

QList<uint> CSelectionDlg::SelectedCombos() const
{
    QList<uint> combos;
    // A disabled or hidden combo list counts as no combos, whatever is selected in it.
    if (!m_comboList->isEnabled() || m_comboList->isHidden())
        return combos;
    for (int row : SelectedRows(m_comboList))
        combos.append(uint(row));
    return combos;
}

QStringList CSelectionDlg::GetChosenComboNames() const
{
    QStringList names;
    // Rows are turned into names through the dialog's own combo store, the names accept writes as
    // the remembered choice.
    for (uint row : SelectedCombos())
        names.append(m_ownCombos.GetName(int(row)));
    return names;
}

// ---- Saved sets ------------------------------------------------------------------------------

void CSelectionDlg::FillSetCombo()
{
    // Signals are blocked so clearing and refilling the combo does not reach OnSetPicked. If the
    // sets cannot be listed, the error is shown and only the prompt remains.
    const QSignalBlocker blocker(m_setBox);
    m_setBox->clear();
    m_setBox->addItem(tr("Click Here to Pick a Selection Set..."));
    m_setBox->setCurrentIndex(0);
    try {
        m_setBox->addItems(CSelectionSetFiles(m_survey.FileTitle(), SetExtension()).SetNames());
    } catch (const std::exception &error) {
        Notifier().ShowMessage(QString::fromStdString(error.what()));
    }
}

void CSelectionDlg::OnSetPicked(int index)
{
    // Index 0 is the prompt entry and selects nothing.
    if (index <= 0)
        return;
    // The name is kept even when reading the set fails, and OnSaveSet offers it as the starting
    // name.
    m_setName = m_setBox->itemText(index);
    try {
        const QStringList lines = CSelectionSetFiles(m_survey.FileTitle(), SetExtension()).ReadSet(m_setName);
        // MatchSetLines gives the positions of listed names found among the set's lines;
        // SelectPositions replaces the current selection with them.
        SelectPositions(KSelection::MatchSetLines(lines, m_shown.Names()));
    } catch (const std::exception &error) {
        Notifier().ShowMessage(QString::fromStdString(error.what()));
    }
}

void CSelectionDlg::OnSaveSet()
{
    for (;;) {
        // Each round opens the name dialog with the last picked set's name, not the name typed in
        // the round before.
        QString name = m_setName;
        if (!AskSetName(name))
            return;
        bool saved = false;
        try {
            const CSelectionSetFiles files(m_survey.FileTitle(), SetExtension());
            const KSave::EResult result =
                files.WriteSet(name, KSelection::SetLinesFor(SelectedPositions(), m_shown.Names()));
            saved = result == KSave::EResult::Saved;
            // A failed write shows its reason; the set combo is refilled and the user is asked
            // again. An exception shows its text and ends the loop.
            if (!saved)
                Notifier().ShowMessage(KSave::FailureText(result, files.SetPath(name),
                                                          tr("Could not save this set (it might be reserved).\nPlease Try Again")));
        } catch (const std::exception &error) {
            Notifier().ShowMessage(QString::fromStdString(error.what()));
            return;
        }
        // The combo is refilled after every attempt, so a newly saved set appears in it at once.
        FillSetCombo();
        if (saved)
            return;
    }
}

bool CSelectionDlg::AskSetName(QString &name)
{
    CSetNameDlg dialog(name, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.GetName();
    return true;
}

// ---- Category, search, select all ------------------------------------------------------------

QList<int> CSelectionDlg::RunQueryResults(const QList<int> &indexes, const QStringList &names)
{
    // indexes and names run in parallel, and the chosen list positions are returned. The result is
    // empty when the dialog is cancelled.
    CQueryResultsDlg dialog(nullptr);
    dialog.SetSelectable(true);
    // A list that takes one item offers one row to pick.
    dialog.SetSingleChoice(m_arity == 1);
    for (int i = 0; i < indexes.size(); ++i)
        dialog.AddItem(uint(indexes.at(i)), names.at(i));
    QList<int> chosen;
    if (dialog.exec() == QDialog::Accepted) {
        for (uint index : dialog.GetChosenIndexes())
            chosen.append(int(index));
    }
    return chosen;
}

void CSelectionDlg::OnCategoryPicked(int index)
{
    // Index 0 is the placeholder, and category i is at index i + 1.
    if (index <= 0 || index > m_categories.size())
        return;
    const CStringPairItem &category = m_categories.at(index - 1);
    const QList<int> matches = KSelection::CategoryMatches(m_survey, m_shown, category);
    if (matches.isEmpty()) {
        // Nothing to pick from: the survey has no medium of the category.
        Notifier().ShowMessage(QStringLiteral("This survey has no ") + category.GetLabel() + QLatin1Char('.'));
        return;
    }
    QStringList names;
    for (int position : matches)
        names.append(m_shown.GetName(position));
    const QList<int> chosen = RunQueryResults(matches, names);
    // The rows picked are added to the current selection, not put in its place.
    if (!chosen.isEmpty())
        SelectPositions(
            KSelection::AddChosen(SelectedPositions(), chosen, m_arity == 1, KSelection::ESingleTakes::Last));
}

void CSelectionDlg::OnSearch()
{
    // An empty result stops here with "No Matches Found", before the results dialog opens.
    const QList<int> matches = KSelection::SearchMatches(m_searchEdit->text(), m_shown.Names());
    if (matches.isEmpty()) {
        Notifier().ShowMessage(tr("No Matches Found"));
        return;
    }
    QStringList names;
    for (int position : matches)
        names.append(m_shown.GetName(position));
    const QList<int> chosen = RunQueryResults(matches, names);
    if (chosen.isEmpty())
        return;
    SelectPositions(KSelection::AddChosen(SelectedPositions(), chosen, m_arity == 1));
    // The first row picked is brought into view, however far down the list it is.
    const int first = *std::min_element(chosen.begin(), chosen.end());
    if (first >= 0 && first < ItemList()->count())
        ItemList()->scrollToItem(ItemList()->item(first));
}

void CSelectionDlg::OnSelectAll()
{
    // A single-choice list cannot take every item, so the button does nothing there.
    if (m_arity != 1)
        ItemList()->selectAll();
}

void CSelectionDlg::OnClearAll()
{
    ItemList()->clearSelection();
    m_comboList->clearSelection();
}

void CSelectionDlg::OnSingleChanged()
{
    // Only a non-empty new selection clears the other list, and the flag stops that clearing from
    // running OnComboChanged in turn. In single choice, an item and a combo therefore exclude each
    // other.
    if (m_inSelectionChange || m_arity != 1 || SelectedRows(m_singleList).isEmpty())
        return;
    m_inSelectionChange = true;
    m_comboList->clearSelection();
    m_inSelectionChange = false;
}

void CSelectionDlg::OnComboChanged()
{
    if (m_inSelectionChange || m_arity != 1 || SelectedRows(m_comboList).isEmpty())
        return;
    m_inSelectionChange = true;
    m_singleList->clearSelection();
    m_inSelectionChange = false;
}

// ---- Media columns ---------------------------------------------------------------------------

void CSelectionDlg::RefreshMediaColumns()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<uint> codes;
    // The figures are computed for the media codes resolved from the highlight, on the dialog's
    // base, for the current sex and cume setting.
    ResolveIndexes(m_highlight, &m_survey, codes);
    m_columns.Compute(m_survey, m_base, m_shown, codes, m_sexCode, m_cume);
    QApplication::restoreOverrideCursor();
    // Only the viewport is repainted; the delegate reads the new figures from MediaColumns().
    ItemList()->viewport()->update();
}

void CSelectionDlg::OnSexChanged(int entry)
{
    // Only entries picked after OnInitDialog arrive here, because the signal is connected after
    // the TOTAL default is set.
    m_sexCode = CMediaColumns::SexCodeForEntry(entry);
    RefreshMediaColumns();
}

void CSelectionDlg::SetCumeMode(bool cume)
{
    // The cume head shows which figures are drawn under it.
    m_cumeHead->setText(cume ? tr("Cume") : tr("Most Often"));
    m_cume = cume;
    RefreshMediaColumns();
}

// ---- Low base, project, OK -------------------------------------------------------------------

bool CSelectionDlg::AskThreshold(int &threshold)
{
    CLowBaseDlg dialog(threshold, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The threshold changes only when the low-base dialog is accepted.
    threshold = dialog.GetThreshold();
    return true;
}

void CSelectionDlg::OnChangeThreshold()
{
    int threshold = m_threshold;
    if (!AskThreshold(threshold))
        return;
    // The new threshold and the flag are kept, and the dialog closes with reject rather than
    // accept.
    m_newThreshold = threshold;
    m_thresholdChanged = true;
    reject();
}

void CSelectionDlg::OnLoadProject()
{
    // The dialog closes with reject and only the flag tells this apart from Cancel.
    m_loadProjectChosen = true;
    reject();
}

void CSelectionDlg::WarnLowBase()
{
    // A negative result means no selected item has a low base, so no question is asked.
    if (KSelection::FirstLowBaseSelected(SelectedPositions(), m_lowBaseFlags) < 0)
        return;
    const bool keep = Notifier().AskYesNo(
        tr("Some of your selections have a low respondent base, which\nmeans their numbers can be unreliable and "
           "should be used\nwith caution.\n\n\tClick 'Yes' to keep all items\n\n\tClick 'No' to delete low base "
           "items\n\n(You can adjust this filter from the Options menu in your report.)"));
    // Answering No drops the low-base positions from the selection, and the OK goes on with what
    // remains.
    if (!keep)
        SelectPositions(KSelection::DropLowBase(SelectedPositions(), m_lowBaseFlags));
}

void CSelectionDlg::accept()
{
    try {
        // The low-base question comes first, because the count checks below must see the selection
        // after any low-base items are dropped.
        WarnLowBase();
        // Remembering the chosen combos for next time is a convenience: a folder that cannot
        // take the file does not stand in the way of the choice.
        if (HasUserCombos()) {
            try {
                // The choice is written even if CheckOk refuses this OK below.
                m_ownCombos.WriteComboSelection(m_arity, GetChosenComboNames());
            } catch (const CKelvoError &) {
            }
        }
        CItemList chosen;
        QList<uint> positions;
        // Items are taken in ascending row order, the order SelectedRows gives.
        for (int position : SelectedPositions()) {
            chosen.AddFrom(m_shown, position);
            positions.append(uint(position));
        }
        const QList<uint> combos = SelectedCombos();
        // CheckOk judges the number of items and combos together; a refusal keeps the dialog open.
        const QString message = KSelection::CheckOk(chosen.GetCount(), int(combos.size()));
        if (!message.isEmpty()) {
            Notifier().ShowMessage(message);
            return;
        }
        // The stored result and the caller's combo positions change only once every check has
        // passed.
        m_chosen = chosen;
        m_chosenPositions = positions;
        if (m_callerComboPositions)
            *m_callerComboPositions = combos;
    } catch (const std::exception &error) {
        Notifier().ShowMessage(QString::fromStdString(error.what()));
        return;
    }
    QDialog::accept();
}

void CSelectionDlg::GetResult(CItemList &items, QList<uint> &positions) const
{
    // This is only meaningful after an accepted OK; before that it returns whatever the last
    // successful OK stored.
    items = m_chosen;
    positions = m_chosenPositions;
}
