/*
 * Manages one in-place numeric editor over a table view. A left click picks the edit row; on an
 * editable row's first column, BeginEdit places a CNumericEdit over the edit column. When the
 * editor emits EditEnded, OnEditorEnded applies the value unless Escape was pressed. After Enter,
 * it reopens the editor on the next row if that row is editable. m_editor is cleared before the
 * editor is hidden and deleted, so later calls find no open editor.
 */
#include "report/ui/EditableListCtrl.h"

#include "report/ui/NumericEdit.h"

#include <QHeaderView>
#include <QMouseEvent>

CEditableListCtrl::CEditableListCtrl(QWidget *parent) : QTableView(parent)
{
    // The view's own editing is off; the only editor is the one BeginEdit opens.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

CEditableListCtrl::~CEditableListCtrl()
{
    DiscardEditor();
}

void CEditableListCtrl::SetEditFlags(quint16 flags)
{
    // For example, flags 0x0100 turn editing off and pass clicks on, while 0x0001 turn editing on
    // with clicks handled here.
    m_editingEnabled = (flags & 0xFF) != 0;
    m_passClicksOn = (flags >> 8) != 0;
}

QRect CEditableListCtrl::GetEditRect() const
{
    const int column = GetEditColumn();
    const QRect row = visualRect(model() ? model()->index(m_editRow, 0) : QModelIndex());
    return QRect(QPoint(horizontalHeader()->sectionViewportPosition(column), row.top()),
                 QSize(horizontalHeader()->sectionSize(column), row.height()));
}

void CEditableListCtrl::BeginEdit()
{
    // Nothing opens while an editor is open, without a model, or when the edit row is outside the
    // model, such as -1 before any click.
    if (m_editor || !model() || m_editRow < 0 || m_editRow >= model()->rowCount())
        return;
    if (!CanEdit())
        return;
    const QModelIndex first = model()->index(m_editRow, 0);
    const QModelIndex last = model()->index(m_editRow, std::max(model()->columnCount() - 1, 0));
    m_editItemRect = visualRect(first).united(visualRect(last));
    auto *editor = new CNumericEdit(viewport());
    editor->SetStartingValue(GetEditValue(m_editRow));
    editor->setGeometry(GetEditRect());
    editor->setFont(font());
    connect(editor, &CNumericEdit::EditEnded, this, &CEditableListCtrl::OnEditorEnded);
    m_editor = editor;
    editor->show();
    editor->setFocus();
    OnEditStarted();
}

void CEditableListCtrl::OnEditorEnded()
{
    CNumericEdit *editor = m_editor;
    if (!editor)
        return;
    // Clearing m_editor first makes another EditEnded or CloseEditor do nothing for this editor.
    m_editor = nullptr;
    const bool enter = editor->WasEnterPressed();
    const bool cancelled = editor->WasEscapePressed();
    const double value = editor->GetValue();
    editor->disconnect(this);
    const bool hadFocus = editor->hasFocus();
    editor->hide();
    // Deletion is deferred because this runs from the editor's own signal.
    editor->deleteLater();
    if (hadFocus)
        setFocus();
    if (!cancelled)
        ApplyEditedValue(value);
    OnEditEnded();
    // The row moves down even after Escape, but only Enter reopens the editor there. A row past
    // the end or one that is not editable ends the chain.
    ++m_editRow;
    if (enter && model() && m_editRow < model()->rowCount() && IsRowEditable(m_editRow))
        BeginEdit();
}

void CEditableListCtrl::CloseEditor()
{
    if (m_editor)
        m_editor->Finish();
}

void CEditableListCtrl::DiscardEditor()
{
    CNumericEdit *editor = m_editor;
    if (!editor)
        return;
    m_editor = nullptr;
    editor->disconnect(this);
    editor->hide();
    editor->deleteLater();
}

void CEditableListCtrl::mousePressEvent(QMouseEvent *event)
{
    // Other buttons, or every click when clicks pass on, get the table's own handling. Left clicks
    // handled here are accepted without it, so no row selection happens.
    if (event->button() != Qt::LeftButton || m_passClicksOn) {
        QTableView::mousePressEvent(event);
        return;
    }
    if (m_editingEnabled)
        OnLeftClick(event->position().toPoint());
    event->accept();
}

void CEditableListCtrl::OnLeftClick(const QPoint &pos)
{
    // Any open edit is applied before the edit row changes.
    CloseEditor();
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return;
    m_editRow = index.row();
    if (index.column() == 0 && IsRowEditable(m_editRow))
        BeginEdit();
}
