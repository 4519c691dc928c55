#include "chart/ui/DrawnGraphWidget.h"

#include "common/UserNotifier.h"
#include "common/ui/WindowHelpers.h"

#include <QPainter>

CDrawnGraphWidget::CDrawnGraphWidget(CGraphWindowBase &graph, QWidget *parent) : QWidget(parent), m_graph(graph)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CDrawnGraphWidget::InstallWindowFactory()
{
    CGraphWindowBase::SetWindowFactory(
        [](CGraphWindowBase &graph, quint32 style, const QRect &rect, QObject *parent, int id) -> IGraphWindow * {
            if (!parent || !parent->isWidgetType())
                return nullptr;
            auto *widget = new CDrawnGraphWidget(graph, static_cast<QWidget *>(parent));
            widget->setObjectName(QStringLiteral("drawnGraph%1").arg(id));
            widget->setGeometry(rect);
            // Style bit 0x10000000 asks for a visible window.
            widget->setVisible(style & 0x10000000u);
            return widget;
        });
}

void CDrawnGraphWidget::paintEvent(QPaintEvent *)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), ColorFromRef(m_graph.BackgroundColor()));
        m_graph.Draw(painter, rect());
    }
    // A title that did not fit is told once painting is over, by the window the graphs
    // live in when it can tell the user.
    CGraphTitleSet *titles = m_graph.TitleSet();
    if (!titles)
        return;
    auto *notifier = dynamic_cast<IUserNotifier *>(parentWidget());
    for (int placement = 0; placement < CGraphTitleSet::kCount; ++placement)
        KWindow::ReportLabelOverflowLater(this, titles->Label(placement), notifier ? *notifier : AppNotifier());
}
