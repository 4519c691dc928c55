#pragma once

#include <QLineEdit>

// The in-place editor of a grid value: it takes digits and "." (control keys work as
// usual), and ends on Enter, Escape or the loss of the focus. Ending reads the value once:
// -1 for an empty text, else the text as a number; Escape cancels, so no value is applied.
class CNumericEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CNumericEdit(QWidget *parent = nullptr);

    // The value that Escape gives back.
    virtual void RestoreValue() { m_value = m_startingValue; }
    virtual void SetStartingValue(double value) { m_startingValue = value; }
    virtual bool WasEnterPressed() const { return m_enterPressed; }
    virtual bool WasEscapePressed() const { return m_escapePressed; }
    // Reads the text into the value (see above).
    virtual void ReadValue();
    virtual double GetValue() const { return m_value; }
    bool IsFinished() const { return m_finished; }

    // Ends the edit: reads the value and reports it, once.
    void Finish();

signals:
    // The edit is over; the grid applies the value unless Escape was pressed.
    void EditEnded();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_enterPressed = false;
    bool m_escapePressed = false;
    bool m_finished = false;
    double m_value = -1.0;
    double m_startingValue = 0.0;
};
