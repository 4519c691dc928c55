#pragma once

#include <QColor>
#include <QtGlobal>

// A colour as the program stores it in settings and files: the 32-bit value 0x00BBGGRR
// (red in the low byte), written as its decimal text.
using KColorRef = quint32;

constexpr KColorRef MakeColorRef(int red, int green, int blue)
{
    return static_cast<KColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

inline QColor ColorFromRef(KColorRef ref)
{
    return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF),
                  static_cast<int>((ref >> 16) & 0xFF));
}

inline KColorRef RefFromColor(const QColor &color)
{
    return MakeColorRef(color.red(), color.green(), color.blue());
}
