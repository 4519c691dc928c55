#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

// Pictures saved as BMP files of 32 bits per pixel: a 14-byte file header, a 40-byte
// information header, then the rows bottom-up, every pixel as blue, green, red and 0.
class CBmpFile
{
public:
    static QByteArray Bytes(const QImage &image);
    // Writes the file whole or not at all; raises CKelvoError "Could not open <path>" when it
    // cannot be created and "Could not save to <path>" when writing it fails; in both cases an
    // old file stays as it was.
    static void Save(const QImage &image, const QString &path);
};
