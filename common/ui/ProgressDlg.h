#pragma once

#include "common/Range.h"

#include <QDialog>

#include <memory>

class CBusyGuard;
class QProgressBar;

// A progress bar window for long computations: it opens when made, with the bar's range from
// low to high and a step of one, advances one step per StepIt and closes when destroyed. Like
// the busy window it keeps the windows painted and lets no user input through meanwhile.
class CProgressDlg : public QDialog
{
    Q_OBJECT
public:
    CProgressDlg(const QString &caption, int low, int high, QWidget *parent = nullptr);
    CProgressDlg(const QString &caption, const CRange &range, QWidget *parent = nullptr)
        : CProgressDlg(caption, range.GetStart(), range.GetEnd(), parent) {}
    ~CProgressDlg() override;

    void StepIt();
    int Value() const;
    int Minimum() const;
    int Maximum() const;
    QString Caption() const { return m_caption; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_caption;
    QProgressBar *m_bar;
    std::unique_ptr<CBusyGuard> m_guard;
};
