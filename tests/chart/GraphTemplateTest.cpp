/*
 * Tests how CGraphTemplate stores graph settings: the byte layout of the 684-byte settings record,
 * the save and load round trip, failure on short, missing or unwritable files, the optional titles
 * block, the bringing of out-of-range values into range, and the conversion of SLogFontRecord to
 * and from QFont. The helpers write a template into an in-memory buffer, patch single
 * little-endian ints at fixed offsets and read the bytes back, so each case spoils one field and
 * checks what Read makes of it. Tests that change the "Default to 2D Graphs" setting set it back
 * to false before they end.
 */
#include "chart/GraphTemplate.h"

#include "common/AppSettings.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <climits>
#include <functional>

namespace {

// The message Load is expected to give for a file too short to hold the settings record.
const QString kInvalid = QStringLiteral("Invalid template file.  Restoring graph to defaults");

// Gives the same bytes Save puts in a file; a default template comes out at 684 bytes both ways.
QByteArray Bytes(const CGraphTemplate &t)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    t.Write(buffer);
    return buffer.data();
}

// Reads four little-endian bytes from any offset, including odd ones such as 3 and 11 used below.
qint32 IntAt(const QByteArray &b, int offset) { return qFromLittleEndian<qint32>(b.constData() + offset); }

// Overwrites four bytes in place; the array must already reach offset + 4.
void PutIntAt(QByteArray &b, int offset, qint32 v) { qToLittleEndian(v, b.data() + offset); }

// Runs Read on bytes without a file, so no notifier is involved and only Read's result is checked.
bool ReadBytes(CGraphTemplate &t, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return t.Read(buffer);
}

// With topRow the defaults are those of a report with a top row, whose first bar colour is 12
// rather than 9.
CGraphTemplate Defaulted(bool topRow = false)
{
    CGraphTemplate t;
    t.SetDefaults(topRow);
    return t;
}

} // namespace

TEST(GraphTemplate, DefaultFileLayout)
{
    // Written before the defaults are made, because byte 683 follows this setting at the time
    // SetDefaults runs.
    CAppSettings().WriteBool(QStringLiteral("Default to 2D Graphs"), false);
    const QByteArray b = Bytes(Defaulted());
    ASSERT_EQ(b.size(), 684);
    // Three zero bytes lead the record, so every later int sits at an odd offset.
    EXPECT_EQ(b.left(3), QByteArray(3, '\0'));
    EXPECT_EQ(IntAt(b, 3), 20);   // bar gap
    EXPECT_EQ(IntAt(b, 11), 15);  // background
    EXPECT_EQ(IntAt(b, 15), 3);   // property-31 value
    EXPECT_EQ(IntAt(b, 19), 5);   // grid style
    EXPECT_EQ(IntAt(b, 23), 35);  // rotation
    EXPECT_EQ(IntAt(b, 47), 1);   // the fixed four bytes
    EXPECT_EQ(IntAt(b, 51), 200); // property-109 value
    EXPECT_EQ(IntAt(b, 67), 100); // stacked maximum
    EXPECT_EQ(IntAt(b, 71), 24);  // font 0 height
    // The face name is NUL-terminated, 28 bytes into a font record; the records are 60 bytes apart
    // (71, 131).
    EXPECT_EQ(b.mid(71 + 28, 6), QByteArray("Arial\0", 6));
    EXPECT_EQ(IntAt(b, 131), 16); // font 1 height
    EXPECT_EQ(IntAt(b, 399), 9);  // gender colours 9, 12, 2
    EXPECT_EQ(IntAt(b, 403), 12);
    EXPECT_EQ(IntAt(b, 407), 2);
    EXPECT_EQ(IntAt(b, 559), 9); // first bar colour without top row
    EXPECT_EQ(IntAt(b, 639), 9); // slice colours 9, 7, 13
    EXPECT_EQ(IntAt(b, 643), 7);
    EXPECT_EQ(IntAt(b, 647), 13);
    EXPECT_EQ(b[683], '\0');

    // A report with a top row starts with a red bar; the settings flag makes charts 3D.
    CAppSettings().WriteBool(QStringLiteral("Default to 2D Graphs"), true);
    const QByteArray top = Bytes(Defaulted(true));
    EXPECT_EQ(IntAt(top, 559), 12);
    EXPECT_EQ(IntAt(top, 563), 9);
    EXPECT_EQ(top[683], '\1');
    // Set back so that later tests start from a setting of false.
    CAppSettings().WriteBool(QStringLiteral("Default to 2D Graphs"), false);
}

