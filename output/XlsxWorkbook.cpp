/*
 * Builds a spreadsheet file straight from a recorded list of spreadsheet steps, without running
 * the script. CWorkbookModel replays every step into sheets held in memory: three starting sheets,
 * one active sheet, cells keyed by row and column, and charts kept on the sheet they are placed on
 * together with the id of the sheet that holds their data. Write then hands each sheet to the
 * writing library in turn. Each cell becomes a formula, a number with a format read from its text,
 * a blank or a string, and equal formats are shared through CFormatCache. Fitted column widths and
 * charts are added last. Once the library has closed the file, the package is read back as a zip,
 * each worksheet's number texts are shortened and recompressed, and the whole package is written
 * again.
 */
#include "output/XlsxWorkbook.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/SaveFile.h"
#include "output/VbScriptFile.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QtEndian>

#include <xlsxwriter.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

namespace {

// The grid limits of the file format; ActiveCell drops any cell step whose row or column falls
// outside 1 to these values.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
// The width in characters of a column that autofit did not set; it is used only to size charts
// across the columns they cover.
constexpr double kDefaultColumnWidth = 8.43;
// The height in pixels assumed for each row when a chart is scaled to cover fifteen rows.
constexpr int kRowPixels = 20;
constexpr int kChartPixelWidth = 480;  // the library's chart size before scaling
constexpr int kChartPixelHeight = 288;

// One cell as the steps left it; when the formula is not empty it is written instead of the value.
struct Cell
{
    QString value;
    QString formula;
    // A palette index; PaletteColour knows only 2, 15 and 43, so any other index leaves the cell
    // unfilled.
    int colourIndex = 0;
    bool bold = false;
};

// A chart step kept on the sheet where it is placed, plus the id of the sheet that was active when
// the step ran, whose cells the series refer to.
struct Chart
{
    CExcelChartStep step;
    // An id rather than a position, so the reference still finds its sheet after earlier sheets
    // are deleted or renamed.
    int dataSheetId = 0;
};

struct Sheet
{
    // A fixed number given when the sheet is made (1 to 3 for the starting sheets); unlike the
    // position, it does not shift when an earlier sheet is removed.
    int id = 0;
    QString name;
    // The QMap orders keys by row, then column, so cells are written row by row and left to right.
    QMap<QPair<int, int>, Cell> cells; // (row, column), one-based
    QList<Chart> charts;
    // Set by an AutoFit step; ColumnWidths fits widths only when this is set.
    bool autoFit = false;
};

// The spreadsheet's own background colours for the colour indexes the export uses.
lxw_color_t PaletteColour(int index)
{
    switch (index) {
    case 2: return 0xFFFFFF;
    case 15: return 0xC0C0C0;
    case 43: return 0x99CC00;
    // Any other index, including 0 for a cell that was never coloured, gives no fill, so
    // CFormatCache adds no pattern.
    default: return LXW_COLOR_UNSET;
    }
}

// The file format has no 3D charts: a 3D type becomes its 2D equivalent.
lxw_chart_type ChartKind(int chartType)
{
    using namespace KExcelChart;
    // The 2D and 3D forms of a type map to the same flat chart; any type not listed falls to the
    // default below.
    switch (chartType) {
    case Pie:
    case Pie3D: return LXW_CHART_PIE;
    case ColumnStacked:
    case Column3DStacked: return LXW_CHART_COLUMN_STACKED;
    case BarStacked: return LXW_CHART_BAR_STACKED;
    case BarClustered:
    case Bar3DClustered: return LXW_CHART_BAR;
    case Line: return LXW_CHART_LINE;
    case LineStacked: return LXW_CHART_LINE_STACKED;
    default: return LXW_CHART_COLUMN; // the spreadsheet's default chart: clustered columns
    }
}

lxw_color_t ChartColour(const QColor &colour)
{
    // QColor::rgb gives 0xAARRGGBB; the mask drops the alpha and leaves the 0xRRGGBB value the
    // library takes.
    return static_cast<lxw_color_t>(colour.rgb() & 0xFFFFFF);
}

// Fills the series with the colour of its place, when the chart colours its series.
void FillSeries(lxw_chart_series *series, const SExcelChartColours &colours, qsizetype place)
{
    // No series fill when colours go by point, or when there are fewer colours than series: with
    // three colours, the fourth series keeps the library's own colour.
    if (colours.byPoint || place >= colours.colours.size())
        return;
    lxw_chart_fill fill = {};
    fill.color = ChartColour(colours.colours.at(place));
    chart_series_set_fill(series, &fill);
}

// Fills the points of the one series, when the chart colours its points.
void FillPoints(lxw_chart_series *series, const SExcelChartColours &colours)
{
    if (!colours.byPoint || colours.colours.isEmpty())
        return;
    const size_t n = static_cast<size_t>(colours.colours.size());
    // The fills and points must outlive the call, so they sit in vectors that are sized once and
    // never grow, which keeps the pointers stored in list valid.
    std::vector<lxw_chart_fill> fills(n);
    std::vector<lxw_chart_point> points(n);
    std::vector<lxw_chart_point *> list;
    // Point k gets colour k; if the series has more points than there are colours, the remaining
    // points keep the library's colours.
    for (size_t k = 0; k < n; ++k) {
        fills[k] = {};
        fills[k].color = ChartColour(colours.colours.at(static_cast<qsizetype>(k)));
        points[k] = {};
        points[k].fill = &fills[k];
        list.push_back(&points[k]);
    }
    // A null pointer ends the list for the library.
    list.push_back(nullptr);
    chart_series_set_points(series, list.data()); // the library copies what it is given
}

bool IsAllowedSheetName(const QString &name, const QList<Sheet> &sheets, int index)
{
    if (name.isEmpty() || name.size() > 31 || name.startsWith(QLatin1Char('\''))
        || name.endsWith(QLatin1Char('\'')))
        return false;
    for (const QChar c : name) {
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20)
            return false;
    }
    for (int i = 0; i < sheets.size(); ++i) {
        if (i != index && sheets.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

QByteArray Utf8(const QString &text)
{
    // Control characters are blanked first, then 0x80 to 0x9F are read as the Windows Western code
    // page, so texts look as they would after the script ran; the result is encoded as UTF-8 for
    // the library.
    return FromWindows1252Latin1(BlankControlCharacters(text)).toUtf8();
}

class CWorkbookModel
{
public:
    // Starts as a new workbook does: Sheet1 to Sheet3 with ids 1 to 3, and the first sheet active.
    CWorkbookModel()
    {
        for (int i = 1; i <= 3; ++i)
            m_sheets.append(Sheet{i, QStringLiteral("Sheet%1").arg(i), {}, {}, false});
        m_nextId = 4;
    }

    // Applies one step to the model. A sheet number or cell position out of range makes the step
    // do nothing instead of raising.
    void Run(const CExcelStep &step)
    {
        switch (step.kind) {
        case CExcelStep::NameSheet: {
            // Sheet numbers in steps are one-based positions in the current list, so they shift
            // when an earlier sheet is deleted.
            const int index = step.sheet - 1;
            const QString name = BlankControlCharacters(step.text);
            // A name that is not allowed (too long, a duplicate, a forbidden character) leaves the
            // old name in place.
            if (index >= 0 && index < m_sheets.size() && IsAllowedSheetName(name, m_sheets, index))
                m_sheets[index].name = name;
            break;
        }
        case CExcelStep::SelectSheet:
            if (step.sheet >= 1 && step.sheet <= m_sheets.size())
                m_active = step.sheet - 1;
            break;
        case CExcelStep::CellValue:
            if (Cell *cell = ActiveCell(step)) {
                // Report texts come padded for the printed columns; the sheet shows them
                // without the blanks around them, as the grid does.
                cell->value = step.text.trimmed();
                // A value step clears any formula, so the cell shows the value.
                cell->formula.clear();
            }
            break;
        case CExcelStep::CellColour:
            if (Cell *cell = ActiveCell(step))
                cell->colourIndex = step.colourIndex;
            break;
        case CExcelStep::CellFormula:
            if (Cell *cell = ActiveCell(step))
                cell->formula = step.text;
            break;
        case CExcelStep::CellBold:
            if (Cell *cell = ActiveCell(step))
                cell->bold = true;
            break;
        case CExcelStep::Chart: {
            // The chart goes on the sheet whose name matches locationName, ignoring case, or stays
            // on the active sheet if none matches. Its data sheet is the sheet active at this
            // step, and the location sheet becomes active afterwards.
            int location = m_active;
            for (int i = 0; i < m_sheets.size(); ++i) {
                if (m_sheets.at(i).name.compare(BlankControlCharacters(step.chart.locationName),
                                                Qt::CaseInsensitive) == 0) {
                    location = i;
                    break;
                }
            }
            m_sheets[location].charts.append(Chart{step.chart, m_sheets.at(m_active).id});
            m_active = location;
            break;
        }
        case CExcelStep::DeleteSheet: {
            const int index = step.sheet - 1;
            // The last remaining sheet is never deleted. If the active index now points past the
            // end it moves back: with three sheets and the third active, deleting sheet 3 makes
            // sheet 2 active. Deleting an earlier sheet keeps the index, so the following sheet
            // becomes active.
            if (index >= 0 && index < m_sheets.size() && m_sheets.size() > 1) {
                m_sheets.removeAt(index);
                if (m_active >= m_sheets.size())
                    m_active = static_cast<int>(m_sheets.size()) - 1;
            }
            break;
        }
        case CExcelStep::AutoFit:
            // Affects the active sheet only; the widths themselves are worked out when the file is
            // written.
            m_sheets[m_active].autoFit = true;
            break;
        }
    }

    const QList<Sheet> &Sheets() const { return m_sheets; }
    int Active() const { return m_active; }

private:
    // The active sheet's cell at the step's row and column, created empty on first use; null
    // outside the grid limits. The pointer holds only until m_sheets changes again.
    Cell *ActiveCell(const CExcelStep &step)
    {
        if (step.row < 1 || step.row > kMaxRows || step.column < 1 || step.column > kMaxColumns)
            return nullptr;
        return &m_sheets[m_active].cells[qMakePair(step.row, step.column)];
    }

    QList<Sheet> m_sheets;
    int m_active = 0;
    int m_nextId = 1;
};

// Column widths in characters, fitted to the texts shown when the sheet asks for it.
QMap<int, double> ColumnWidths(const Sheet &sheet)
{
    // Keys are zero-based columns, the same numbering the library and the chart slots use.
    QMap<int, double> widths;
    if (!sheet.autoFit)
        return widths;
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
        // A formula's result is not known here, so formula cells add no width.
        const QString shown = it->formula.isEmpty() ? it->value : QString();
        // Bold text counts as 10% wider: a bold "Total" is 5.5 characters, giving a width of 6.5
        // once the one-character margin is added.
        const double chars = shown.trimmed().size() * (it->bold ? 1.1 : 1.0);
        if (chars <= 0)
            continue;
        const int column = it.key().second - 1;
        widths[column] = std::max(widths.value(column, 0.0), chars + 1.0);
    }
    return widths;
}

int ColumnPixels(double width)
{
    // Converts a width in characters to pixels: 8.43 gives int(59.51) + 5 = 64 pixels, while
    // widths below one character use 12 pixels per character, so 0.5 gives 6.
    return width < 1.0 ? static_cast<int>(width * 12 + 0.5) : static_cast<int>(width * 7 + 0.5) + 5;
}

class CFormatCache
{
public:
    explicit CFormatCache(lxw_workbook *workbook) : m_workbook(workbook) {}

    // Returns null when there is nothing to format, so the cell keeps the default style. Otherwise
    // it returns one format per combination of bold, colour and number format, made on first need
    // and then reused, because each workbook_add_format adds another format to the file.
    lxw_format *Get(const Cell &cell, const QString &numberFormat)
    {
        const lxw_color_t colour = PaletteColour(cell.colourIndex);
        if (!cell.bold && colour == LXW_COLOR_UNSET && numberFormat.isEmpty())
            return nullptr;
        // The key joins bold, the colour value and the number format, so cells that differ in any
        // one of them get separate formats.
        const QString key = QStringLiteral("%1|%2|%3").arg(cell.bold).arg(colour).arg(numberFormat);
        if (lxw_format *format = m_formats.value(key))
            return format;
        lxw_format *format = workbook_add_format(m_workbook);
        if (cell.bold)
            format_set_bold(format);
        if (colour != LXW_COLOR_UNSET) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, colour);
        }
        if (!numberFormat.isEmpty())
            format_set_num_format(format, numberFormat.toUtf8().constData());
        m_formats.insert(key, format);
        return format;
    }

private:
    // The formats belong to the workbook; the cache only holds pointers to them.
    lxw_workbook *m_workbook;
    QMap<QString, lxw_format *> m_formats;
};


