#pragma once

#include <QWidget>

class CChartModel;

// The window of a chart: paints its chart, keeps the chart's size in step with its own and
// turns a mouse click into the chart's status (1), which the program reads and resets.
class CChartWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CChartWidget(QWidget *parent = nullptr);

    CChartModel *Chart() const { return m_chart; }

    // Makes chart windows widgets from now on whenever the parent is a widget.
    static void InstallWindowFactory();

signals:
    // The chart was clicked; its status is 1 until the program sets it back.
    void ChartClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    CChartModel *m_chart;
};
