#pragma once

#include <QPlainTextEdit>

// A text box that shows plain text the user cannot change: typed characters and left clicks
// have no effect. Texts from data files go in as they are, never read as markup.
class CReadOnlyEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CReadOnlyEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
