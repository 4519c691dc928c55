/*
 * CDialogToolTip shows its own tip window for controls registered with a text and watches each
 * control through an event filter: a ToolTip event shows the text near the cursor, and leaving,
 * clicking, typing, hiding or deactivating hides it, as does a single-shot timer. CToolTipDialog
 * creates that helper the first time it is shown, in OnInitDialog, which then calls AddToolTips;
 * tips added before then are dropped. It also paints owner-drawn buttons from named pictures,
 * replacing marker colours with palette colours and falling back to the style's look when no
 * picture loads.
 */
#include "common/ui/ToolTipDialog.h"

#include "common/ui/ButtonImages.h"
#include "common/ui/OwnerDrawButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QPushButton>

CDialogToolTip::CDialogToolTip(QDialog *dialog) : QObject(dialog), m_dialog(dialog)
{
    // The tip has no parent, so it is a top-level window of its own, and the destructor deletes
    // it.
    m_tip = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_tip->setObjectName(QStringLiteral("toolTipWindow"));
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setWordWrap(true);
    m_tip->setContentsMargins(MarginX, MarginY, MarginX, MarginY);
    m_tip->setMaximumWidth(MaxTipWidth + 2 * MarginX);
    m_tip->setFrameShape(QFrame::Box);
    m_tip->setForegroundRole(QPalette::ToolTipText);
    m_tip->setBackgroundRole(QPalette::ToolTipBase);
    m_tip->setAutoFillBackground(true);

    // The desktop's tip stays up about ten double-click times; ours stays three times as long,
    // within the 16 bits the delay is kept in.
    const int usual = 10 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // A 500 ms double-click interval gives 5000 ms as the usual time and 15000 ms here; any
    // interval over 2184 ms is capped at 65535.
    m_autoPop = qMin(3 * usual, 0xFFFF);
    m_popTimer.setSingleShot(true);
    connect(&m_popTimer, &QTimer::timeout, this, &CDialogToolTip::HideTip);
}

CDialogToolTip::~CDialogToolTip()
{
    delete m_tip;
}

void CDialogToolTip::RemoveTool(QWidget *control)
{
    if (!control)
        return;
    if (m_tips.remove(control))
        control->removeEventFilter(this);
}

void CDialogToolTip::AddTool(QWidget *control, const QString &text)
{
    if (!control)
        return;
    if (!m_tips.contains(control)) {
        control->installEventFilter(this);
        // Dropping a destroyed control keeps the map from holding a dangling pointer that a later
        // event could match.
        connect(control, &QObject::destroyed, this, [this, control] { m_tips.remove(control); });
    }
    // Adding the same control again only replaces its text; the filter and the connection are made
    // once.
    m_tips.insert(control, text);
}

void CDialogToolTip::AddTool(const QString &controlName, const QString &text)
{
    AddTool(m_dialog->findChild<QWidget *>(controlName), text);
}

bool CDialogToolTip::ShowTip(QWidget *control, const QPoint &globalPos)
{
    const auto it = m_tips.constFind(control);
    // An empty text counts as no tip, so the event goes on to Qt's own handling.
    if (it == m_tips.constEnd() || it->isEmpty())
        return false;
    m_tip->setText(*it);
    m_tip->adjustSize();
    // The tip is placed 2 pixels right of and 16 below the cursor.
    m_tip->move(globalPos + QPoint(2, 16));
    m_tip->show();
    m_tip->raise();
    // Each showing restarts the timer, so the tip hides m_autoPop milliseconds after it was last
    // shown.
    m_popTimer.start(m_autoPop);
    return true;
}

void CDialogToolTip::HideTip()
{
    m_popTimer.stop();
    m_tip->hide();
}

bool CDialogToolTip::IsTipShown() const
{
    return m_tip->isVisible();
}

QString CDialogToolTip::ShownText() const
{
    return m_tip->isVisible() ? m_tip->text() : QString();
}

bool CDialogToolTip::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control || !m_tips.contains(control))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ToolTip:
        // Returning true consumes the event so Qt's own tooltip does not appear as well.
        if (ShowTip(control, static_cast<QHelpEvent *>(event)->globalPos()))
            return true;
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        HideTip();
        break;
    default:
        break;
    }
    // Events that hide the tip are still passed on, so the control handles its own presses and
    // keys.
    return QObject::eventFilter(watched, event);
}

