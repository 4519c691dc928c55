#pragma once

#include <QWidget>

// The survey caption above the report menus: a left text, three centred lines and a right
// text, in Arial 14 pixels on the window colour.
class CCaptionPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CCaptionPanel(QWidget *parent = nullptr);

    // left = " " + left; centre = the three centre lines; right = right + " ".
    virtual void SetTexts(const QString &left, const QString &centre1, const QString &right,
                          const QString &centre2, const QString &centre3);

    QString LeftText() const { return m_left; }
    QString CentreText() const { return m_centre; }
    QString RightText() const { return m_right; }
    // The rectangle the three texts are drawn in.
    QRect TextRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_left;
    QString m_centre;
    QString m_right;
};
