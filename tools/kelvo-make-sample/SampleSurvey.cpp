/*
 * Generates fictional survey files that come out the same on every rebuild. CSampleWriter draws
 * each respondent from a seeded splitmix64 generator and lays every item into 80-column card
 * images through CCardLayout. It then streams the header, the item lines and the card block
 * through CSurveyFileParts. Build defines all items first, which fixes the card count and each
 * item's columns, then draws and writes one respondent at a time. Because of this, the order of
 * items and of random draws decides every byte. WriteSampleSurvey writes the bytes through
 * CGzFileStream to a ".part" file and renames it to the target. WriteSampleSurveys does this for
 * three seasons with seeds 1000 to 1002.
 */
#include "SampleSurvey.h"

#include "common/Constants.h"
#include "common/GzFileStream.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "survey/SurveyFileParts.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A card image holds 80 columns. With its trailing newline, a record takes kRecordLength bytes,
// which Build uses to reserve the block.
constexpr int kCardColumns = 80;
constexpr int kRecordLength = 81;

// splitmix64: small, fast and the same everywhere.
class CRandom
{
public:
    explicit CRandom(uint64_t seed) : m_state(seed) {}
    uint64_t Next()
    {
        // The state advances by a fixed increment and the result is mixed from it, so the sequence
        // depends only on the seed.
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits of Next and scales them into [0, 1), so Uniform never returns 1.
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    bool Chance(double p) { return Uniform() < p; }
    // Truncates, so the result lies in 0 to n-1. For example, Below(12) gives 0 to 11.
    int Below(int n) { return static_cast<int>(Uniform() * n); }
    // An index drawn with the given relative weights.
    int Pick(const std::vector<double> &weights)
    {
        double total = 0;
        for (double w : weights)
            total += w;
        // Walks the cumulative weights, which need not sum to 1. With {13, 18, ...} (total 100), x
        // = 20 passes index 0 (x becomes 7) and stops at index 1.
        double x = Uniform() * total;
        for (size_t i = 0; i < weights.size(); ++i) {
            if (x < weights[i])
                return static_cast<int>(i);
            x -= weights[i];
        }
        // Reached only when rounding leaves x at or past the last weight, so the result always
        // stays in range.
        return static_cast<int>(weights.size()) - 1;
    }

private:
    uint64_t m_state;
};

struct Person
{
    int gender = 0;    // 0 male, 1 female
    int age = 0;       // index of kAgeBands
    int income = 0;    // index of the income brackets
    int education = 0;
    int ethnicity = 0;
    int homeValue = -1; // -1: does not own a home
    // Always inside one city's zip range in kCities, which CityOf relies on to find the city and
    // county.
    int zip = 0;
    // Indexed like the MarketMedia vector. mst is only set for media whose cume mark is set.
    std::vector<char> cume, mst; // by medium
    // Four values in kDayMeasures order: television hours, radio hours, newspaper minutes and
    // miles driven.
    std::vector<double> dayHours; // media-day measures
    double internetHours = 0;
    std::vector<int> spending; // by buying-power category
};

const char *const kAgeBands[] = {"AGE 18-24", "AGE 25-34", "AGE 35-44", "AGE 45-54", "AGE 55-64", "AGE 65+"};
const int kAgeLow[] = {18, 25, 35, 45, 55, 65};
const int kAgeHigh[] = {24, 34, 44, 54, 64, 99};
const char *const kIncomes[] = {"HH INCOME--UNDER $15,000",     "HH INCOME--$15,000-$24,999",
                                "HH INCOME--$25,000-$34,999",   "HH INCOME--$35,000-$49,999",
                                "HH INCOME--$50,000-$74,999",   "HH INCOME--$75,000-$99,999",
                                "HH INCOME--$100,000-$149,999", "HH INCOME--$150,000 OR MORE"};
const char *const kEducation[] = {"H.S. OR LESS", "H.S. GRADUATE", "SOME COLLEGE", "COLLEGE DEGREE", "ADVANCED DEGREE"};
const char *const kEthnicity[] = {"WHITE", "BLACK", "HISPANIC", "ASIAN", "OTHER"};
const char *const kHomeValues[] = {"HOME VALUE--$25,000-$49,999",   "HOME VALUE--$50,000-$99,999",
                                   "HOME VALUE--$100,000-$199,999", "HOME VALUE--$200,000-$299,999",
                                   "HOME VALUE--$300,000-$399,999", "HOME VALUE--$400,000-$499,999",
                                   "HOME VALUE--$500,000-$999,999", "HOME VALUE--$1,000,000 OR MORE"};
struct Place
{
    const char *city;
    int county;
    int firstZip;
    int zipCount;
};
const char *const kCounties[] = {"CALDER COUNTY", "ELLIS COUNTY", "HAVEN COUNTY"};
// Each city owns zipCount consecutive zips from firstZip, and county indexes kCounties. The ranges
// do not overlap, so each zip belongs to exactly one city.
const Place kCities[] = {{"CALDER BAY", 0, 49301, 8}, {"NORTH HAVEN", 2, 49341, 4}, {"MILLBROOK", 0, 49320, 3},
                         {"PORT ELLIS", 1, 49360, 4}, {"WESTFIELD", 1, 49380, 3}};

struct MediaDef
{
    QString name;
    int type;
    // The base chance of a cume mark, before the age and gender leans scale it.
    double reach;    // share of adults in the Cume audience
    double youthful; // > 1 leans young, < 1 leans old
    double male;     // > 1 leans male
    int pdMark = 0;
    int pdClass = 0;
    // An exposure item's audience, taken from what the person already has instead of drawn,
    // so that adding exposure items leaves every drawn value as it was. Empty for a medium.
    std::function<bool(const Person &)> exposure = {};
};

// One band of an exposure measure: the item's label and the measure's range, both ends in.
struct ExposureBand
{
    const char *label;
    double low, high;
};

// One exposure item "PREFIX--LABEL" per band of the measure.
void AddExposureBands(std::vector<MediaDef> &m, int type, const char *prefix,
                      const std::function<double(const Person &)> &measure, std::initializer_list<ExposureBand> bands)
{
    for (const ExposureBand &band : bands) {
        // The medium fields take neutral values (reach 0, leans 1, no pd values). These are never
        // used for drawing, because MakePerson skips any entry that has an exposure test.
        m.push_back({QStringLiteral("%1--%2").arg(QLatin1String(prefix), QLatin1String(band.label)), type, 0, 1, 1, 0,
                     0, [measure, band](const Person &p) {
                         const double value = measure(p);
                         // Both ends are inclusive. Hours are drawn in half-hour steps, so
                         // single-value bands such as 1.5 to 1.5 match exactly, and gaps such as
                         // 2.5 to 3 hold no drawn value.
                         return value >= band.low && value <= band.high;
                     }});
    }
}

// 0 no cable or satellite, 1 satellite only, 2 and 3 local cable only, 4 local cable and satellite.
int CableGroupOf(const Person &p)
{
    // Computed from demographics, not drawn, so it uses no random numbers. For example, age 1,
    // income 4 and education 3 give 1 + 8 + 9 = 18, and 18 % 5 = 3, which is local cable only.
    return (p.age + 2 * p.income + 3 * p.education) % 5;
}

// These read dayHours, which MakePerson fills before AppendRespondent asks any item for its text.
double TvHours(const Person &p) { return p.dayHours[0]; }
double RadioHours(const Person &p) { return p.dayHours[1]; }
double NewspaperMinutes(const Person &p) { return p.dayHours[2]; }
double MilesDriven(const Person &p) { return p.dayHours[3]; }
double InternetHours(const Person &p) { return p.internetHours; }

// The market's exposure items, in the order of the exposure profile's groups: radio yesterday,
// television on an average weekday, newspaper yesterday, weekend television and radio, cable,
// miles driven (billboards), internet use, the radio, television and newspaper exposure
// groups and the internet exposure groups. Types 5 (exposure) and 8 (exposure groups).
void AddExposureMedia(std::vector<MediaDef> &m)
{
    // The open upper end of the top bands.
    constexpr double kMore = 1e9;
    AddExposureBands(m, 5, "RADIO YESTERDAY", RadioHours, {{"LISTENED", 0.5, kMore}, {"DID NOT LISTEN", 0, 0}});
    AddExposureBands(m, 5, "TV AVERAGE WEEKDAY", TvHours,
                     {{"NONE", 0, 0}, {"1/2 HOUR", 0.5, 0.5}, {"1 HOUR", 1, 1}, {"1 1/2 HOURS", 1.5, 1.5},
                      {"2 HOURS", 2, 2}, {"2 1/2-3 HOURS", 2.5, 3}, {"3 1/2-4 HOURS", 3.5, 4},
                      {"4 1/2-5 HOURS", 4.5, 5}, {"5 1/2 HOURS OR MORE", 5.5, kMore}});
    AddExposureBands(m, 5, "NEWSPAPER YESTERDAY", NewspaperMinutes,
                     {{"NONE", 0, 0}, {"UNDER 15 MINUTES", 1, 14}, {"15-29 MINUTES", 15, 29},
                      {"30-44 MINUTES", 30, 44}, {"45 MINUTES OR MORE", 45, kMore}});
    AddExposureBands(m, 5, "TV WEEKEND", TvHours, {{"NONE", 0, 0}, {"LIGHT", 0.5, 1.5}, {"HEAVY", 2, kMore}});
    AddExposureBands(m, 5, "RADIO WEEKEND", RadioHours, {{"NONE", 0, 0}, {"LIGHT", 0.5, 1}, {"HEAVY", 1.5, kMore}});
    m.push_back({QStringLiteral("CABLE TV--LOCAL CABLE SUBSCRIBER"), 5, 0, 1, 1, 0, 0,
                 [](const Person &p) { return CableGroupOf(p) >= 2; }});
    AddExposureBands(m, 5, "MILES DRIVEN PAST 7 DAYS", MilesDriven,
                     {{"NONE", 0, 0}, {"1-29", 1, 29}, {"30-59", 30, 59}, {"60 OR MORE", 60, kMore}});
    // These bands overlap: 3 hours falls into ANY, 1 HOUR OR MORE and 3 HOURS OR MORE at once.
    AddExposureBands(m, 5, "INTERNET USE", InternetHours,
                     {{"ANY", 0.5, kMore}, {"1 HOUR OR MORE", 1, kMore}, {"3 HOURS OR MORE", 3, kMore}, {"NONE", 0, 0}});
    // Exposure groups are type 8. Within each measure the bands here do not overlap.
    AddExposureBands(m, 8, "RADIO EXPOSURE GROUP", RadioHours,
                     {{"HEAVY", 3, kMore}, {"MEDIUM HEAVY", 2, 2.5}, {"MEDIUM LIGHT", 1, 1.5}, {"LIGHT", 0, 0.5}});
    AddExposureBands(m, 8, "TV EXPOSURE GROUP", TvHours,
                     {{"HEAVY", 4, kMore}, {"MEDIUM HEAVY", 2.5, 3.5}, {"MEDIUM LIGHT", 1, 2}, {"LIGHT", 0, 0.5}});
    AddExposureBands(m, 8, "NEWSPAPER EXPOSURE GROUP", NewspaperMinutes,
                     {{"HEAVY", 40, kMore}, {"MEDIUM HEAVY", 25, 39}, {"MEDIUM LIGHT", 10, 24}, {"LIGHT", 0, 9}});
    AddExposureBands(m, 8, "INTERNET EXPOSURE GROUP", InternetHours,
                     {{"HEAVY", 3.5, kMore}, {"MEDIUM", 2, 3}, {"LIGHT", 0.5, 1.5}, {"NONE", 0, 0}});
}

std::vector<MediaDef> MarketMedia(int extraStations)
{
    // Each row gives name, type, reach, youthful and male, then pdMark and pdClass (0 where left
    // out). This order fixes each medium's index in Person::cume and mst and its place in the
    // Cume/MST block.
    std::vector<MediaDef> m = {
        {"WCDB-FM", 1, 0.22, 1.4, 0.9, 0, 1},    {"WCDB-AM", 1, 0.08, 0.5, 1.2, 0, 1},
        {"KHVN-FM", 1, 0.18, 1.6, 1.0, 0, 2},    {"WELS-FM", 1, 0.15, 1.0, 1.3, 0, 1},
        {"WMLB-AM", 1, 0.06, 0.4, 1.1, 0, 3},    {"KBAY-FM", 1, 0.20, 1.1, 0.8, 0, 1},
        {"WPRT-FM", 1, 0.12, 1.3, 1.1, 0, 2},    {"KWST-AM", 1, 0.05, 0.6, 1.4, 0, 3},
        {"BAY COMMUNITY RADIO", 1, 0.04, 0.9, 1.0, 2, 2},
        {"WCDB-TV 6PM NEWS", 3, 0.24, 0.6, 1.0}, {"KHVN-TV 11PM NEWS", 3, 0.19, 0.7, 1.1},
        {"WELS-TV MORNING NEWS", 3, 0.15, 0.8, 0.9},
        {"TV 6AM-9AM", -8, 0.30, 0.9, 1.0},      {"TV 9AM-4PM", -8, 0.28, 0.6, 0.8},
        {"TV 4PM-7PM", -8, 0.40, 0.8, 1.0},      {"TV 7PM-11PM", -8, 0.62, 1.0, 1.0},
        {"TV 11PM-1AM", -8, 0.20, 1.3, 1.1},
        {"CALDER BAY HERALD (DAILY)", 2, 0.26, 0.5, 1.0}, {"CALDER BAY HERALD (SUNDAY)", 2, 0.33, 0.5, 1.0},
        {"HAVEN WEEKLY", 2, 0.12, 0.8, 1.0},     {"BAY PARENT MONTHLY", 2, 0.07, 1.4, 0.5},
        {"SPORTS CHANNEL 1", 4, 0.21, 1.2, 1.8}, {"NEWS CHANNEL 24", 4, 0.25, 0.6, 1.1},
        {"HOME & GARDEN CHANNEL", 4, 0.14, 0.8, 0.5}, {"MOVIE CLASSICS CHANNEL", 4, 0.12, 0.7, 1.0},
        {"MUSIC VIDEO CHANNEL", 4, 0.10, 2.0, 1.0},
        {"CALDERBAY.COM", -7, 0.30, 1.3, 1.0},   {"HERALDONLINE.COM", -7, 0.22, 1.0, 1.0},
        {"BAYJOBS.COM", -7, 0.10, 1.5, 1.0},
        {"BILLBOARDS", 0, 0.55, 1.1, 1.1},       {"TRANSIT SHELTERS", 0, 0.25, 1.5, 0.9},
    };
    const char *bands[] = {"-FM", "-AM"};
    for (int i = 0; i < extraStations; ++i) {
        // Call letters come from the index. For i = 27, (27 / 26) % 26 = 1 and 27 % 26 = 1 give
        // "BB", i / 676 = 0, and odd i takes -AM, so the name is KBBX0-AM. Every index gives a
        // different name.
        const QString call = QStringLiteral("K%1%2").arg(QChar('A' + (i / 26) % 26)).arg(QChar('A' + i % 26));
        // Reach runs from 0.02 to about 0.11, youthful from 0.5 to about 1.79, male from 0.7 to
        // about 1.53, and pdClass cycles 1 to 3.
        m.push_back({call + QStringLiteral("X") + QString::number(i / 676) + QLatin1String(bands[i % 2]), 1,
                     0.02 + 0.1 * ((i * 37) % 11) / 11.0, 0.5 + ((i * 13) % 10) / 7.0, 0.7 + ((i * 7) % 6) / 6.0, 0,
                     1 + i % 3});
    }
    // Appended after every drawn medium, including the extra stations.
    AddExposureMedia(m);
    return m;
}

// The media-day measures: the medium before "[", the unit inside it. Television and radio are
// drawn in hours and written in minutes; the billboards measure stays fourth.
const char *const kDayMeasures[] = {"TELEVISION [MINUTES YESTERDAY]", "RADIO [MINUTES YESTERDAY]",
                                    "NEWSPAPER [MINUTES YESTERDAY]", "BILLBOARDS [MILES DRIVEN PAST 7 DAYS]"};
// Scales each day measure when it is written. Television and radio hours are multiplied by 60, so
// 6 hours becomes 360 minutes.
constexpr double kDayMeasureScale[] = {60.0, 60.0, 1.0, 1.0};

const char *const kCategories[] = {"NEW & USED AUTOS", "AUTO REPAIR & PARTS", "DINING OUT", "GROCERIES",
                                   "HOME FURNISHINGS", "HOME IMPROVEMENT", "APPAREL", "ELECTRONICS",
                                   "TRAVEL", "HEALTH & FITNESS", "ENTERTAINMENT", "BANKING & INSURANCE"};

// Hands out card columns: card 11 keeps columns 1 to 19 (serial, market code, weight) and 30
// (the adults mark) for itself, every card its number in columns 78 to 80.
class CCardLayout
{
public:
    struct Field
    {
        // card counts from 11 and column from 1. The field covers columns column to column + width
        // - 1.
        int card, column, width;
    };
    Field Allocate(int width)
    {
        for (;;) {
            // The card number follows from how many cards are open: a single entry in m_next means
            // card 11.
            const int card = 11 + static_cast<int>(m_next.size()) - 1;
            int &next = m_next.back();
            // On card 11, a field that would cover column 30 starts at 31 instead. For example, a
            // 5-wide field due at 27 moves to columns 31 to 35.
            if (card == 11 && next <= 30 && next + width > 30)
                next = 31;
            // Columns 78 to 80 hold the card number, so a field must end by 77. Otherwise a new
            // card opens, its next free column 11, after the serial and market code that every
            // card carries.
            if (next + width - 1 <= 77) {
                Field f{card, next, width};
                next += width;
                return f;
            }
            m_next.push_back(11);
        }
    }
    int CardCount() const { return static_cast<int>(m_next.size()); }

private:
    // Card 11 starts at column 20, past the serial, the market code and the weight.
    std::vector<int> m_next{20};
};

struct Item
{
    // The item's line in the survey: kind, card, column:width, then the label.
    QString line;
    CCardLayout::Field field;
    // Gives the field's text for a person. An empty string leaves the columns blank.
    std::function<QString(const Person &)> text;
};

class CSampleWriter
{
public:
    explicit CSampleWriter(const SampleOptions &options) : m_options(options), m_rng(options.seed) {}

