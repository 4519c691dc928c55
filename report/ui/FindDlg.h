#pragma once

#include <QDialog>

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
};
