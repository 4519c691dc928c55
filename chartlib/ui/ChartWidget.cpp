/*
 * Shows a CChartModel in a Qt widget: the widget becomes the model's window and repaints whenever
 * the model reports a change. Paint, resize and left-button events are handed to the model, and
 * InstallWindowFactory lets KChartLib create such widgets under a widget parent.
 */
#include "chartlib/ui/ChartWidget.h"

#include "chartlib/ChartModel.h"

#include <QMouseEvent>
#include <QPainter>

CChartWidget::CChartWidget(QWidget *parent) : QWidget(parent), m_chart(new CChartModel(this))
{
    m_chart->SetWindow(this);
    // Qt skips erasing the background before paintEvent, so Draw must cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_chart, &CChartModel::Changed, this, qOverload<>(&QWidget::update));
    connect(m_chart, &CChartModel::Clicked, this, &CChartWidget::ChartClicked);
}

void CChartWidget::InstallWindowFactory()
{
    KChartLib::SetWindowFactory([](quint32 style, const QRect &rect, QObject *parent, int id) -> CChartModel * {
        // A missing or non-widget parent gets no window.
        if (!parent || !parent->isWidgetType())
            return nullptr;
        auto *widget = new CChartWidget(static_cast<QWidget *>(parent));
        widget->setObjectName(QStringLiteral("chart%1").arg(id));
        widget->setGeometry(rect);
        // Style bit 0x10000000 asks for a visible window.
        widget->setVisible(style & 0x10000000u);
        // The caller gets the model; the parent widget owns the new widget.
        return widget->Chart();
    });
}

void CChartWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_chart->Draw(painter, QRectF(rect()));
}

void CChartWidget::resizeEvent(QResizeEvent *event)
{
    m_chart->SetWindowSize(QSizeF(size()));
    QWidget::resizeEvent(event);
}

void CChartWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_chart->Click(event->position());
    QWidget::mousePressEvent(event);
}
