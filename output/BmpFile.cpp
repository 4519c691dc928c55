/*
 * Turns a picture into BMP bytes and saves them. Bytes converts the picture to 32-bit RGB, writes
 * the 14-byte file header and the 40-byte information header, then the pixels bottom row first.
 * Save passes those bytes to KSave::Write and turns each failing result into a CKelvoError.
 */
#include "output/BmpFile.h"

#include "common/KelvoError.h"
#include "common/SaveFile.h"


namespace {

// Little-endian: the low byte goes first.
void PutU16(QByteArray &out, quint16 value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(QByteArray &out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray CBmpFile::Bytes(const QImage &source)
{
    // After the conversion, each pixel is one QRgb word, so scan lines can be read as QRgb arrays.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const quint32 w = static_cast<quint32>(image.width());
    const quint32 h = static_cast<quint32>(image.height());
    // Four bytes a pixel need no row padding; for example, a 3×2 picture gives 24 bytes and a file
    // size of 78.
    const quint32 size = w * h * 4;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(54 + size));
    // File header.
    out.append("BM", 2);
    PutU32(out, size + 54);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU32(out, 54);
    // Information header.
    PutU32(out, 40);
    PutU32(out, w);
    // A positive height marks the rows as stored bottom-up, as the loop below writes them.
    PutU32(out, h);
    PutU16(out, 1);
    PutU16(out, 32);
    // Compression 0 means uncompressed; the four zeros after the size fill the resolution and
    // colour-count fields.
    PutU32(out, 0);
    PutU32(out, size);
    for (int i = 0; i < 4; ++i)
        PutU32(out, 0);
    // Pixels, bottom row first.
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
            // The fourth byte is always zero, so any alpha is dropped.
            out.append('\0');
        }
    }
    return out;
}

void CBmpFile::Save(const QImage &image, const QString &path)
{
    switch (KSave::Write(path, Bytes(image))) {
    case KSave::EResult::Saved:
        return;
    case KSave::EResult::NotOpened:
        throw CKelvoError(QStringLiteral("Could not open ") + path);
    // Both results fall through to the generic could-not-save error.
    case KSave::EResult::NotWritten:
    case KSave::EResult::Refused:
        break;
    }
    throw CKelvoError(KSave::CouldNotSaveTo(path));
}
