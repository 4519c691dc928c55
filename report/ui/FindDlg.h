#pragma once

#include <QDialog>
#include <QList>
#include <QMargins>
#include <QRect>

class QLineEdit;

// The "Find" box over a report window. It is modeless: the window keeps one and replaces it
// when a new one is opened. "&Next" takes the edit field's text upper-cased and trimmed and
// asks the window to search (NextRequested); the window counts the matches (SetCount) and
// steps through them (Advance). Typing in the field starts over from the first match.
class CFindDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CFindDlg(QWidget *owner);

    // Position 0, count 0, no search text.
    virtual void Reset();
    virtual QString GetText() const { return m_text; }
    virtual int GetPosition() const { return m_position; }
    virtual bool IsAtEnd() const { return m_position >= m_count; }
    virtual void SetCount(int count) { m_count = count; }
    virtual void Advance() { ++m_position; }

    QLineEdit *TextEdit() const { return m_edit; }
    // Screen areas the box must not cover when it opens (the owner's buttons, the grid's
    // current row), in global coordinates.
    void SetKeepClear(const QList<QRect> &areas) { m_keepClear = areas; }
    // Where the inside of a box of the given size opens when the window manager's frame
    // around it has the given margins. The frame is what must stay clear: centred across the
    // owner, at the first of these heights where it covers none of the areas and stays on the
    // screen: just below each area in turn, just above each area in turn, at the screen's
    // top, at the owner's bottom. When every height covers something, the frame goes to the
    // screen's top.
    static QPoint ChoosePlace(const QRect &screen, const QRect &owner, const QSize &size, const QMargins &frame,
                              const QList<QRect> &keepClear);
    // The "&Next" button: takes the text and asks the owner to search.
    void OnNext();

signals:
    void NextRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_edit = nullptr;
    QString m_text;
    int m_position = 0;
    int m_count = 0;
    bool m_placed = false;
    QList<QRect> m_keepClear;
};