    QByteArray Build()
    {
        const std::vector<MediaDef> media = MarketMedia(m_options.extraStations);
        const int categories = static_cast<int>(std::size(kCategories)) + m_options.extraCategories;
        DefineItems(media, categories);
        QByteArray block;
        // DefineItems must run before this, because the card count is only known once every item
        // has been given columns.
        block.reserve(static_cast<qsizetype>(m_options.respondents) * m_layout.CardCount() * kRecordLength);
        for (int r = 0; r < m_options.respondents; ++r) {
            // Each person is drawn and written before the next, and AppendRespondent draws the
            // weight after MakePerson. This order fixes the random sequence.
            const Person p = MakePerson(media, categories);
            AppendRespondent(block, r, p);
        }
        return Stream(block);
    }

private:
    void Add(int kind, const QString &label, int width, std::function<QString(const Person &)> text)
    {
        // Fields are handed out in call order, so DefineItems' order decides each item's card and
        // columns. Items added at the end leave earlier columns where they were.
        const CCardLayout::Field f = m_layout.Allocate(width);
        m_items.push_back({QStringLiteral("%1 %2 %3:%4 %5").arg(kind).arg(f.card).arg(f.column).arg(width).arg(label), f,
                           std::move(text)});
    }
    // A mark is "1". An empty string leaves the column blank.
    static QString Flag(bool on) { return on ? QStringLiteral("1") : QString(); }

