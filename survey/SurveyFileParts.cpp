/*
 * Writes the fields in their fixed order into one byte array, each text as a length followed by
 * its Latin-1 bytes.
 */
#include "survey/SurveyFileParts.h"

QByteArray CSurveyFileParts::StreamBytes() const
{
    QByteArray out;
    auto putInt = [&](int v) {
        // Bytes go least significant first, so 5 becomes 05 00 00 00.
        const quint32 u = static_cast<quint32>(v);
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((u >> (8 * i)) & 0xFF);
    };
    auto putText = [&](const QString &text) {
        const QByteArray bytes = text.toLatin1();
        putInt(static_cast<int>(bytes.size()));
        out += bytes;
    };
    putText(number);
    for (int i = 0; i < 4; ++i)
        putText(header.value(i));
    putText(lineCount.isEmpty() ? QString::number(lines.size()) : lineCount);
    for (const QString &line : lines)
        putText(line);
    putText(blockLength.isEmpty() ? QString::number(block.size()) : blockLength);
    out += block;
    return out;
}
