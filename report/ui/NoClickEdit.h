#pragma once

#include <QLineEdit>

// An edit field that ignores the left mouse button: a click neither gives it the focus nor
// moves its caret.
class CNoClickEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CNoClickEdit(QWidget *parent = nullptr) : QLineEdit(parent) { setFocusPolicy(Qt::TabFocus); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