    void DefineItems(const std::vector<MediaDef> &media, int categories)
    {
        // Genders come first: they are items 1 and 2 of every survey.
        Add(0, QStringLiteral("MALE"), 1, [](const Person &p) { return Flag(p.gender == 0); });
        Add(0, QStringLiteral("FEMALE"), 1, [](const Person &p) { return Flag(p.gender == 1); });
        // Age items follow kAgeBands' order, so a person's age index selects exactly one of them.
        for (int a = 0; a < 6; ++a)
            Add(0, QLatin1String(kAgeBands[a]), 1, [a](const Person &p) { return Flag(p.age == a); });
        struct Range
        {
            const char *name;
            int gender, low, high;
        };
        // Bounds are kAgeBands indexes, and gender -1 accepts either. ADULTS 25-54 takes indexes 1
        // to 3 of both genders.
        const Range targets[] = {{"ADULTS 25-54", -1, 1, 3}, {"MEN 18-34", 0, 0, 1}, {"MEN 25-54", 0, 1, 3},
                                 {"WOMEN 18-34", 1, 0, 1}, {"WOMEN 25-54", 1, 1, 3}};
        for (const Range &t : targets)
            Add(0, QLatin1String(t.name), 1, [t](const Person &p) {
                return Flag((t.gender < 0 || p.gender == t.gender) && p.age >= t.low && p.age <= t.high);
            });
        for (int i = 0; i < 8; ++i)
            Add(4, QLatin1String(kIncomes[i]), 1, [i](const Person &p) { return Flag(p.income == i); });
        for (int i = 0; i < 5; ++i)
            Add(12, QLatin1String(kEducation[i]), 1, [i](const Person &p) { return Flag(p.education == i); });
        for (int i = 0; i < 5; ++i)
            Add(0, QLatin1String(kEthnicity[i]), 1, [i](const Person &p) { return Flag(p.ethnicity == i); });
        for (int i = 0; i < 8; ++i)
            Add(14, QLatin1String(kHomeValues[i]), 1, [i](const Person &p) { return Flag(p.homeValue == i); });
        // Written as five digits with leading zeros. Every kCities zip already has five.
        Add(8, QStringLiteral("ZIP CODE"), 5, [](const Person &p) { return QString::number(p.zip).rightJustified(5, '0'); });
        for (int c = 0; c < static_cast<int>(std::size(kCities)); ++c)
            Add(9, QLatin1String(kCities[c].city), 1, [c](const Person &p) { return Flag(CityOf(p.zip) == c); });
        for (int k = 0; k < 3; ++k)
            Add(10, QLatin1String(kCounties[k]), 1, [k](const Person &p) { return Flag(kCities[CityOf(p.zip)].county == k); });
        // The Cume/MST block: every medium's Cume line, then its MST line in the same order.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t m = 0; m < media.size(); ++m) {
                const MediaDef &d = media[m];
                const QString label = QStringLiteral("%1 |-1 -1 %2 %3 %4").arg(d.name).arg(d.pdMark).arg(d.pdClass).arg(d.type);
                // An exposure item takes its value from the person. Its MST line stays blank,
                // since MakePerson never sets mst for it.
                if (pass == 0 && d.exposure)
                    Add(11, label, 1, [exposure = d.exposure](const Person &p) { return Flag(exposure(p)); });
                else if (pass == 0)
                    Add(11, label, 1, [m](const Person &p) { return Flag(p.cume[m]); });
                else
                    Add(11, label, 1, [m](const Person &p) { return Flag(p.mst[m]); });
            }
        }
        for (int i = 0; i < 4; ++i)
            Add(13, QLatin1String(kDayMeasures[i]), 4, [i](const Person &p) {
                const double value = p.dayHours[static_cast<size_t>(i)] * kDayMeasureScale[i];
                // Whole numbers, as every drawn value is: 360 minutes fit the field.
                return value > 0 ? KNum::Format("%.0f", value) : QString();
            });
        for (int c = 0; c < categories; ++c) {
            const QString name = c < static_cast<int>(std::size(kCategories))
                ? QLatin1String(kCategories[c])
                : QStringLiteral("CATEGORY %1").arg(c + 1);
            // The kind cycles through 15 to 38, so the 25th category gets kind 15 again.
            Add(15 + c % 24, name, 5, [c](const Person &p) {
                const int v = p.spending[static_cast<size_t>(c)];
                // Spending is at most 50 × (20 + 30 × 7) = 11,500, which fits the five columns.
                return v > 0 ? QString::number(v) : QString();
            });
        }
        // The internet's media-day measure, in minutes like television's and radio's; the
        // bracket carries the unit, so the label before it names the medium.
        Add(39, QStringLiteral("INTERNET [MINUTES YESTERDAY]"), 4, [](const Person &p) {
            return p.internetHours > 0 ? KNum::Format("%.0f", p.internetHours * 60.0) : QString();
        });
        // Held by those in no radio station's cume audience: the weekday non-listeners.
        std::vector<size_t> radio;
        for (size_t m = 0; m < media.size(); ++m) {
            if (media[m].type == 1)
                radio.push_back(m);
        }
        // Built from the cume marks alone, so it holds for anyone who drew no station, even when
        // their radio hours are above zero.
        Add(0, QStringLiteral("LISTEN RADIO AVERAGE WEEKDAY--DID NOT LISTEN"), 1, [radio](const Person &p) {
            return Flag(std::none_of(radio.begin(), radio.end(), [&p](size_t m) { return p.cume[m] != 0; }));
        });
        // Two cable groups, spread over the people by their demographics (no random draws, so
        // every earlier value stays as it was).
        Add(0, QStringLiteral("DO NOT HAVE CABLE OR SATELLITE"), 1,
            [](const Person &p) { return Flag(CableGroupOf(p) == 0); });
        Add(0, QStringLiteral("HAVE SATELLITE TV SERVICE ONLY"), 1,
            [](const Person &p) { return Flag(CableGroupOf(p) == 1); });
        // True for groups 1 to 4.
        Add(0, QStringLiteral("HAVE CABLE AND/OR SATELLITE"), 1, [](const Person &p) { return Flag(CableGroupOf(p) != 0); });
        Add(0, QStringLiteral("HAVE LOCAL CABLE (MAY ALSO HAVE SATELLITE)"), 1,
            [](const Person &p) { return Flag(CableGroupOf(p) >= 2); });
        // Groups 1 and 4 are the ones with satellite.
        Add(0, QStringLiteral("HAVE SATELLITE (MAY ALSO HAVE LOCAL CABLE)"), 1,
            [](const Person &p) { return Flag(CableGroupOf(p) == 1 || CableGroupOf(p) == 4); });
        // Home owners are the people with a home value.
        Add(0, KConst::HomeOwnerItem, 1,
            [](const Person &p) { return Flag(p.homeValue >= 0); });
    }

    static int CityOf(int zip)
    {
        for (int c = 0; c < static_cast<int>(std::size(kCities)); ++c) {
            if (zip >= kCities[c].firstZip && zip < kCities[c].firstZip + kCities[c].zipCount)
                return c;
        }
        // Only a zip outside every range reaches this line, which gives the first city. A drawn
        // zip always lies inside a range.
        return 0;
    }

    Person MakePerson(const std::vector<MediaDef> &media, int categories)
    {
        CRandom &g = m_rng;
        Person p;
        // These draws happen in a fixed order. Adding, removing or reordering one shifts every
        // later value of this respondent and of every respondent after it.
        p.gender = g.Chance(0.48) ? 0 : 1;
        p.age = g.Pick({13, 18, 17, 18, 16, 18});
        const double youth = (70.0 - kAgeLow[p.age]) / 40.0; // about 1.3 young, 0.1 old
        p.education = g.Pick({12, 28, 27, 22, 11});
        // Income moves up one bracket for a college degree or more and down one for ages 18-24,
        // then is clamped to 0 to 7.
        p.income = std::clamp(g.Pick({10, 11, 11, 15, 18, 13, 13, 9}) + (p.education >= 3 ? 1 : 0) - (p.age == 0 ? 1 : 0), 0, 7);
        p.ethnicity = g.Pick({62, 14, 15, 5, 4});
        // The chance of owning a home grows with income, from 0.25 at bracket 0 to 0.95 at bracket
        // 7. The home value then lands within one bracket of income.
        if (g.Chance(0.25 + 0.1 * p.income))
            p.homeValue = std::clamp(p.income - 1 + g.Below(3), 0, 7);
        const int city = g.Pick({40, 15, 15, 18, 12});
        p.zip = kCities[city].firstZip + g.Below(kCities[city].zipCount);

        p.cume.assign(media.size(), 0);
        p.mst.assign(media.size(), 0);
        std::vector<size_t> radio;
        for (size_t m = 0; m < media.size(); ++m) {
            const MediaDef &d = media[m];
            if (d.exposure)
                continue;
            // The exponent is 0.6 for 18-24 and negative from 45 on, so a youthful above 1 raises
            // young chances and lowers old ones. For WCDB-FM and a man 18-24: 0.22 × 1.224 × 0.9 ≈
            // 0.242.
            const double ageFactor = std::pow(d.youthful, youth - 0.7);
            // Women get male mirrored around 1, so 1.3 becomes 0.7. The 0.1 floor below keeps a
            // male lean above 1.9 from shutting women out.
            const double genderFactor = p.gender == 0 ? d.male : 2.0 - d.male;
            const double chance = std::min(0.95, d.reach * ageFactor * std::max(0.1, genderFactor));
            p.cume[m] = g.Chance(chance);
            if (!p.cume[m])
                continue;
            // Radio stations in the cume wait for the single MST pick below. Other media get MST
            // with a 45% chance.
            if (d.type == 1)
                radio.push_back(m);
            else
                p.mst[m] = g.Chance(0.45);
        }
        if (!radio.empty()) // one station is listened to most often
            p.mst[radio[static_cast<size_t>(g.Below(static_cast<int>(radio.size())))]] = 1;

        // Television is drawn from 0.5 to 6 hours and radio from 0.5 to 4, both in half hours.
        // Newspaper is 5 to 60 minutes in steps of 5, and driving is 1 to 90 whole miles. A zero
        // gives a blank field.
        p.dayHours = {g.Chance(0.85) ? 0.5 * (1 + g.Below(12)) : 0.0, g.Chance(0.7) ? 0.5 * (1 + g.Below(8)) : 0.0,
                      g.Chance(0.4) ? 5.0 * (1 + g.Below(12)) : 0.0, g.Chance(0.8) ? 1.0 + g.Below(90) : 0.0};
        // The chance runs from 0.625 at 65+ to 0.86 at 18-24. Hours run from 0.5 to 5.
        p.internetHours = g.Chance(0.6 + 0.2 * youth) ? 0.5 * (1 + g.Below(10)) : 0.0;
        p.spending.assign(static_cast<size_t>(categories), 0);
        for (int c = 0; c < categories; ++c) {
            // The chance runs from 0.3 to 0.65 by income. Each amount is a multiple of 50.
            if (g.Chance(0.3 + 0.05 * p.income))
                p.spending[static_cast<size_t>(c)] = 50 * (1 + g.Below(20 + 30 * p.income));
        }
        return p;
    }

    void AppendRespondent(QByteArray &block, int serial, const Person &p)
    {
        const int cards = m_layout.CardCount();
        // One blank 80-column image per card.
        std::vector<QByteArray> images(static_cast<size_t>(cards), QByteArray(kCardColumns, ' '));
        for (int c = 0; c < cards; ++c) {
            QByteArray &image = images[static_cast<size_t>(c)];
            // Every card carries the 1-based serial as six digits in columns 1-6, CDB in columns
            // 8-10, and its own number right-aligned in 78-80.
            image.replace(0, 6, QByteArray::number(serial + 1).rightJustified(6, '0'));
            image.replace(7, 3, "CDB");
            const QByteArray number = QByteArray::number(11 + c).rightJustified(3, ' ');
            image.replace(kCardColumns - 3, 3, number);
        }
        QByteArray &card11 = images[0];
        // The card weight is in hundreds of persons: loading multiplies it by 100, so weighted
        // counts come out in persons (3,000 respondents stand for about 850,000 adults).
        const double weight = 2.83 * (0.6 + 0.8 * m_rng.Uniform());
        // Written in columns 12-19 with two decimals. The draw gives 1.70 to 3.96.
        card11.replace(11, 8, KNum::Format("%8.2f", weight).toLatin1());
        // Column 30, which CCardLayout never hands out.
        card11[29] = '1';
        for (const Item &item : m_items) {
            const QByteArray text = item.text(p).toLatin1();
            if (text.isEmpty())
                continue;
            // Longer text is cut to the field's width, and shorter text is padded with blanks on
            // the left.
            images[static_cast<size_t>(item.field.card - 11)].replace(item.field.column - 1, item.field.width,
                                                                      text.rightJustified(item.field.width, ' ', true));
        }
        for (const QByteArray &image : images) {
            // Cards follow in number order, each ending with a newline.
            block += image;
            block += '\n';
        }
    }

    QByteArray Stream(const QByteArray &block) const
    {
        CSurveyFileParts parts;
        parts.header = m_options.header;
        for (const Item &item : m_items)
            parts.lines.append(item.line);
        parts.block = block;
        return parts.StreamBytes();
    }

    SampleOptions m_options;
    CRandom m_rng;
    CCardLayout m_layout;
    std::vector<Item> m_items;
};

} // namespace

