/*
 * Shows a small modal window with a turning ring of dots while work runs on the user-interface
 * thread. Once the window shows, the dialog makes a CBusyGuard whose tick moves the indicator one
 * frame at every flush. The indicator paints from its frame number alone. Destroying the dialog
 * ends the guard and then hides the window.
 */
#include "common/ui/BusyAnimationDlg.h"

#include "common/ui/BusyGuard.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

CBusyIndicator::CBusyIndicator(int animation, QWidget *parent) : QWidget(parent), m_animation(animation)
{
    setObjectName(QStringLiteral("animation"));
    setMinimumSize(64, 64);
}

void CBusyIndicator::NextFrame()
{
    // Wraps after 11 back to 0, so the frame always names one of the 12 dots.
    m_frame = (m_frame + 1) % DotCount;
    update();
}

void CBusyIndicator::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = qMin(width(), height()) / 2.0 - 8.0;
    // Loading turns the other way and in another colour than computing.
    const bool loading = m_animation == CBusyAnimationDlg::LoadingAnimation;
    const QColor base = loading ? QColor(32, 128, 64) : QColor(0, 96, 160);
    for (int i = 0; i < DotCount; ++i) {
        // Computing: a dot's age is frame minus i, so at frame 3 dot 3 is newest and dot 2 is one
        // step old. Loading adds i instead, so the newest dot moves the other way. Adding 24 keeps
        // the value positive before the modulo.
        const int age = (m_frame - (loading ? -i : i) + 2 * DotCount) % DotCount;
        QColor colour = base;
        colour.setAlphaF(1.0 - age / double(DotCount));
        const double angle = 2.0 * M_PI * i / DotCount;
        const QPointF at = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(at, 5.0, 5.0);
    }
}

CBusyAnimationDlg::CBusyAnimationDlg(const QString &caption, int animation, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_caption(caption), m_animation(animation)
{
    setObjectName(QStringLiteral("busyDialog"));
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    m_indicator = new CBusyIndicator(animation, this);
    auto *text = new QLabel(caption, this);
    text->setObjectName(QStringLiteral("caption"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_indicator, 1, Qt::AlignCenter);
    layout->addWidget(text);
    setMinimumWidth(220);

    // Shown before the guard exists, so the guard's first Flush paints this window and records it
    // as the modal window whose input is swallowed.
    show();
    raise();
    m_guard = std::make_unique<CBusyGuard>([this] { m_indicator->NextFrame(); });
    m_guard->Flush();
}

CBusyAnimationDlg::~CBusyAnimationDlg()
{
    m_guard.reset();
    hide();
}

void CBusyAnimationDlg::closeEvent(QCloseEvent *event)
{
    // The window goes when the work is done, not before.
    event->ignore();
}

void CBusyAnimationDlg::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}
