#pragma once

#include <QStringList>
#include <QWidget>

#include <algorithm>

// A read-only box that shows a report's extra texts five to a row, or as many as it is told.
class CFiveColumnListBox : public QWidget
{
    Q_OBJECT
public:
    explicit CFiveColumnListBox(QWidget *parent = nullptr);

    void SetTexts(const QStringList &texts) { m_texts = texts; }
    void SetColumnCount(int columns) { m_columns = std::max(columns, 1); }
    int ColumnCount() const { return m_columns; }
    const QStringList &Texts() const { return m_texts; }
    // Shows the texts again after they changed.
    void Refill() { update(); }
    // Where each text is written (its top-left corner).
    QList<QPoint> TextOrigins() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_texts;
    int m_columns = 5;
};
