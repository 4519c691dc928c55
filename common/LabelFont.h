#pragma once

#include <QFont>

class QPainter;
class QRect;

// A font that keeps a fixed proportion to the box it is drawn in: its pixel height is the
// box's width (or height, for vertical boxes) times the ratio. Calibrating it from a font the
// user chose sets the ratio so that the chosen size holds for the current box.
class CLabelFont
{
public:
    // An Arial font of 12 points with the given weight (0 means normal) and the given ratio.
    CLabelFont(double ratio, int weight);
    virtual ~CLabelFont() = default;

    // Makes the font described the current one and sets the ratio to its pixel height in the
    // painter's device divided by the extent last sized for (0 when that extent is 0).
    virtual void Calibrate(QPainter &painter, const QFont &description);
    virtual void SetRatio(double ratio) { m_ratio = ratio; }
    // Sizes the font to the box: the extent is the box's height when vertical, else its width;
    // the pixel height is the extent times the ratio, truncated.
    virtual void CreateForRect(QPainter &painter, const QRect &box, bool vertical);
    virtual QFont GetFont() const { return m_font; }
    virtual QFont GetLogFont() const { return m_font; }
    virtual void CreatePointFont(const QFont &description) { NewFont(description); }
    virtual void NewFont(const QFont &font) { m_font = font; }

    double Ratio() const { return m_ratio; }
    int Extent() const { return m_extent; }

    // The angle of the text in tenths of a degree, counter-clockwise (900: reads bottom-up).
    int Escapement() const { return m_escapement; }
    void SetEscapement(int tenths) { m_escapement = tenths; }

private:
    double m_ratio = 0.0;
    QFont m_font;
    int m_extent = 0;
    int m_escapement = 0;
};
