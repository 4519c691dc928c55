#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>

#include <array>

class QIODevice;
class IUserNotifier;

// A logical font record as the graph settings file holds it (60 bytes, little-endian):
// height, width, escapement, orientation, weight (32-bit each), italic, underline,
// strike-out, character set, output precision, clip precision, quality, pitch and family
// (one byte each) and a face name of at most 31 characters with its terminating zero.
struct SLogFontRecord
{
    static constexpr int kSize = 60;
    static constexpr int kFaceSize = 32;

    qint32 height = 0;
    qint32 width = 0;
    qint32 escapement = 0;
    qint32 orientation = 0;
    qint32 weight = 0;
    quint8 italic = 0;
    quint8 underline = 0;
    quint8 strikeOut = 0;
    quint8 charSet = 0;
    quint8 outPrecision = 0;
    quint8 clipPrecision = 0;
    quint8 quality = 0;
    quint8 pitchAndFamily = 0;
    QByteArray face; // Latin-1, at most 31 bytes

    QByteArray ToBytes() const;
    // Reads 60 bytes; every field is brought into its range and the face name ends at its
    // first zero or after 31 bytes, whatever the record holds.
    static SLogFontRecord FromBytes(const char *bytes);

    QString FaceName() const { return QString::fromLatin1(face); }
    // Chart style bits: 1 italic, 2 bold (weight 700 or more), 4 underline.
    int ChartStyle() const;

    // A chosen font as charts keep it: the height is minus the character height in pixels at
    // 96 dots per inch (points x 96 / 72, so 12 points give -16, the chart's reference size);
    // face, weight, italic and underline carry over.
    static SLogFontRecord FromFont(const QFont &font);
    // The font a record describes, the other way round: |height| pixels at 96 dots per inch
    // become points (a height of 0 gives 12 points); weight 0 is the normal weight.
    QFont ToFont() const;
    bool operator==(const SLogFontRecord &) const = default;
};

// The titles a user typed around a chart. The top title is the one given to the page shown
// (empty: each page keeps its own); the others and the orientations go on every page.
struct SGraphTitles
{
    static constexpr int kMaxLength = 80;

    QString top, bottom, left, right;
    int leftOrientation = 0; // 0 horizontal, 1 up, 2 down
    int rightOrientation = 0;

    bool IsEmpty() const { return *this == SGraphTitles(); }
    bool operator==(const SGraphTitles &) const = default;
};

// Every chart setting a user can change from a report window's graph menu, kept per report
// window and saved as a graph settings file (".kgs": 684 bytes, no header, then the titles
// when the user typed any).
//
// The titles follow the settings as a block of their own: the four bytes "TITL", then the
// top, bottom, left and right titles, each a 32-bit length (0 to 80) and as many Latin-1
// bytes, then the left and right orientations (32-bit). A file without the block leaves the
// template's titles as they are.
//
// The tick count holds minus the number of minor tick marks, as the chart's tick property
// does; a file holding the count as a positive number reads the same.
class CGraphTemplate
{
public:
    CGraphTemplate() = default;
    virtual ~CGraphTemplate() = default;

    // Reads the file layout into the template. False as soon as one item cannot be read;
    // the template then stays as it was. Values are brought into their ranges.
    virtual bool Read(QIODevice &file);
    // Opens and reads the path. "Could not open " + path when it does not open; "Invalid
    // template file.  Restoring graph to defaults" and the defaults when it does not read.
    // True when the file was read.
    virtual bool Load(const QString &path, bool hasTopRow, IUserNotifier &notifier);
    virtual void Write(QIODevice &file) const;
    // Writes the whole file or nothing; "Could not open " + path when it cannot be created,
    // "Could not save to " + path when writing it fails (an old file then stays as it was).
    virtual bool Save(const QString &path, IUserNotifier &notifier) const;
    // The defaults; the first bar colour is red when the report has a top row, else blue.
    // The three-dimensional flag comes from the settings ("Default to 2D Graphs").
    virtual void SetDefaults(bool hasTopRow);
    virtual void ClearLists();

    static constexpr int kFileSize = 684;
    static constexpr int kFontCount = 5;
    static constexpr int kBorderCount = 7;
    static constexpr int kMaxTicks = 20;

    // Graph kinds: 0 pie, 1 bars, 2 horizontal bars, 3 stacked bars, 4 line, 5 none chosen.
    int graphKind = 5;
    bool genderFlag = false;
    bool threeD = false;
    bool legendFlag = false;
    bool spareFlag = false;
    int barGap = 20;
    int explode = 0;
    int backgroundColor = 15;
    int property31 = 3;
    int gridStyle = 5;
    int elevation = 0;
    int distance = 0;
    int rotation = 35;
    int tickCount = 0;
    int tickStyle = 0;
    std::array<SLogFontRecord, kFontCount> fonts{};
    std::array<int, kBorderCount> borderStyles{};
    QList<int> barColors;
    QList<int> patterns;
    QList<int> sliceColors;
    QList<int> genderPatterns;
    QList<int> genderColors;
    int property94 = 0;
    int property109 = 200;
    int reservedStacked = 50;
    int property62 = 2;
    int stackedMin = 0;
    int stackedMax = 100;
    int property63 = 4;
    SGraphTitles titles;

private:
    void Clamp(const CGraphTemplate &defaults);
};
