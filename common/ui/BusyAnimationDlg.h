#pragma once

#include <QDialog>
#include <QWidget>

#include <memory>

class CBusyGuard;

// The moving picture of a busy window: a ring of dots that turns one step per frame.
class CBusyIndicator : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DotCount = 12;

    CBusyIndicator(int animation, QWidget *parent = nullptr);

    void NextFrame();
    int Frame() const { return m_frame; }
    int PaintCount() const { return m_paints; }
    QSize sizeHint() const override { return QSize(96, 96); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_animation;
    int m_frame = 0;
    int m_paints = 0;
};

// The window shown while a survey loads ("Loading Data...") or a report computes
// ("Computing..."). It opens at once when made and closes when destroyed. The work runs on the
// same thread meanwhile and calls KBusy::Pulse now and then: each pulse turns the picture and
// repaints the windows. No user input reaches any window while it is up.
class CBusyAnimationDlg : public QDialog
{
    Q_OBJECT
public:
    // The pictures: one for computing and one for loading.
    static constexpr int ComputingAnimation = 205;
    static constexpr int LoadingAnimation = 179;

    CBusyAnimationDlg(const QString &caption, int animation, QWidget *parent = nullptr);
    ~CBusyAnimationDlg() override;

    QString Caption() const { return m_caption; }
    int Animation() const { return m_animation; }
    CBusyIndicator *Indicator() const { return m_indicator; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_caption;
    int m_animation;
    CBusyIndicator *m_indicator;
    std::unique_ptr<CBusyGuard> m_guard;
};
