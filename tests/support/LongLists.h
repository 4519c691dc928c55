#pragma once
// Long lists shared by the tests that check their reading grows linearly and the benchmarks
// that time it.
#include "tests/support/SurveyBuilder.h"

#include <QByteArray>
#include <QLatin1Char>
#include <QString>

namespace KTest {

// The combo files of a survey of n combos C0, C1, ..., every second one of the medium WAAA
// and the others of a medium GONE the survey lacks, with the choice and remembered lists
// naming every one: the texts of "m_groups.cbg", "combos.cbs" and "combos_2.sel".
struct SLongComboFiles
{
    QByteArray definitions, choice, remembered;
};

inline SLongComboFiles LongComboFiles(int count)
{
    SLongComboFiles files;
    files.definitions = "2\n" + QByteArray::number(count) + "\n";
    files.choice = "2\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "C" + QByteArray::number(i) + "\n";
        files.definitions += name;
        files.choice += name;
        files.remembered += name;
    }
    for (int i = 0; i < count; ++i)
        files.definitions += i % 2 ? "1\nGONE\n" : "1\nWAAA\n";
    return files;
}

// A survey of n respondents, each with a zip of its own, the zips given in descending order
// from n - 1 (five digits, leading zeros); written into the folder, its path returned.
inline QString WriteDistinctZipSurvey(const QString &folder, int count)
{
    CSurveyBuilder b;
    b.AddItem(0, QStringLiteral("MALE"));
    b.AddZipLine();
    for (int r = 0; r < count; ++r) {
        b.AddRespondent();
        b.SetZip(r, QStringLiteral("%1").arg(count - 1 - r, 5, 10, QLatin1Char('0')));
    }
    return b.WriteTo(folder);
}

} // namespace KTest