void WriteSampleSurvey(const QString &path, const SampleOptions &options)
{
    const QByteArray bytes = CSampleWriter(options).Build();
    const QString temporary = path + QStringLiteral(".part");
    {
        CGzFileStream stream;
        // Writes to the ".part" name, so path is touched only by the rename below.
        stream.Open(temporary, "wb6");
        constexpr qsizetype chunk = 1 << 24;
        for (qsizetype done = 0; done < bytes.size(); done += chunk)
            stream.WriteBlock(bytes.constData() + done, static_cast<int>(std::min(chunk, bytes.size() - done)));
        stream.Close();
    }
    // rename() replaces the old survey in one step: a reader sees the old file or the new one.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        // Drops the partial file so no ".part" is left beside the survey.
        QFile::remove(temporary);
        throw CKelvoError(QStringLiteral("Could not save to %1").arg(path));
    }
}

QList<SamplePeriod> SamplePeriods()
{
    // The title names the file (for example CDB124.kelvo), and the season goes into the header.
    return {{QStringLiteral("CDB124"), QStringLiteral("SPRING 2024")},
            {QStringLiteral("CDB224"), QStringLiteral("SUMMER 2024")},
            {QStringLiteral("CDB324"), QStringLiteral("FALL 2024")}};
}

QStringList WriteSampleSurveys(const QString &folder, int respondents)
{
    if (!QDir().mkpath(folder))
        throw CKelvoError(QStringLiteral("Could not create %1").arg(folder));
    QStringList paths;
    const QList<SamplePeriod> periods = SamplePeriods();
    for (int i = 0; i < periods.size(); ++i) {
        SampleOptions options;
        options.respondents = respondents;
        // The seeds are 1000, 1001 and 1002, so the periods differ, while each rebuild gives the
        // same bytes.
        options.seed = 1000 + static_cast<uint64_t>(i);
        options.header = {QStringLiteral("CALDER BAY"), periods[i].season, QStringLiteral("ADULTS 18+"),
                          QStringLiteral("FICTIONAL SAMPLE SURVEY")};
        const QString path = QDir(folder).filePath(periods[i].title + QStringLiteral(".kelvo"));
        WriteSampleSurvey(path, options);
        paths.append(path);
    }
    return paths;
}
