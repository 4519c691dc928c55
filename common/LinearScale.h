#pragma once

// A pair of scale factors applied to x and y values (for example device pixels to
// millimetres: 25.4 divided by the device's pixels per inch). Both are -1 until set.
class CLinearScale
{
public:
    void SetFactors(double x, double y)
    {
        m_x = x;
        m_y = y;
    }
    double ScaleX(int value) const { return value * m_x; }
    double ScaleY(int value) const { return value * m_y; }

private:
    double m_x = -1.0;
    double m_y = -1.0;
};
