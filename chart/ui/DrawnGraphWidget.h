#pragma once

#include "chart/GraphWindowBase.h"

#include <QWidget>

// The window of a drawn graph: it fills its background with the graph's colour, has the graph
// draw its titles and body, and after painting tells the user once about a title that did
// not fit.
class CDrawnGraphWidget : public QWidget, public IGraphWindow
{
    Q_OBJECT
public:
    CDrawnGraphWidget(CGraphWindowBase &graph, QWidget *parent);

    CGraphWindowBase &Graph() { return m_graph; }

    // Makes drawn graphs' windows widgets from now on whenever the parent is a widget.
    static void InstallWindowFactory();

    // ---- IGraphWindow ----
    QObject *Object() override { return this; }
    void Invalidate() override { update(); }
    QRect ClientRect() const override { return rect(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CGraphWindowBase &m_graph;
};
