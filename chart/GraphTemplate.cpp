/*
 * Keeps the chart settings of a report window and converts them to and from the settings file.
 * Write serialises the flags, integers, five font records, border styles and colour and pattern
 * lists in a fixed little-endian order, then an optional titles block. Read walks the same order
 * through CItemReader into a copy, and Clamp brings every value into range before the copy
 * replaces the template. Read fills each list for as many entries as it already holds, so
 * SetDefaults or an earlier read must have sized the lists. Load and Save wrap Read and Write with
 * file handling and user messages.
 */
#include "chart/GraphTemplate.h"

#include "chartlib/ChartColors.h"
#include "common/AppSettings.h"
#include "common/SaveFile.h"
#include "common/UserNotifier.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// SetDefaults copies these eleven indexes in order, which makes the slice list eleven entries long
// in the file layout.
const int kSliceDefaults[] = {9, 7, 13, 2, 4, 11, 10, 1, 12, 5, 6};
const QByteArray kTitlesTag("TITL");

// Writes four bytes in little-endian order whatever the host's byte order is, as the file layout
// requires.
void PutInt(QByteArray &out, qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

qint32 GetInt(const char *p) { return qFromLittleEndian<qint32>(p); }

// Reads the next item in full, or fails.
class CItemReader
{
public:
    explicit CItemReader(QIODevice &file) : m_file(file) {}
    // A short read, at the end of the file or on an error, counts as failure, so no item is built
    // from partial bytes.
    bool Bytes(char *to, int n) { return m_file.read(to, n) == n; }
    bool Byte(bool &flag)
    {
        char c;
        if (!Bytes(&c, 1))
            return false;
        flag = c != 0;
        return true;
    }
    bool Int(int &value)
    {
        char b[4];
        if (!Bytes(b, 4))
            return false;
        value = GetInt(b);
        return true;
    }
    // Reads exactly as many values as the list already holds, overwriting them in place; the
    // list's size therefore decides how many bytes are consumed.
    bool Ints(QList<int> &list)
    {
        for (int &v : list)
            if (!Int(v))
                return false;
        return true;
    }
    // A title: its length, then its Latin-1 characters.
    bool Title(QString &text)
    {
        int length = 0;
        // A length outside 0 to 80 fails the read before any byte of the title is taken.
        if (!Int(length) || length < 0 || length > SGraphTitles::kMaxLength)
            return false;
        QByteArray bytes(length, '\0');
        if (!Bytes(bytes.data(), length))
            return false;
        text = QString::fromLatin1(bytes);
        return true;
    }

private:
    QIODevice &m_file;
};

int Clamped(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

} // namespace

QByteArray SLogFontRecord::ToBytes() const
{
    QByteArray out;
    out.reserve(kSize);
    for (qint32 v : {height, width, escapement, orientation, weight})
        PutInt(out, v);
    for (quint8 b : {italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily})
        out.append(static_cast<char>(b));
    // Cutting the name to 31 bytes and padding it to 32 leaves at least one zero after it, so the
    // record is always 20 + 8 + 32 = 60 bytes.
    QByteArray name = face.left(kFaceSize - 1);
    name.append(QByteArray(kFaceSize - name.size(), '\0'));
    out.append(name);
    return out;
}

SLogFontRecord SLogFontRecord::FromBytes(const char *bytes)
{
    SLogFontRecord r;
    // The integers sit at fixed offsets: height 0, width 4, escapement 8, orientation 12 and
    // weight 16. The eight single bytes start at 20 and the face name at 28.
    r.height = Clamped(GetInt(bytes), -400, 400);
    r.width = Clamped(GetInt(bytes + 4), -400, 400);
    r.escapement = Clamped(GetInt(bytes + 8), -3600, 3600);
    r.orientation = Clamped(GetInt(bytes + 12), -3600, 3600);
    r.weight = Clamped(GetInt(bytes + 16), 0, 1000);
    const auto *b = reinterpret_cast<const quint8 *>(bytes + 20);
    // Any non-zero flag byte reads as 1, so a record written back holds only 0 or 1 in these
    // flags.
    r.italic = b[0] ? 1 : 0;
    r.underline = b[1] ? 1 : 0;
    r.strikeOut = b[2] ? 1 : 0;
    r.charSet = b[3];
    r.outPrecision = b[4];
    r.clipPrecision = b[5];
    r.quality = b[6];
    r.pitchAndFamily = b[7];
    const char *name = bytes + 28;
    int length = 0;
    // The scan stops after 31 bytes even without a zero, so the name is never read past the
    // record.
    while (length < kFaceSize - 1 && name[length] != '\0')
        ++length;
    r.face = QByteArray(name, length);
    return r;
}

int SLogFontRecord::ChartStyle() const
{
    // An italic face of weight 700 gives 1 | 2 = 3.
    return (italic ? 1 : 0) | (weight >= 700 ? 2 : 0) | (underline ? 4 : 0);
}

SLogFontRecord SLogFontRecord::FromFont(const QFont &font)
{
    SLogFontRecord r;
    // A font set in pixels has no point size, so its pixels are converted at 96 dots per inch; 16
    // pixels give 12 points.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    r.height = -static_cast<qint32>(std::lround(points * 96.0 / 72.0));
    r.weight = font.weight();
    r.italic = font.italic() ? 1 : 0;
    r.underline = font.underline() ? 1 : 0;
    r.strikeOut = font.strikeOut() ? 1 : 0;
    r.face = font.family().toLatin1().left(kFaceSize - 1);
    return r;
}

QFont SLogFontRecord::ToFont() const
{
    QFont font(FaceName());
    // A height of -16 gives 16 x 72 / 96 = 12 points.
    font.setPointSizeF(height == 0 ? 12.0 : std::abs(height) * 72.0 / 96.0);
    // The clamp keeps the value passed to setWeight within 1 to 1000.
    font.setWeight(weight <= 0 ? QFont::Normal : static_cast<QFont::Weight>(std::clamp<int>(weight, 1, 1000)));
    font.setItalic(italic != 0);
    font.setUnderline(underline != 0);
    font.setStrikeOut(strikeOut != 0);
    return font;
}

void CGraphTemplate::ClearLists()
{
    barColors.clear();
    patterns.clear();
    sliceColors.clear();
    genderPatterns.clear();
    genderColors.clear();
}

// Sets every value the file holds, plus property63, which the file does not hold. The list sizes
// set here (30 gender colours, 10 gender patterns, 10 bar colours, 10 patterns and 11 slice
// colours) fix the layout that Read and Write follow.
void CGraphTemplate::SetDefaults(bool hasTopRow)
{
    // The lists are appended to below, so they are emptied first; otherwise a second call would
    // double their sizes and shift the file layout.
    ClearLists();
    genderFlag = false;
    legendFlag = false;
    spareFlag = false;
    barGap = 20;
    explode = 0;
    backgroundColor = 15;
    property31 = 3;
    gridStyle = 5;
    elevation = 0;
    distance = 0;
    rotation = 35;
    tickCount = 0;
    tickStyle = 0;
    property94 = 0;
    property109 = 200;
    reservedStacked = 50;
    property62 = 2;
    stackedMin = 0;
    stackedMax = 100;
    property63 = 4;
    for (int i = 0; i < kFontCount; ++i) {
        fonts[i] = SLogFontRecord();
        fonts[i].face = "Arial";
        fonts[i].height = i == 0 ? 24 : 16;
    }
    borderStyles.fill(0);
    for (int pass = 0; pass < 10; ++pass) {
        // Each pass adds three gender colours, so ten passes give 30 entries, against 10 for each
        // of the other lists.
        genderColors << 9 << 12 << 2;
        genderPatterns << 0;
        barColors << (pass == 0 && hasTopRow ? 12 : 9);
        patterns << 0;
    }
    for (int c : kSliceDefaults)
        sliceColors << c;
    titles = SGraphTitles();
    // The program settings are read on every call, so the 3D default follows the settings as they
    // are now.
    threeD = CAppSettings().GetChartsStart3D();
}

bool CGraphTemplate::Read(QIODevice &file)
{
    // Works on a copy, so a read that fails part way leaves the template untouched.
    CGraphTemplate t = *this;
    CItemReader in(file);
    int skipped = 0;
    char fontBytes[SLogFontRecord::kSize];
    // This order must match Write item for item: three flag bytes, then the integers from the bar
    // gap to property94.
    bool ok = in.Byte(t.genderFlag) && in.Byte(t.legendFlag) && in.Byte(t.spareFlag) && in.Int(t.barGap) &&
              in.Int(t.explode) && in.Int(t.backgroundColor) && in.Int(t.property31) && in.Int(t.gridStyle) &&
              in.Int(t.rotation) && in.Int(t.distance) && in.Int(t.elevation) && in.Int(t.tickCount) &&
              in.Int(t.tickStyle) && in.Int(t.property94);
    if (!ok)
        return false;
    in.Int(skipped); // four bytes of value 1, read without test
    // A failure here is noticed only after the font and list reads, and each of those stops once
    // ok is false.
    ok = in.Int(t.property109) && in.Int(t.reservedStacked) && in.Int(t.property62) && in.Int(t.stackedMin) &&
         in.Int(t.stackedMax);
    for (int i = 0; ok && i < kFontCount; ++i) {
        ok = in.Bytes(fontBytes, SLogFontRecord::kSize);
        if (ok)
            t.fonts[i] = SLogFontRecord::FromBytes(fontBytes);
    }
    for (int i = 0; ok && i < kBorderCount; ++i)
        ok = in.Int(t.borderStyles[i]);
    // With the default list sizes this reads 71 integers, giving 3 + 17 x 4 + 5 x 60 + 7 x 4 + 71
    // x 4 + 1 = 684 bytes, the file size.
    ok = ok && in.Ints(t.genderColors) && in.Ints(t.genderPatterns) && in.Ints(t.barColors) && in.Ints(t.patterns) &&
         in.Ints(t.sliceColors) && in.Byte(t.threeD);
    if (!ok)
        return false;
    // The titles, when the file holds them; a block that breaks off spoils the file.
    char tag[4];
    // A file that ends here, or holds other bytes, keeps the titles already in the template; only
    // a block whose tag matches has to be complete.
    if (in.Bytes(tag, 4) && QByteArray(tag, 4) == kTitlesTag) {
        SGraphTitles read;
        if (!(in.Title(read.top) && in.Title(read.bottom) && in.Title(read.left) && in.Title(read.right) &&
              in.Int(read.leftOrientation) && in.Int(read.rightOrientation)))
            return false;
        // Orientations outside 0 to 2 move to the nearer end; for example, 5 becomes 2.
        read.leftOrientation = Clamped(read.leftOrientation, 0, 2);
        read.rightOrientation = Clamped(read.rightOrientation, 0, 2);
        t.titles = read;
    }
    // A separate default template supplies the fallback colours. It is built without a top row, so
    // the fallbacks do not depend on the report.
    CGraphTemplate defaults;
    defaults.SetDefaults(false);
    t.Clamp(defaults);
    *this = t;
    return true;
}

void CGraphTemplate::Clamp(const CGraphTemplate &defaults)
{
    barGap = Clamped(barGap, 0, 100);
    explode = explode != 0 ? 1 : 0;
    if (!KChartColor::IsValidIndex(backgroundColor))
        backgroundColor = defaults.backgroundColor;
    property31 = Clamped(property31, -10000, 10000);
    // Unlike the clamped values, an out-of-range grid style resets to the default of 5 rather than
    // to the nearer end.
    if (gridStyle < 0 || gridStyle > 5)
        gridStyle = 5;
    rotation = Clamped(rotation, -360, 360);
    distance = Clamped(distance, 0, 200);
    elevation = Clamped(elevation, -180, 180);
    // Minus the number of minor ticks, whichever sign the file used.
    tickCount = -std::min(kMaxTicks, std::abs(Clamped(tickCount, -1000, 1000)));
    if (tickStyle < 0 || tickStyle > 2)
        tickStyle = 0;
    property94 = Clamped(property94, -10000, 10000);
    property109 = Clamped(property109, -10000, 10000);
    reservedStacked = Clamped(reservedStacked, -10000, 10000);
    property62 = Clamped(property62, 0, 10);
    stackedMin = Clamped(stackedMin, -1000000, 1000000);
    stackedMax = Clamped(stackedMax, -1000000, 1000000);
    for (int &b : borderStyles)
        if (b < 0 || b > 4)
            b = 0;
    // An invalid colour takes the default at the same index, or 9 when the default list is
    // shorter; the list sizes stay as they are.
    auto colours = [](QList<int> &list, const QList<int> &fallback) {
        for (int i = 0; i < list.size(); ++i)
            if (!KChartColor::IsValidIndex(list[i]))
                list[i] = i < fallback.size() ? fallback[i] : 9;
    };
    colours(genderColors, defaults.genderColors);
    colours(barColors, defaults.barColors);
    colours(sliceColors, defaults.sliceColors);
    // Patterns have no per-index default; any value outside the pattern count becomes 0.
    for (QList<int> *list : {&patterns, &genderPatterns})
        for (int &p : *list)
            if (p < 0 || p >= KChartColor::kPatternCount)
                p = 0;
}

bool CGraphTemplate::Load(const QString &path, bool hasTopRow, IUserNotifier &notifier)
{
    QFile file(path);
    // A file that does not open leaves the template unchanged, unlike a bad file, which resets the
    // template to its defaults.
    if (!file.open(QIODevice::ReadOnly)) {
        notifier.ShowMessage(QStringLiteral("Could not open ") + path);
        return false;
    }
    if (Read(file))
        return true;
    // Read has left the template unchanged, so the defaults are applied explicitly here.
    notifier.ShowMessage(QStringLiteral("Invalid template file.  Restoring graph to defaults"));
    SetDefaults(hasTopRow);
    return false;
}

void CGraphTemplate::Write(QIODevice &file) const
{
    QByteArray out;
    out.reserve(kFileSize);
    out.append(genderFlag ? 1 : 0);
    out.append(legendFlag ? 1 : 0);
    out.append(spareFlag ? 1 : 0);
    // The constant 1 fills the slot that Read skips after property94.
    for (int v : {barGap, explode, backgroundColor, property31, gridStyle, rotation, distance, elevation, tickCount,
                  tickStyle, property94, 1, property109, reservedStacked, property62, stackedMin, stackedMax})
        PutInt(out, v);
    for (const SLogFontRecord &f : fonts)
        out.append(f.ToBytes());
    for (int b : borderStyles)
        PutInt(out, b);
    for (const QList<int> *list : {&genderColors, &genderPatterns, &barColors, &patterns, &sliceColors})
        for (int v : *list)
            PutInt(out, v);
    out.append(threeD ? 1 : 0);
    // When all titles are empty and both orientations are 0, no block is written, so such a file
    // is exactly 684 bytes.
    if (!titles.IsEmpty()) {
        out.append(kTitlesTag);
        for (const QString *text : {&titles.top, &titles.bottom, &titles.left, &titles.right}) {
            // Each title is cut to 80 characters before conversion, so the length written stays
            // within the range Read accepts.
            const QByteArray bytes = text->left(SGraphTitles::kMaxLength).toLatin1();
            PutInt(out, static_cast<qint32>(bytes.size()));
            out.append(bytes);
        }
        PutInt(out, titles.leftOrientation);
        PutInt(out, titles.rightOrientation);
    }
    file.write(out);
}

bool CGraphTemplate::Save(const QString &path, IUserNotifier &notifier) const
{
    QByteArray bytes;
    // Serialising into memory first hands KSave::Write the complete content in one call.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Write(buffer);
    const KSave::EResult result = KSave::Write(path, bytes);
    if (result == KSave::EResult::Saved)
        return true;
    // NotOpened gets the open message; any other failure gets the KSave save message.
    notifier.ShowMessage(result == KSave::EResult::NotOpened ? QStringLiteral("Could not open ") + path
                                                             : KSave::CouldNotSaveTo(path));
    return false;
}
