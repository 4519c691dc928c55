#pragma once

#include <QFont>
#include <QList>
#include <QString>

class QListWidget;
class QPainter;
class QRect;

// Drives a list box in single or multiple selection with one interface: the callers read and
// set the selection as a list of row indexes whatever the mode.
class CListSelector
{
public:
    // Mode 1 is single selection; any other mode is multiple (extended) selection.
    static constexpr int SingleMode = 1;

    CListSelector() = default;
    virtual ~CListSelector() = default;

    virtual QFont GetFont() const;
    virtual QRect GetClientRect() const;
    virtual void Invalidate();
    virtual QString GetTextUpper(int index) const;
    virtual int GetCount() const;
    virtual void AddString(const QString &text);
    virtual void SetSelection(const QList<int> &indexes);
    // Emptied, then the selected rows in order (multiple) or the current row when there is one
    // (single). True when the list is not empty.
    virtual bool GetSelection(QList<int> &indexes) const;
    // Takes over the list box: sets its selection mode and a bold Arial font.
    virtual void Create(int mode, QListWidget *list);

    bool IsMultiple() const { return m_multiple; }
    QListWidget *List() const { return m_list; }

private:
    bool m_multiple = false;
    QFont m_boldFont;
    QListWidget *m_list = nullptr;
};
