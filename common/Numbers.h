#pragma once

#include <QByteArray>
#include <QString>

// Number parsing and formatting with the C library's rules, whatever the user's locale:
// a decimal point is always ".", and parsing stops at the first character that cannot
// continue the number, as atoi/atof do.
namespace KNum {

// atoi: leading blanks, an optional sign, then decimal digits; 0 when none. Values outside
// the int range are clamped to it.
int Atoi(const char *text);
int Atoi(const QByteArray &text);
int Atoi(const QString &text);

// atof: leading blanks, then the longest prefix that reads as a decimal floating-point
// number (with optional exponent), "inf" or "nan"; 0.0 when none.
double Atof(const char *text);
double Atof(const QByteArray &text);
double Atof(const QString &text);

// printf-style formatting in the C locale.
QString Format(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The same into a caller's buffer, as snprintf: the length of the whole text, which was cut
// to fit when it is size or more; negative on an error.
int FormatTo(char *buffer, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));

// The shortest text that reads back as exactly the same double ("0.1", "29", "1e+25").
QString Shortest(double value);

} // namespace KNum
