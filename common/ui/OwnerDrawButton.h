#pragma once

#include <QPushButton>

class QPainter;

// A push button that its dialog paints: the nearest CToolTipDialog above it draws it through
// DrawItem (by default the picture named by the button's bitmap name). Outside such a dialog
// it looks like a plain push button.
class COwnerDrawButton : public QPushButton
{
    Q_OBJECT
public:
    explicit COwnerDrawButton(const QString &text, QWidget *parent = nullptr);
    COwnerDrawButton(const QString &text, const QString &bitmapName, QWidget *parent = nullptr);

    void SetBitmapName(const QString &name);
    QString BitmapName() const;
    // Paints the button the way a plain push button looks.
    void DrawDefault(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
