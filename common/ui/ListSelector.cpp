/*
 * Wraps a QListWidget that Create sets. Until then, or with a null list, every other call does
 * nothing and returns an empty value.
 */
#include "common/ui/ListSelector.h"

#include <QListWidget>

QFont CListSelector::GetFont() const
{
    return m_list ? m_list->font() : QFont();
}

QRect CListSelector::GetClientRect() const
{
    return m_list ? m_list->viewport()->rect() : QRect();
}

void CListSelector::Invalidate()
{
    if (m_list)
        m_list->viewport()->update();
}

QString CListSelector::GetTextUpper(int index) const
{
    if (!m_list || !m_list->item(index))
        return QString();
    return m_list->item(index)->text().toUpper();
}

int CListSelector::GetCount() const
{
    return m_list ? m_list->count() : 0;
}

void CListSelector::AddString(const QString &text)
{
    if (m_list)
        m_list->addItem(text);
}

void CListSelector::SetSelection(const QList<int> &indexes)
{
    if (!m_list || indexes.isEmpty())
        return;
    // Single selection uses only the first index and ignores the rest.
    if (!m_multiple) {
        m_list->setCurrentRow(indexes.first());
        return;
    }
    // Rows already selected stay selected, and indexes with no row are skipped.
    for (int index : indexes) {
        if (QListWidgetItem *item = m_list->item(index))
            item->setSelected(true);
    }
}

bool CListSelector::GetSelection(QList<int> &indexes) const
{
    indexes.clear();
    if (!m_list)
        return false;
    if (m_multiple) {
        // Scans every row, so indexes come out in row order whatever order they were selected in.
        for (int i = 0; i < m_list->count(); ++i) {
            if (m_list->item(i)->isSelected())
                indexes.append(i);
        }
    } else {
        // Reads the selected item, not the current row, so a current row that is not selected
        // gives no index.
        const QList<QListWidgetItem *> selected = m_list->selectedItems();
        if (!selected.isEmpty())
            indexes.append(m_list->row(selected.first()));
    }
    return !indexes.isEmpty();
}

void CListSelector::Create(int mode, QListWidget *list)
{
    m_list = list;
    m_multiple = mode != SingleMode;
    m_boldFont = QFont(QStringLiteral("Arial"));
    m_boldFont.setPixelSize(12);
    m_boldFont.setWeight(QFont::Bold);
    if (!m_list)
        return;
    // Extended selection allows Shift and Ctrl clicks in multiple mode.
    m_list->setSelectionMode(m_multiple ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
    m_list->setFont(m_boldFont);
}
