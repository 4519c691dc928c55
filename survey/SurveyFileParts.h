#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The sections of an uncompressed survey stream, in the order the loader reads them: the
// survey number, four header texts, the count and text of the item definition lines, and the
// length and bytes of the respondent block. Every text is written as a 32-bit little-endian
// length followed by its Latin-1 bytes. Used to write generated and test surveys; a count or
// length given as text is written as it stands, so damaged files can be made on purpose.
struct CSurveyFileParts
{
    QString number = QStringLiteral("1");
    QStringList header;      // four texts
    QStringList lines;       // definition lines
    QString lineCount;       // empty: the number of lines
    QByteArray block;        // respondent records
    QString blockLength;     // empty: the size of the block

    QByteArray StreamBytes() const;
};