// ---- Numbers at the precision the cells show ----
//
// The writing library stores numbers with sixteen significant digits, so 80.24 reaches the
// sheet as 80.23999999999999. Once the workbook is written, its sheets are read back from the
// package and every plain number cell is given the shortest text that reads back as the same
// number: the text the report showed.

quint16 Get16(const QByteArray &data, qsizetype at)
{
    // No bounds check is made here: the offset plus the width read must lie inside data.
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 Get32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

void Put16(QByteArray &out, quint32 value)
{
    // Only the low 16 bits of value are written.
    char bytes[2];
    qToLittleEndian(static_cast<quint16>(value), bytes);
    out.append(bytes, 2);
}

void Put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// One package member, with the central directory fields WriteZip needs to write it back; members
// that are not changed keep their stored bytes.
struct ZipMember
{
    QByteArray name;
    quint16 method = 0;
    quint16 time = 0;
    quint16 date = 0;
    quint32 crc = 0;
    quint32 usize = 0;
    quint32 externalAttributes = 0;
    QByteArray data; // as stored (compressed for method 8)
};

// Zip members hold raw deflate data (negative window bits, no zlib header). The output is sized to
// the recorded uncompressed size, and success requires the stream to end at exactly that many
// bytes.
bool Inflate(const QByteArray &in, quint32 size, QByteArray *out)
{
    out->resize(size);
    z_stream stream = {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef *>(out->data());
    stream.avail_out = static_cast<uInt>(out->size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END && stream.total_out == size;
}

bool Deflate(const QByteArray &in, QByteArray *out)
{
    z_stream stream = {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound gives the largest possible output for this input, so one deflate call with
    // Z_FINISH completes; the buffer is then cut down to the bytes written.
    out->resize(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(in.size()))));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef *>(out->data());
    stream.avail_out = static_cast<uInt>(out->size());
    const int result = deflate(&stream, Z_FINISH);
    out->resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

// The members of a package as the writing library makes it (no multi-part or 64-bit
// archives); false for anything else.
bool ReadZip(const QByteArray &zip, QList<ZipMember> *members)
{
    // The 22-byte end record is looked for only at the very end of the data, so a package that
    // ends in a comment is refused.
    constexpr qsizetype kEndSize = 22;
    if (zip.size() < kEndSize)
        return false;
    const qsizetype end = zip.size() - kEndSize;
    if (Get32(zip, end) != 0x06054b50)
        return false;
    // The end record holds the number of entries at offset 10 and the directory's start at offset
    // 16.
    const quint16 count = Get16(zip, end + 10);
    qsizetype at = Get32(zip, end + 16);
    for (int i = 0; i < count; ++i) {
        // Each central entry has 46 fixed bytes, followed by a name, an extra field and a comment;
        // their lengths at +28, +30 and +32 give where the next entry starts.
        if (at + 46 > end || Get32(zip, at) != 0x02014b50)
            return false;
        ZipMember member;
        member.method = Get16(zip, at + 10);
        member.time = Get16(zip, at + 12);
        member.date = Get16(zip, at + 14);
        member.crc = Get32(zip, at + 16);
        const quint32 csize = Get32(zip, at + 20);
        member.usize = Get32(zip, at + 24);
        const quint16 nameLength = Get16(zip, at + 28);
        const qsizetype next = at + 46 + nameLength + Get16(zip, at + 30) + Get16(zip, at + 32);
        member.externalAttributes = Get32(zip, at + 38);
        const qsizetype local = Get32(zip, at + 42);
        // Only stored (0) and deflated (8) members are accepted, and each local header must lie
        // inside the data and carry its signature.
        if (next > end || (member.method != 0 && member.method != 8) || local + 30 > end
            || Get32(zip, local) != 0x04034b50)
            return false;
        member.name = zip.mid(at + 46, nameLength);
        // The data follows the local header's 30 fixed bytes plus its own name and extra lengths,
        // which can differ from those in the central entry.
        const qsizetype data = local + 30 + Get16(zip, local + 26) + Get16(zip, local + 28);
        if (data + static_cast<qsizetype>(csize) > end)
            return false;
        member.data = zip.mid(data, csize);
        members->append(member);
        at = next;
    }
    return true;
}

QByteArray WriteZip(const QList<ZipMember> &members)
{
    QByteArray zip;
    QByteArray directory;
    for (const ZipMember &m : members) {
        // Members are written in list order, and the offset of each local header is recorded for
        // its directory entry.
        const quint32 offset = static_cast<quint32>(zip.size());
        // Fields shared by the local and central headers, in the same order. The compressed size
        // comes from the stored data, and the extra field length is written as zero with no extra
        // bytes, so any extras read in are dropped.
        auto common = [&m](QByteArray &out) {
            Put16(out, 20); // version needed
            Put16(out, 0);  // flags
            Put16(out, m.method);
            Put16(out, m.time);
            Put16(out, m.date);
            Put32(out, m.crc);
            Put32(out, static_cast<quint32>(m.data.size()));
            Put32(out, m.usize);
            Put16(out, static_cast<quint32>(m.name.size()));
            Put16(out, 0); // extra field
        };
        Put32(zip, 0x04034b50);
        common(zip);
        zip += m.name;
        zip += m.data;

        Put32(directory, 0x02014b50);
        Put16(directory, 20); // made by
        common(directory);
        Put16(directory, 0); // comment
        Put16(directory, 0); // disk
        Put16(directory, 0); // internal attributes
        Put32(directory, m.externalAttributes);
        Put32(directory, offset);
        directory += m.name;
    }
    const quint32 directoryOffset = static_cast<quint32>(zip.size());
    zip += directory;
    // End record: both disk numbers zero, the entry count twice, then the directory's size and
    // offset, and no comment.
    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<quint32>(members.size()));
    Put16(zip, static_cast<quint32>(members.size()));
    Put32(zip, static_cast<quint32>(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    return zip;
}

// The sheet's plain number cells (no type, no formula) with the shortest text of their value.
QByteArray ShortenNumbers(const QByteArray &sheet)
{
    // Matches only cells whose tag has a reference and at most a style, followed directly by a
    // value. Cells with a type attribute (shared strings, booleans) or with a formula before the
    // value are left unchanged.
    static const QRegularExpression number(QStringLiteral("(<c r=\"[A-Z]+[0-9]+\"(?: s=\"[0-9]+\")?>)<v>([^<]+)</v>"));
    const QString text = QString::fromUtf8(sheet);
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    QRegularExpressionMatchIterator it = number.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const double value = m.captured(2).toDouble(&ok);
        // A value that does not read as a number is skipped without moving done, so its text is
        // copied unchanged with the next piece.
        if (!ok)
            continue;
        out += QStringView(text).mid(done, m.capturedStart(0) - done);
        // FloatingPointShortest gives the fewest digits that read back as the same double: a
        // stored "80.239999999999995" becomes "80.24".
        out += m.captured(1) + QStringLiteral("<v>") + QString::number(value, 'g', QLocale::FloatingPointShortest)
               + QStringLiteral("</v>");
        done = m.capturedEnd(0);
    }
    out += QStringView(text).mid(done);
    return out.toUtf8();
}

// Rewrites the workbook's sheets with their numbers shortened; leaves a package it cannot
// read as it is. Raises "Could not save to " and the path when the file cannot be written.
void ShortenWorkbookNumbers(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw CKelvoError(QStringLiteral("Could not save to ") + path);
    const QByteArray zip = in.readAll();
    in.close();
    QList<ZipMember> members;
    // A package this code cannot read is left exactly as the library wrote it.
    if (!ReadZip(zip, &members))
        return;
    static const QRegularExpression sheetName(QStringLiteral("^xl/worksheets/sheet[0-9]+\\.xml$"));
    for (ZipMember &member : members) {
        if (!sheetName.match(QString::fromUtf8(member.name)).hasMatch())
            continue;
        QByteArray xml = member.data;
        // If inflating or deflating fails, the function returns before anything is written, so the
        // file keeps the library's output.
        if (member.method == 8 && !Inflate(member.data, member.usize, &xml))
            return;
        const QByteArray shortened = ShortenNumbers(xml);
        QByteArray packed;
        if (!Deflate(shortened, &packed))
            return;
        // Every sheet is stored deflated, whatever its method was, with the size and CRC taken
        // from the new text.
        member.method = 8;
        member.data = packed;
        member.usize = static_cast<quint32>(shortened.size());
        member.crc = static_cast<quint32>(crc32(0L, reinterpret_cast<const Bytef *>(shortened.constData()),
                                                static_cast<uInt>(shortened.size())));
    }
    // All other members go back with their stored bytes unchanged.
    KSave::WriteWhole(path, WriteZip(members));
}

} // namespace

// Accepts, after trimming, an optional sign, an optional dollar sign, digits grouped by commas in
// threes or ungrouped, optional decimals and an optional trailing percent sign, and nothing else.
// "$1,234.50" gives 1234.5 with "$#,##0.00"; "-45.6%" gives -0.456 with "0.0%"; "12" gives 12 with
// no format; "1,23" fails and is written as a string.
bool CXlsxWorkbook::ParseNumber(const QString &text, double *value, QString *format)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^([-+]?)(\\$?)(?:(\\d{1,3}(?:,\\d{3})+)|(\\d+))?(?:\\.(\\d+))?(%?)$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch m = pattern.match(trimmed);
    if (!m.hasMatch())
        return false;
    const QString grouped = m.captured(3);
    const QString plain = m.captured(4);
    const QString decimals = m.captured(5);
    // A sign, dollar sign or percent sign with no digits, such as "-" or "$", is not a number; an
    // empty text fails here too.
    if (grouped.isEmpty() && plain.isEmpty() && decimals.isEmpty())
        return false;
    const bool dollar = !m.captured(2).isEmpty();
    const bool percent = !m.captured(6).isEmpty();

    QString digits = m.captured(1) + (grouped.isEmpty() ? plain : grouped);
    digits.remove(QLatin1Char(','));
    if (!decimals.isEmpty())
        digits += QLatin1Char('.') + decimals;
    // A percent is read as hundredths straight from its digits, so that 45.6% is the number
    // nearest to 0.456, not 45.6 / 100.
    *value = KNum::Atof(percent ? digits + QStringLiteral("e-2") : digits);

    QString numberFormat;
    // A plain integer gets no number format, so the cell uses the general format.
    if (!grouped.isEmpty() || !decimals.isEmpty() || dollar || percent) {
        numberFormat = grouped.isEmpty() ? QStringLiteral("0") : QStringLiteral("#,##0");
        if (!decimals.isEmpty())
            numberFormat += QLatin1Char('.') + QString(decimals.size(), QLatin1Char('0'));
        if (dollar)
            numberFormat.prepend(QLatin1Char('$'));
        if (percent)
            numberFormat += QLatin1Char('%');
    }
    *format = numberFormat;
    return true;
}

void CXlsxWorkbook::Write(const CExcelScriptRecord &record, const QString &path)
{
    // Every step is replayed before writing, so charts find their data sheets after all renames
    // and deletions.
    CWorkbookModel model;
    for (const CExcelStep &step : record.Steps())
        model.Run(step);

    // encodeName gives the path in the local 8-bit file-system encoding the library opens.
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new(fileName.constData());
    if (!workbook)
        throw CKelvoError(QStringLiteral("Could not save to ") + path);

    CFormatCache formats(workbook);
    const QList<Sheet> &sheets = model.Sheets();
    QMap<int, QString> namesById;
    // These pointers point into the model's list, which stays unchanged for the rest of the write.
    QMap<int, const Sheet *> sheetsById;
    for (const Sheet &sheet : sheets) {
        namesById.insert(sheet.id, sheet.name);
        sheetsById.insert(sheet.id, &sheet);
    }

    for (int s = 0; s < sheets.size(); ++s) {
        const Sheet &sheet = sheets.at(s);
        // Sheet names go through the same conversion as cell texts; if the library refuses a name
        // it returns null, and the workbook is closed before raising.
        lxw_worksheet *worksheet = workbook_add_worksheet(workbook, Utf8(sheet.name).constData());
        if (!worksheet) {
            workbook_close(workbook);
            throw CKelvoError(QStringLiteral("Could not save to ") + path);
        }
        // The sheet that was active after the last step is the one shown when the file opens.
        if (s == model.Active())
            worksheet_activate(worksheet);

        for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
            const lxw_row_t row = static_cast<lxw_row_t>(it.key().first - 1);
            const lxw_col_t column = static_cast<lxw_col_t>(it.key().second - 1);
            const Cell &cell = *it;
            double number = 0;
            QString numberFormat;
            if (!cell.formula.isEmpty()) {
                const QByteArray formula = Utf8(QLatin1Char('=') + cell.formula);
                worksheet_write_formula(worksheet, row, column, formula.constData(),
                                        formats.Get(cell, QString()));
            } else if (ParseNumber(cell.value, &number, &numberFormat)) {
                worksheet_write_number(worksheet, row, column, number,
                                       formats.Get(cell, numberFormat));
            } else if (cell.value.isEmpty()) {
                if (lxw_format *format = formats.Get(cell, QString()))
                    worksheet_write_blank(worksheet, row, column, format);
            } else {
                worksheet_write_string(worksheet, row, column, Utf8(cell.value).constData(),
                                       formats.Get(cell, QString()));
            }
        }

        const QMap<int, double> widths = ColumnWidths(sheet);
        for (auto it = widths.cbegin(); it != widths.cend(); ++it)
            worksheet_set_column(worksheet, static_cast<lxw_col_t>(it.key()),
                                 static_cast<lxw_col_t>(it.key()), it.value(), nullptr);

        for (const Chart &entry : sheet.charts) {
            const CExcelChartStep &step = entry.step;
            // A chart is skipped if its data sheet was deleted or its rows are not set.
            if (!namesById.contains(entry.dataSheetId) || step.firstRow <= 0 || step.lastRow <= 0)
                continue;
            const QByteArray dataName = Utf8(namesById.value(entry.dataSheetId));
            // The rows may be given in either order; they are made zero-based here.
            const lxw_row_t first = static_cast<lxw_row_t>(std::min(step.firstRow, step.lastRow) - 1);
            const lxw_row_t last = static_cast<lxw_row_t>(std::max(step.firstRow, step.lastRow) - 1);
            // The step's column numbers are used as zero-based columns, with negative values
            // clamped to 0.
            const lxw_col_t label = static_cast<lxw_col_t>(std::max(step.labelColumn, 0));
            QList<lxw_col_t> values;
            for (int column : step.valueColumns)
                values.append(static_cast<lxw_col_t>(std::max(column, 0)));
            if (values.isEmpty())
                continue;

            // The series run over the data rows alone: below the headings when the range starts
            // on them.
            const lxw_row_t top = step.headingRow == step.firstRow && first < last ? first + 1 : first;
            lxw_chart *chart = workbook_add_chart(workbook, ChartKind(step.chartType));
            if (!step.plotByRows) {
                // Each series is named by its column's heading where the headings row holds a
                // text there: a first data row that shows "*" is a value, not a name.
                const Sheet &data = *sheetsById.value(entry.dataSheetId);
                // Clamped so that a missing heading row does not wrap around; the value is used
                // only when isHeading is true.
                const lxw_row_t heading = static_cast<lxw_row_t>(std::max(step.headingRow, 1) - 1);
                auto isHeading = [&](lxw_col_t column) {
                    if (step.headingRow <= 0)
                        return false;
                    // Cell keys are one-based, hence the + 1 on the zero-based column.
                    const Cell cell = data.cells.value(qMakePair(step.headingRow, int(column) + 1));
                    return !cell.value.trimmed().isEmpty() && cell.formula.isEmpty();
                };
                qsizetype place = 0;
                for (lxw_col_t column : values) {
                    lxw_chart_series *series = chart_add_series(chart, nullptr, nullptr);
                    FillSeries(series, step.colours, place++);
                    // With a single series, the colours go to its points, one per category, as pie
                    // slices.
                    if (values.size() == 1)
                        FillPoints(series, step.colours);
                    chart_series_set_categories(series, dataName.constData(), top, label, last, label);
                    chart_series_set_values(series, dataName.constData(), top, column, last, column);
                    if (isHeading(column))
                        chart_series_set_name_range(series, dataName.constData(), heading, column);
                }
            } else {
                // When plotting by rows, each data row becomes one series spanning the lowest to
                // the highest value column (including any columns between them), named by that
                // row's label cell, and no categories are set.
                const lxw_col_t low = *std::min_element(values.cbegin(), values.cend());
                const lxw_col_t high = *std::max_element(values.cbegin(), values.cend());
                for (lxw_row_t row = top; row <= last; ++row) {
                    lxw_chart_series *series = chart_add_series(chart, nullptr, nullptr);
                    FillSeries(series, step.colours, static_cast<qsizetype>(row - top));
                    chart_series_set_values(series, dataName.constData(), row, low, row, high);
                    chart_series_set_name_range(series, dataName.constData(), row, label);
                }
            }
            // The library reads a title starting with "=" as a cell reference; a leading blank
            // keeps it a text, as the script's title text is.
            QByteArray title = Utf8(step.title);
            if (title.startsWith('='))
                title.prepend(' ');
            if (!title.isEmpty())
                chart_title_set_name(chart, title.constData());

            // The chart covers five columns starting at slotColumn, using the fitted widths or
            // 8.43. Five default columns make 320 pixels, a scale of 320/480 ≈ 0.67; the height is
            // always fifteen rows, 300/288 ≈ 1.04.
            int width = 0;
            for (int c = step.slotColumn; c < step.slotColumn + 5; ++c)
                width += ColumnPixels(widths.value(c, kDefaultColumnWidth));
            lxw_chart_options options = {};
            options.x_scale = static_cast<double>(width) / kChartPixelWidth;
            options.y_scale = static_cast<double>(15 * kRowPixels) / kChartPixelHeight;
            // slotRow is one-based and is lowered by one; slotColumn is used as it stands, as the
            // zero-based column matching the width loop above.
            worksheet_insert_chart_opt(worksheet, static_cast<lxw_row_t>(step.slotRow - 1),
                                       static_cast<lxw_col_t>(step.slotColumn), chart, &options);
        }
    }

    // The library writes the file only on close, so write errors appear here, together with the
    // library's reason.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw CKelvoError(QStringLiteral("Could not save to ") + path + QStringLiteral(": ")
                          + QString::fromUtf8(lxw_strerror(error)));
    // Runs on the closed file and rewrites it in place; it raises if the file cannot be read back
    // or written.
    ShortenWorkbookNumbers(path);
}
