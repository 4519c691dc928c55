#pragma once

#include <QFont>
#include <QString>

#include <functional>

// The place where a respondent-base caption will be shown: how wide a text is in its font,
// and how much room it has. A window implements it (selection/ui/WidgetCaptionArea.h); code
// without a window measures with a font, and tests with any width function.
class ICaptionArea
{
public:
    virtual ~ICaptionArea() = default;
    virtual int TextWidth(const QString &text) const = 0;
    virtual int ClientWidth() const = 0;
};

// Measures with the metrics of a font over a given width, for headless callers.
class CFontCaptionArea : public ICaptionArea
{
public:
    CFontCaptionArea(const QFont &font, int clientWidth);
    int TextWidth(const QString &text) const override;
    int ClientWidth() const override { return m_clientWidth; }

private:
    QFont m_font;
    int m_clientWidth;
};

// Measures with a function the caller supplies.
class CMeasuredCaptionArea : public ICaptionArea
{
public:
    CMeasuredCaptionArea(std::function<int(const QString &)> measure, int clientWidth)
        : m_measure(std::move(measure)), m_clientWidth(clientWidth) {}
    int TextWidth(const QString &text) const override { return m_measure(text); }
    int ClientWidth() const override { return m_clientWidth; }

private:
    std::function<int(const QString &)> m_measure;
    int m_clientWidth;
};
