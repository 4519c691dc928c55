#pragma once

#include "report/LogoGeometry.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <algorithm>

class QPaintDevice;

// The text area every report page is laid out in, in inches across and down.
inline constexpr double kPageAreaWidthInches = 7.5;
inline constexpr int kPageAreaHeightInches = 10;
// The US Letter sheet, in inches across and down.
inline constexpr double kLetterWidthInches = 8.5;
inline constexpr int kLetterHeightInches = 11;
// The margins a page setup starts with, in points on every side.
inline constexpr double kUsualMarginPoints = 10.0;

// The printable area of a page and the resolution it is measured in: the device's pixels per
// inch across and down, the printable width and height in those pixels, and how much wider and
// taller the paper is (its margins together; 0 where the device is the whole sheet).
struct KPageMetrics
{
    int dpiX = 0;
    int dpiY = 0;
    int width = 0;
    int height = 0;
    int marginWidth = 0;
    int marginHeight = 0;

    // The device's own resolution and size, and a printer's or PDF file's margins.
    static KPageMetrics Of(const QPaintDevice &device);
    // The page used when no printer is set up: a US Letter sheet (8.5 by 11 inches) less a
    // quarter inch on every side, at the resolution given.
    static KPageMetrics Fallback(int dpi);
    bool IsValid() const { return dpiX > 0 && dpiY > 0 && width > 0 && height > 0; }
    // The scale at which the text area fits this printable area whole: 1 where it fits as it
    // is (Letter, A4 and larger paper), less on smaller paper (A5, A6, envelopes) or where
    // wide margins leave less room.
    double FitScale() const;
    // The page a report is laid out on: this printable area where the text area fits it as it
    // is; on smaller paper or under wider margins, a Letter sheet less the same margins, or
    // less the usual ones (kUsualMarginPoints) across or down where the same ones would not
    // leave the text area, so that every line stands where it does on a Letter page that holds
    // the area, label/value lines included, whose values start at a set distance from the
    // printable area's edge.
    KPageMetrics Fitted() const;
    // Takes the Fitted page onto this printable area: FitScale times as small, moved so that
    // the text area lies centred here. No change where the text area fits as it is.
    QTransform FitTransform() const;
    bool operator==(const KPageMetrics &) const = default;
};

// Draws report pages: a 7.5 by 10 inch text area centred in the printable area (on paper too
// small for it, the page is laid out as on Letter, KPageMetrics::Fitted, and drawn FitScale
// times as small, text and all, its text area centred, so that it stays whole), a current line
// that moves down the page, four bold Arial fonts sized in twips (0 body, 1 labels and titles,
// 2 page title, 3 footers), text lines aligned left, centred or right (every "&" drawn as it
// stands), rules, label/value lines, and footer lines stacked up from the bottom of the page.
// The same object draws on a printer or PDF file (several pages) and on a picture (one
// page); in the scaled mode, used for pictures, the area's right and bottom edges lie 1.25
// times farther from the origin and the fonts are 1.25 times taller.
//
// The printer paints through its own QPainter, begun on the device at construction and ended
// at destruction, which finishes the last page and the document.
class CReportPrinter
{
public:
    // Text format flags of DrawTextLines.
    enum : int {
        AlignLeft = 0x0,
        AlignCentre = 0x1,
        AlignRight = 0x2,
        VCentre = 0x4,
        SingleLine = 0x20,
    };
    enum { BodyFont = 0, LabelFont = 1, TitleFont = 2, FooterFont = 3 };

    static const QString NoRoomMessage;

    // Measures the page on the device itself, and fits it there (KPageMetrics::Fitted and
    // FitTransform). Raises CKelvoError, with NoRoomMessage where the margins leave no printable
    // area, when painting on the device cannot start.
    CReportPrinter(QPaintDevice &device, bool scaled);
    // Measures the page on a reference (the printer the picture stands for) while drawing on
    // the device; deviceScale shrinks everything drawn (a picture of less resolution than the
    // reference). Raises CKelvoError when painting on the device cannot start.
    CReportPrinter(QPaintDevice &device, bool scaled, const KPageMetrics &reference, double deviceScale = 1.0);
    virtual ~CReportPrinter();
    CReportPrinter(const CReportPrinter &) = delete;
    // Ends the painter now, which finishes the last page and the document; false when the
    // device reports that it could not finish. Nothing is drawn after it.
    bool End();
    CReportPrinter &operator=(const CReportPrinter &) = delete;