CToolTipDialog::CToolTipDialog(QWidget *parent) : QDialog(parent) {}

CToolTipDialog::~CToolTipDialog()
{
    delete m_toolTip;
    m_toolTip = nullptr;
}

void CToolTipDialog::setVisible(bool visible)
{
    // OnInitDialog runs once, on the first show and before the dialog becomes visible, so
    // subclasses fill their controls before they appear.
    if (visible && !m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

bool CToolTipDialog::OnInitDialog()
{
    if (!m_toolTip)
        m_toolTip = new CDialogToolTip(this);
    AddToolTips();
    return true;
}

void CToolTipDialog::EndDuringInit(int result)
{
    m_endedDuringInit = true;
    // Queued, so done runs from the event loop after the current call returns, not inside
    // OnInitDialog.
    QMetaObject::invokeMethod(this, [this, result] { done(result); }, Qt::QueuedConnection);
}

void CToolTipDialog::RemoveToolTip(QWidget *control)
{
    if (m_toolTip)
        m_toolTip->RemoveTool(control);
}

void CToolTipDialog::RemoveToolTip(const QString &controlName)
{
    RemoveToolTip(findChild<QWidget *>(controlName));
}

void CToolTipDialog::AddToolTip(QWidget *control, const QString &text)
{
    // Before the first show there is no helper, and the call silently does nothing.
    if (m_toolTip)
        m_toolTip->AddTool(control, text);
}

void CToolTipDialog::AddToolTip(const QString &controlName, const QString &text)
{
    if (m_toolTip)
        m_toolTip->AddTool(controlName, text);
}

void CToolTipDialog::DrawDefaultButton(QAbstractButton *button, QPainter &painter)
{
    if (auto *owned = qobject_cast<COwnerDrawButton *>(button)) {
        owned->DrawDefault(painter);
        return;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // A button that is not a COwnerDrawButton has its style option built by hand from its text,
    // icon and pressed state.
    option.state |= button->isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (auto *push = qobject_cast<QPushButton *>(button); push && push->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
}

void CToolTipDialog::DrawBitmapButton(QAbstractButton *button, const QString &baseName, int width, int height,
                                      QPainter &painter)
{
    if (baseName.isEmpty()) {
        DrawDefaultButton(button, painter);
        return;
    }
    // The picture's name is the base name plus "D" while the button is held down and "U"
    // otherwise: "Print" loads "PrintD" when pressed.
    QImage image = KButtonImages::Load(baseName + (button->isDown() ? QStringLiteral("D") : QStringLiteral("U")));
    if (image.isNull()) {
        // A picture we do not have: the button still shows, in the default look.
        DrawDefaultButton(button, painter);
        return;
    }
    RecolorBitmap(image);
    StretchBitmap(painter, image, 0, 0, width, height);
}

void CToolTipDialog::RecolorBitmap(QImage &image) const
{
    // Converting to a 32-bit format lets each scan line be read as QRgb pixels.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const QPalette pal = palette();
    const QRgb face = pal.color(QPalette::Button).rgb();
    const QRgb highlight = pal.color(QPalette::Light).rgb();
    const QRgb shadow = pal.color(QPalette::Dark).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced opaque only for the comparison, so a marker pixel matches whatever
            // its alpha: pure red becomes the button face, pure green the light colour, pure blue
            // the dark colour.
            const QRgb pixel = line[x] | 0xFF000000u;
            if (pixel == qRgb(255, 0, 0))
                line[x] = face;
            else if (pixel == qRgb(0, 255, 0))
                line[x] = highlight;
            else if (pixel == qRgb(0, 0, 255))
                line[x] = shadow;
        }
    }
}

void CToolTipDialog::StretchBitmap(QPainter &painter, const QImage &image, int x, int y, int width,
                                   int height) const
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The image is scaled to fill the whole rectangle, without keeping its aspect ratio.
    painter.drawImage(QRect(x, y, width, height), image);
    painter.restore();
}

void CToolTipDialog::DrawItem(QAbstractButton *button, QPainter &painter)
{
    // The name is the property that COwnerDrawButton::SetBitmapName sets; a button without it
    // gives an empty name and the default look.
    DrawBitmapButton(button, button->property("bitmapName").toString(), button->width(), button->height(), painter);
}