TEST(GraphTemplate, SaveLoadRoundTripKeepsKindAndUnsavedValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.kgs"));
    KTest::CRecordingNotifier notifier;
    CGraphTemplate saved = Defaulted();
    saved.genderFlag = true;
    saved.legendFlag = true;
    saved.spareFlag = true;
    saved.threeD = true;
    saved.barGap = 55;
    saved.explode = 1;
    saved.backgroundColor = 40;
    saved.gridStyle = 2;
    saved.rotation = 12;
    saved.distance = 44;
    saved.elevation = -4;
    saved.tickCount = -6;
    saved.tickStyle = 2;
    saved.borderStyles[6] = 2;
    saved.genderColors[29] = 126;
    saved.patterns[9] = 7;
    saved.sliceColors[10] = 33;
    saved.stackedMin = -10;
    saved.stackedMax = 250;
    saved.fonts[2].face = "Courier New";
    saved.fonts[2].height = -13;
    saved.fonts[2].weight = 700;
    saved.fonts[2].italic = 1;
    ASSERT_TRUE(saved.Save(path, notifier));
    // Still 684 bytes: no title was typed, so no titles block follows.
    EXPECT_EQ(QFile(path).size(), 684);

    CGraphTemplate loaded = Defaulted();
    // graphKind and property63 are not in the file, so they are given values unlike the saved ones
    // to show that Load leaves them alone.
    loaded.graphKind = 3;
    loaded.property63 = 9;
    ASSERT_TRUE(loaded.Load(path, false, notifier));
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(loaded.graphKind, 3); // not in the file
    EXPECT_EQ(loaded.property63, 9);
    // Copied over so that the byte comparison covers only the fields the file holds.
    loaded.graphKind = saved.graphKind;
    loaded.property63 = saved.property63;
    EXPECT_EQ(Bytes(loaded), Bytes(saved));
    EXPECT_EQ(loaded.fonts[2].FaceName(), QStringLiteral("Courier New"));
    EXPECT_EQ(loaded.fonts[2].ChartStyle(), 3);
}

