/*
 * Paints a push button by handing the drawing to the nearest CToolTipDialog among its ancestors;
 * with none, it falls back to the style's plain push-button look. The picture name is kept as the
 * "bitmapName" property, which the dialog's DrawItem reads back from any button.
 */
#include "common/ui/OwnerDrawButton.h"

#include "common/ui/ToolTipDialog.h"

#include <QPainter>
#include <QStyleOptionButton>

COwnerDrawButton::COwnerDrawButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

COwnerDrawButton::COwnerDrawButton(const QString &text, const QString &bitmapName, QWidget *parent)
    : QPushButton(text, parent)
{
    SetBitmapName(bitmapName);
}

void COwnerDrawButton::SetBitmapName(const QString &name)
{
    // A dynamic property lets the dialog read the name from a plain QAbstractButton; update
    // repaints with the new picture.
    setProperty("bitmapName", name);
    update();
}

QString COwnerDrawButton::BitmapName() const
{
    return property("bitmapName").toString();
}

void COwnerDrawButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *dialog = qobject_cast<CToolTipDialog *>(w)) {
            dialog->DrawItem(this, painter);
            return;
        }
    }
    CToolTipDialog::DrawDefaultButton(this, painter);
}

void COwnerDrawButton::DrawDefault(QPainter &painter) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}
