#include "survey/ThirdPartyData.h"

#include "common/KelvoError.h"
#include "common/UserFolders.h"
#include "survey/Survey.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// A survey whose radio block is WAAA, WBBB, WAAA/WBBB (a combo of positions 1 and 2),
// WBAD (a combo with one part "none"), WFAR (a part past the stations), then a TV station.
// Four adults of weights 1, 2, 1 and 1.5 (100, 200, 100, 150): WAAA is heard by r0, r1 and r3
// (weight 450), WBBB by nobody.
class RadioSurvey : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTest::CSurveyBuilder b;
        b.AddItem(0, "MALE");
        b.AddItem(0, "FEMALE");
        using M = KTest::CSurveyBuilder::Media;
        M combo{"WAAA/WBBB", 1, 1, 2};
        M bad{"WBAD", 1, 1, -1};
        M far{"WFAR", 1, 1, 9};
        M tv{"KTV", 3, 0, 0};
        radio = b.AddMediaBlock({M{"WAAA", 1, 0, 0}, M{"WBBB", 1, 0, 0}, combo, bad, far, tv});
        for (const char *w : {"1", "2", "1", "1.5"})
            b.AddRespondent(w);
        for (int r : {0, 1, 3})
            b.SetValue(r, radio[0], 1);
        b.SetValue(0, radio[5], 1);
        path = b.WriteTo(dir.path(), "ABC105");
        survey = std::make_unique<CSurvey>(path, true);
    }

    // The query of a row of medium `m` (a position of the radio block).
    CAdjustedRowQuery Query(int m, const QString &name, int rowCode, int persons, int population) const
    {
        CAdjustedRowQuery q;
        q.MediaCode = radio[m];
        q.MediaName = name;
        q.RowCode = rowCode;
        q.RadioCodes = {uint(radio[0])};
        q.Persons = persons;
        q.Population = population;
        q.AdjustedPersons = -1;
        q.AdjustedRating = -1;
        return q;
    }

    void WriteFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CSurvey> survey;
    QList<int> radio;
};

TEST_F(RadioSurvey, AdjustsRowsOfALineSet)
{
    CThirdPartyData set;
    set.SetVersion(2.0);
    set.SetTitle("CITY FALL 2004");
    set.SetPopulation(200000);
    set.SetKeyNames({"WAAA", "WBBB"});
    for (int d = 0; d < 6; ++d) {
        set.SetValue("WAAA", 0, d, 30);
        set.SetValue("WAAA", 1, d, 8);
        set.SetValue("WBBB", 0, d, 500);
        set.SetValue("WBBB", 1, d, 500);
    }
    set.SetValue("WAAA", 0, 0, 500);
    set.WriteLineDataSet(dir.filePath("abc_09_2004.arb"));

    CThirdPartyData loaded;
    loaded.LoadForSurvey(*survey);
    ASSERT_TRUE(loaded.IsLoaded());
    ASSERT_EQ(loaded.GetVersion(), 2.0);

    const struct
    {
        int medium;
        const char *name;
        int rowCode, persons, population;
        int adjusted;
        double rating;
        int outside;
    } cases[] = {
        // WAAA cume daypart 1: 3000 persons; the row's 225 of 450 listeners is half of it
        {0, "WAAA", 2, 225, 10000, 1500, 15.0, 3000},
        // AQH daypart 2: 800 persons, half of it
        {0, "WAAA", 5, 225, 10000, 400, 4.0, 800},
        // above the base population: cut to it
        {0, "WAAA", 2, 225, 1000, 1000, 100.0, 3000},
        // no population: 0, never a division by zero
        {0, "WAAA", 2, 225, 0, 0, 0.0, 3000},
        // a medium nobody in the survey hears: no share
        {1, "WBBB", 0, 50, 10000, 0, 0.0, 50000},
        // a station the set lacks
        {0, "WZZZ", 0, 225, 10000, 0, 0.0, 0},
        // a combo name: 500 and 500 hundreds of 200,000 combine to 875
        {0, "WAAA/WBBB", 0, 225, 100000, 43750, 43.75, 87500},
        // a daypart past the six holds nothing
        {0, "WAAA", 12, 225, 10000, 0, 0.0, 0},
    };
    for (const auto &c : cases) {
        CAdjustedRowQuery q = Query(c.medium, c.name, c.rowCode, c.persons, c.population);
        loaded.AdjustSurveyRow(q);
        EXPECT_EQ(q.AdjustedPersons, c.adjusted) << c.name << " " << c.rowCode;
        EXPECT_DOUBLE_EQ(q.AdjustedRating, c.rating) << c.name << " " << c.rowCode;
        EXPECT_EQ(q.OutsidePersons, c.outside) << c.name << " " << c.rowCode;
    }
}

