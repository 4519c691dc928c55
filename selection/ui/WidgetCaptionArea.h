#pragma once

#include "selection/CaptionArea.h"

class QWidget;

// The caption area of a window: its own font's widths over its client width.
class CWidgetCaptionArea : public ICaptionArea
{
public:
    explicit CWidgetCaptionArea(const QWidget *widget) : m_widget(widget) {}
    int TextWidth(const QString &text) const override;
    int ClientWidth() const override;

private:
    const QWidget *m_widget;
};