TEST(GraphTemplate, ShortMissingAndUnwritableFiles)
{
    QTemporaryDir dir;
    KTest::CRecordingNotifier notifier;
    const QByteArray good = Bytes(Defaulted());

    // One byte short: the message, then the defaults, not a part of the file.
    const QString shortPath = dir.filePath(QStringLiteral("short.kgs"));
    // One byte short of the record, with the bar gap patched to 77; the bar gap of 20 afterwards
    // shows that nothing of the partial file was used.
    QByteArray shortBytes = good.left(683);
    PutIntAt(shortBytes, 3, 77);
    {
        QFile f(shortPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(shortBytes);
    }
    CGraphTemplate t = Defaulted();
    t.barGap = 90;
    t.graphKind = 2;
    // The true argument picks the top-row defaults, as barColors[0] == 12 shows; graphKind
    // survives the reset.
    EXPECT_FALSE(t.Load(shortPath, true, notifier));
    EXPECT_EQ(notifier.messages, QStringList{kInvalid});
    EXPECT_EQ(t.barGap, 20);
    EXPECT_EQ(t.barColors[0], 12); // defaults for the report given
    EXPECT_EQ(t.graphKind, 2);

    // Reading alone fails without touching the template.
    CGraphTemplate u = Defaulted();
    u.rotation = 7;
    // Read fails on 400 bytes, and rotation stays 7, so fields are assigned only after a whole
    // record has been read.
    EXPECT_FALSE(ReadBytes(u, good.left(400)));
    EXPECT_EQ(u.rotation, 7);

    notifier.messages.clear();
    const QString missing = dir.filePath(QStringLiteral("none.kgs"));
    EXPECT_FALSE(t.Load(missing, false, notifier));
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Could not open ") + missing});

    notifier.messages.clear();
    const QString unwritable = dir.filePath(QStringLiteral("no/such/folder.kgs"));
    EXPECT_FALSE(t.Save(unwritable, notifier));
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Could not open ") + unwritable});
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST(GraphTemplate, SkippedBytesAndTrailingBytesDoNotMatter)
{
    QByteArray b = Bytes(Defaulted());
    // The four bytes at 47 are ignored on reading and written back as 1; trailing bytes that do
    // not begin a titles block are ignored as well.
    PutIntAt(b, 47, 12345);
    b.append("trailing");
    CGraphTemplate t = Defaulted();
    EXPECT_TRUE(ReadBytes(t, b));
    EXPECT_EQ(Bytes(t), Bytes(Defaulted()));
}

// Typed titles follow the 684 bytes of settings as a block of their own, which reads back;
// a block that breaks off or holds a title longer than a title can be spoils the file.
TEST(GraphTemplate, TitlesBlock)
{
    CGraphTemplate titled = Defaulted();
    titled.titles.top = QStringLiteral("Caf\u00e9 Listeners");
    titled.titles.left = QStringLiteral("Persons");
    titled.titles.rightOrientation = 2;
    const QByteArray b = Bytes(titled);
    // "TITL", four lengths with their texts (14 + 0 + 7 + 0 characters), two orientations.
    ASSERT_EQ(b.size(), 684 + 4 + 4 * 4 + 21 + 2 * 4);
    EXPECT_EQ(b.mid(684, 4), QByteArray("TITL"));
    EXPECT_EQ(IntAt(b, 688), 14);
    EXPECT_EQ(b.mid(692, 14), QByteArray("Caf\xe9 Listeners"));

    CGraphTemplate read = Defaulted();
    // A bottom title set beforehand shows that the block replaces all four titles, empty ones
    // included.
    read.titles.bottom = QStringLiteral("before");
    ASSERT_TRUE(ReadBytes(read, b));
    EXPECT_EQ(read.titles, titled.titles);

    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    QByteArray tooLong = b;
    // A length of 81 is one more than the 80 characters a title may have.
    PutIntAt(tooLong, 688, 81);
    const Case spoiled[] = {{"broken off", b.left(b.size() - 1)}, {"a title longer than 80", tooLong}};
    for (const Case &c : spoiled) {
        CGraphTemplate t = Defaulted();
        t.titles.left = QStringLiteral("kept");
        EXPECT_FALSE(ReadBytes(t, c.bytes)) << c.what;
        // A failed read leaves the titles as they were.
        EXPECT_EQ(t.titles.left, QStringLiteral("kept")) << c.what;
    }
}

TEST(GraphTemplate, HostileValuesAreBroughtIntoRange)
{
    struct Case
    {
        const char *what;
        int offset;
        qint32 value;
        std::function<int(const CGraphTemplate &)> field;
        int expected;
    };
    // Each case overwrites one int and expects a value in range: ends are clamped (INT_MAX bar gap
    // to 100, INT_MIN elevation to -180), a tick count is kept negative (7 to -7, INT_MIN to -20),
    // and a colour that is not accepted is replaced rather than clamped (127 at 403 becomes 12)
    // while 126 is accepted.
    const Case cases[] = {
        {"bar gap", 3, INT_MAX, [](const CGraphTemplate &t) { return t.barGap; }, 100},
        {"negative bar gap", 3, -5, [](const CGraphTemplate &t) { return t.barGap; }, 0},
        {"explode", 7, 9, [](const CGraphTemplate &t) { return t.explode; }, 1},
        {"background in the gap", 11, 20, [](const CGraphTemplate &t) { return t.backgroundColor; }, 15},
        {"grid style", 19, 99, [](const CGraphTemplate &t) { return t.gridStyle; }, 5},
        {"distance", 27, -50, [](const CGraphTemplate &t) { return t.distance; }, 0},
        {"elevation", 31, INT_MIN, [](const CGraphTemplate &t) { return t.elevation; }, -180},
        {"tick count written positive", 35, 7, [](const CGraphTemplate &t) { return t.tickCount; }, -7},
        {"tick count written negative", 35, -7, [](const CGraphTemplate &t) { return t.tickCount; }, -7},
        {"tick count huge", 35, INT_MIN, [](const CGraphTemplate &t) { return t.tickCount; }, -20},
        {"tick style", 39, -3, [](const CGraphTemplate &t) { return t.tickStyle; }, 0},
        {"font height", 71, INT_MIN, [](const CGraphTemplate &t) { return t.fonts[0].height; }, -400},
        {"font weight", 71 + 16, 99999, [](const CGraphTemplate &t) { return t.fonts[0].weight; }, 1000},
        {"border style", 371 + 24, 17, [](const CGraphTemplate &t) { return t.borderStyles[6]; }, 0},
        {"gender colour", 399 + 4, 127, [](const CGraphTemplate &t) { return t.genderColors[1]; }, 12},
        {"gender pattern", 519, 8, [](const CGraphTemplate &t) { return t.genderPatterns[0]; }, 0},
        {"bar colour", 559, -1, [](const CGraphTemplate &t) { return t.barColors[0]; }, 9},
        {"pattern", 599 + 36, INT_MAX, [](const CGraphTemplate &t) { return t.patterns[9]; }, 0},
        {"slice colour", 639 + 40, 31, [](const CGraphTemplate &t) { return t.sliceColors[10]; }, 6},
        {"valid extended colour stays", 639, 126, [](const CGraphTemplate &t) { return t.sliceColors[0]; }, 126},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh default record, so only one field is out of range.
        QByteArray b = Bytes(Defaulted());
        PutIntAt(b, c.offset, c.value);
        CGraphTemplate t = Defaulted();
        ASSERT_TRUE(ReadBytes(t, b)) << c.what;
        EXPECT_EQ(c.field(t), c.expected) << c.what;
    }

    // A face name without its terminating zero is cut to 31 characters.
    QByteArray b = Bytes(Defaulted());
    // The 32 bytes of the face field are filled with no NUL; the read keeps 31 characters, and the
    // record is written back at its full 684 bytes.
    b.replace(71 + 28, 32, QByteArray(32, 'W'));
    CGraphTemplate t = Defaulted();
    ASSERT_TRUE(ReadBytes(t, b));
    EXPECT_EQ(t.fonts[0].face, QByteArray(31, 'W'));
    EXPECT_EQ(Bytes(t).size(), 684);
}

// Fonts as the charts keep them: points x 96 / 72 as a negative height; back the other way.
TEST(ChartFontRecord, PointsAndHeights)
{
    struct Case
    {
        double points;
        int pixels; // 0: a point-sized font
        qint32 height;
    };
    // 12 pt × 96 / 72 = 16 gives -16; 10 pt gives 13.33, which comes out as -13; a pixel-sized
    // font of 20 gives -20 directly.
    const Case cases[] = {{12, 0, -16}, {9, 0, -12}, {10, 0, -13}, {0, 20, -20}};
    for (const Case &c : cases) {
        QFont font(QStringLiteral("DejaVu Sans"));
        if (c.pixels)
            font.setPixelSize(c.pixels);
        else
            font.setPointSizeF(c.points);
        font.setBold(true);
        font.setUnderline(true);
        const SLogFontRecord record = SLogFontRecord::FromFont(font);
        EXPECT_EQ(record.height, c.height) << c.points << " " << c.pixels;
        EXPECT_EQ(record.weight, 700);
        EXPECT_EQ(record.underline, 1);
        EXPECT_EQ(record.italic, 0);
        EXPECT_EQ(record.FaceName(), QStringLiteral("DejaVu Sans"));
    }
    struct Back
    {
        qint32 height;
        double points;
    };
    // Heights of -16 and 16 both give 12 pt (16 × 72 / 96), a height of 0 also gives 12 pt, and
    // -24 gives 18 pt.
    for (const Back &b : {Back{-16, 12.0}, Back{16, 12.0}, Back{0, 12.0}, Back{-24, 18.0}}) {
        SLogFontRecord record;
        record.height = b.height;
        record.italic = 1;
        EXPECT_DOUBLE_EQ(record.ToFont().pointSizeF(), b.points) << b.height;
        EXPECT_TRUE(record.ToFont().italic());
        // A record whose weight was never set becomes a font of normal weight.
        EXPECT_EQ(record.ToFont().weight(), QFont::Normal);
    }
}
