#pragma once

#include <QString>

// Which of two value columns a report's graphs show: each view has a type (the column to
// graph) and a word for it ("Persons", "Ratings"); page titles end in the current view's word.
class CViewSwitch
{
public:
    // Switches to the other view and returns its index.
    int Toggle()
    {
        m_current = 1 - m_current;
        return m_current;
    }
    void SetView(int i, int type)
    {
        if (i == 0 || i == 1)
            m_views[i].type = type;
    }
    void SetView(int i, int type, const QString &text)
    {
        SetView(i, type);
        SetViewText(i, text);
    }
    void SetViewText(int i, const QString &text)
    {
        if (i == 0 || i == 1)
            m_views[i].text = text;
    }
    // The title up to and including its last blank, then the current view's word.
    QString ReplaceViewWord(const QString &title) const
    {
        const qsizetype blank = title.lastIndexOf(QLatin1Char(' '));
        return title.left(blank + 1) + m_views[m_current].text;
    }
    int GetViewType() const { return m_views[m_current].type; }
    QString GetViewText() const { return m_views[m_current].text; }
    int GetCurrent() const { return m_current; }

private:
    struct View
    {
        int type = 0;
        QString text;
    };
    View m_views[2];
    int m_current = 0;
};