    virtual bool IsScaled() const { return m_scaleX != 1.0 || m_scaleY != 1.0; }
    // -180 twips (9 point) page titles when set, else -340 (17 point); takes effect at once.
    virtual void SetCompactTitle(bool compact);
    virtual void GetResolution(int &x, int &y) const
    {
        x = m_dpiX;
        y = m_dpiY;
    }
    virtual void SetLine(int y) { m_page.top = y; }
    virtual int GetLine() const { return m_page.top; }
    virtual int GetBottom() const { return m_page.bottom; }
    virtual void SetBottom(int y) { m_page.bottom = y; }
    // Stored for the reports that ask for it; no drawing reads it.
    virtual void SetRowSpacing(double spacing) { m_rowSpacing = spacing; }
    double GetRowSpacing() const { return m_rowSpacing; }
    // Starts a page from the initial page area. On a device of several pages every page after
    // the first is a new sheet; a picture has one page, and later pages draw on it again.
    virtual void StartPage();
    virtual void EndPage() {}
    virtual int GetPageCount() const { return m_pageCount; }
    // A picture is one page that may run longer than a sheet: ExtendPage moves the bottom
    // limit of the page down by extra units (before the page is started); a drawing that
    // found rows left over asks for the room they need with RequestExtraHeight, and the
    // picture is drawn again on a page that much longer.
    void ExtendPage(int extra);
    void RequestExtraHeight(int extra) { m_extraWanted = std::max(m_extraWanted, extra); }
    int ExtraHeightWanted() const { return m_extraWanted; }
    // Left, current line, right, bottom limit.
    virtual KEdges GetRect() const { return m_page; }
    // The height of the font being drawn with (the selected font unless a caller set another on
    // the painter) times factor times 1.25, truncated.
    virtual int LineHeight(double factor) const;
    virtual void SelectFont(int index);
    virtual void SetupGenderColumns();
    virtual int GetColumnX(int i) const { return m_columnX.value(i); }
    virtual QString GetColumnText(int i) const { return m_columnTexts.value(i); }
    // From column i's position to the next one's (the right margin for the last), one line high.
    virtual KEdges GetColumnRect(int i) const;
    virtual int GetColumnCount() const { return static_cast<int>(m_columnTexts.size()); }
    // Draws the text (line breaks make several lines) in the page area with its top at the
    // current line. lines < 0 first moves the line up by |lines| text heights; lines > 0 moves
    // it down by that many after drawing. Returns the text's height.
    virtual int DrawTextLines(const QString &text, int format, int lines);
    // Two rules a quarter line apart, ending three quarter lines further (upwards for n < 0).
    virtual void DrawDoubleRule(int n);
    virtual void DrawRule();
    virtual void AdvanceLines(double factor);
    // The lines stacked up from the bottom limit in the footer font, each with a double rule
    // above it; the bottom limit becomes the top of the footer block.
    virtual void PrintFooterLines(const QStringList &lines);
    virtual void PrintLabelValue(const QString &label, const QString &value);
    // Label before the first tab, value after it; no tab: the whole text is the value.
    virtual void PrintTabbedLine(const QString &text);
    // Five blanks, the text upper-cased and trimmed, five blanks.
    virtual QString PadText(const QString &text) const;
    virtual void CreateFont(int index, int deviceHeight);
    virtual int TwipsToDevice(int twips) const;

    QPainter &Painter() { return m_painter; }
    const QFont &Font(int index) const { return m_fonts[index]; }
    int SelectedFont() const { return m_selected; }
    // The area every page starts from.
    KEdges InitialRect() const { return m_initial; }
    const KPageMetrics &Metrics() const { return m_metrics; }

    // Rows of text that fit between the current line and the bottom limit when one place is
    // kept free: available / lineHeight - 1, but at least 1 while one line fits; 0 otherwise.
    static int RowPlaces(int available, int lineHeight);

protected:
    virtual void ComputePageGeometry();
    virtual void CreateFonts();

private:
    void Begin(QPaintDevice &device, double deviceScale);
    static int QtFlags(int format);

    QPaintDevice &m_device;
    QPainter m_painter;
    KPageMetrics m_metrics;
    // Left, current line (top), right and bottom limit of the page area.
    KEdges m_page;
    KEdges m_initial;
    QFont m_fonts[4];
    int m_selected = 0;
    double m_rowSpacing = 0.0;
    QList<int> m_columnX;
    QStringList m_columnTexts;
    int m_titleHeight = -340;
    int m_pageCount = 0;
    int m_extraWanted = 0;
    int m_dpiX = 0;
    int m_dpiY = 0;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
};
