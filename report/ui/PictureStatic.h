#pragma once

#include <QAbstractButton>

// A clickable strip that shows its text as a link (blue, underlined, one centred line cut
// with "...") and a pointing-hand cursor; the main dialog's base strip.
class CPictureStatic : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CPictureStatic(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