TEST_F(RadioSurvey, NonRadioRowsKeepOrLoseTheCallersValues)
{
    CThirdPartyData set;
    set.SetVersion(2.0);
    set.WriteLineDataSet(dir.filePath("ABC105.arb"));
    CThirdPartyData loaded;
    loaded.LoadForSurvey(*survey);
    const struct
    {
        bool show, hide, kept;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto &c : cases) {
        CAdjustedRowQuery q = Query(5, "KTV", 0, 10, 100);
        q.ShowNonRadio = c.show;
        q.HideNonRadio = c.hide;
        q.AdjustedPersons = 70;
        q.AdjustedRating = 7.5;
        loaded.AdjustSurveyRow(q);
        EXPECT_EQ(q.AdjustedPersons, c.kept ? 70 : 0) << c.show << c.hide;
        EXPECT_EQ(q.AdjustedRating, c.kept ? 7.5 : 0.0) << c.show << c.hide;
    }
}

QByteArray BinaryFile(qint32 population, const QList<QList<quint16>> &records)
{
    QByteArray out("OLD SET");
    out.resize(20, '\0');
    for (int i = 0; i < 4; ++i)
        out += char((quint32(population) >> (8 * i)) & 0xff);
    for (const auto &record : records)
        for (int d = 0; d < 6; ++d) {
            out += char(record.value(d) & 0xff);
            out += char(record.value(d) >> 8);
        }
    return out;
}

TEST_F(RadioSurvey, BinarySetFillsCombosAndAdjustsByPosition)
{
    // Five stations: records 0-4 the first measure, 5-9 the second. The combo and the two
    // badly formed combos hold 0; WFAR holds 7 in the first measure.
    QList<QList<quint16>> records = {
        {500, 500, 500, 500, 500, 500}, {500, 500, 500, 500, 500, 500}, {}, {}, {7, 7, 7, 7, 7, 7},
        {40, 40, 40, 40, 40, 40},       {100, 100, 100, 100, 100, 100}, {}, {}, {},
    };
    records[7] = {3, 0, 0, 0, 0, 0}; // a combo value the file already has is kept
    WriteFile("ABC105.arb", BinaryFile(200000, records));

    CThirdPartyData set;
    set.LoadForSurvey(*survey);
    ASSERT_TRUE(set.IsLoaded());
    EXPECT_EQ(set.GetVersion(), 1.0);
    EXPECT_EQ(set.GetValue("2", 0, 0), 875);   // 500 and 500 of 200,000
    EXPECT_EQ(set.GetValue("2", 1, 0), 3);     // kept
    EXPECT_EQ(set.GetValue("2", 1, 1), 138);   // 40 and 100: (1 - 0.98 * 0.95) * 2000 = 138
    EXPECT_EQ(set.GetValue("3", 0, 0), 0);     // a part "none": left as it is
    EXPECT_EQ(set.GetValue("4", 0, 0), 7);     // a part past the stations: left as it is
    EXPECT_EQ(set.GetValue("4", 1, 0), 0);

    // Cume rows of a binary set come from its second measure.
    CAdjustedRowQuery q = Query(0, "ignored", 0, 225, 100000);
    set.AdjustSurveyRow(q);
    EXPECT_EQ(q.OutsidePersons, 4000);
    EXPECT_EQ(q.AdjustedPersons, 2000);
    q = Query(0, "ignored", 1, 225, 100000);
    set.AdjustSurveyRow(q);
    EXPECT_EQ(q.OutsidePersons, 50000);

    // Positions that are not stations give 0.
    for (const QList<uint> &radioCodes : {QList<uint>{}, QList<uint>{uint(radio[1])}, QList<uint>{0u}}) {
        q = Query(0, "ignored", 1, 225, 100000);
        q.RadioCodes = radioCodes;
        set.AdjustSurveyRow(q);
        EXPECT_EQ(q.OutsidePersons, 0);
        EXPECT_EQ(q.AdjustedPersons, 0);
    }
}

TEST_F(RadioSurvey, LoadingWithoutASet)
{
    CThirdPartyData set;
    set.LoadForSurvey(*survey);
    EXPECT_FALSE(set.IsLoaded());
    EXPECT_TRUE(set.KeyNames().isEmpty());
    try {
        set.ResolveCombos();
        FAIL();
    } catch (const CKelvoError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Mixin: Attempted to Resolve Combos without Reading first."));
    }

    // A default naming a set that is gone: not loaded, and the latest set is not tried.
    CThirdPartyData latest;
    latest.SetVersion(2.0);
    latest.WriteLineDataSet(dir.filePath("abc_01_2004.arb"));
    QFile choice(GetUserDataFolder(survey->FileTitle()) + "default_arb.dat");
    ASSERT_TRUE(choice.open(QIODevice::WriteOnly));
    choice.write("abc_gone");
    choice.close();
    set.LoadForSurvey(*survey);
    EXPECT_FALSE(set.IsLoaded());
    QFile::remove(choice.fileName());
    set.LoadForSurvey(*survey);
    EXPECT_TRUE(set.IsLoaded());
}

TEST_F(RadioSurvey, BrokenSetIsReportedAndNotLoaded)
{
    WriteFile("ABC105.arb", CThirdPartyData::ScrambleLine("2.000000") + "\n");
    CThirdPartyData set;
    EXPECT_THROW(set.LoadForSurvey(*survey), CKelvoError);
    EXPECT_FALSE(set.IsLoaded());
}

} // namespace
