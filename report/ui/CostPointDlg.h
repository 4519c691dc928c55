#pragma once

#include <QDialog>

class QLineEdit;

// Asks for a cost-per-point objective ("100" at first) and whether it applies to every row
// of the schedule or to the selected rows. exec() gives ApplyToAll, ApplyToSelections or
// Cancelled (also for Escape and the window's close button).
class CCostPointDlg : public QDialog
{
    Q_OBJECT
public:
    enum Result { ApplyToSelections = 0, ApplyToAll = 1, Cancelled = 2 };

    explicit CCostPointDlg(QWidget *parent = nullptr);

    // The edit's text read as a number as far as it is one (none is 0), taken by the button
    // that ended the dialog.
    double GetObjective() const { return m_objective; }
    QLineEdit *Edit() const { return m_edit; }

    void reject() override { done(Cancelled); }

private:
    void EndWith(Result result);

    double m_objective = 0.0;
    QLineEdit *m_edit;
};
