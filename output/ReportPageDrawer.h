#pragma once

#include "report/LogoGeometry.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

class CReportHeading;
class CReportPrinter;
class QPainter;

// The logo printed at the top right of every page; the window hands its own logo in.
class IPrintLogo
{
public:
    virtual ~IPrintLogo() = default;
    virtual bool IsDisabled() const = 0;
    // Draws the picture fitted into the rectangle, against its right and top edges.
    virtual void DrawTopRight(QPainter &painter, const KEdges &rect) = 0;
};

// What every printed report page has in common, drawn through the page printer: the page
// header (brand lines, title block with the page number, logo), the report header block
// (market, base, period and selection lines), the title lines, the notice footer text, the
// PPM ratings notice, and the extra page listing the names of the respondent base.
class CReportPageDrawer
{
public:
    // The maker's texts of the notice footer.
    static const QString SubjectNotice;
    static const QString RightsNotice;
    static const QString CompanyLine;
    static const QString AddressLine;
    static const QStringList PpmNoticeLines;

    CReportPageDrawer(CReportPrinter &printer, const CReportHeading &heading, IPrintLogo *logo = nullptr);
    virtual ~CReportPageDrawer() = default;

    // Page header, report header block and title lines.
    virtual void PrintHeading();
    virtual void PrintPageHeader();
    virtual void PrintReportHeaderBlock();
    virtual void PrintTitleLines();
    virtual void PrintPpmNotice();
    // The lines in the font (the current one when null), one line apart; nothing for none.
    virtual void PrintTextLines(const QStringList &lines, const QFont *font, int format);
    virtual void PrintLines(const QStringList &lines, int format);
    // A page of its own after the report listing the names: page top, a double rule, the
    // footer lines, then the names. Nothing when there are no names.
    virtual void PrintBaseLinesPage(const QStringList &names, const std::function<void()> &printPageTop,
                                    const QStringList &footerLines);

    // Four lines: the survey notice; brand, rights notice, year and company; address and the
    // release date; the prefix and the survey's name.
    static QString BuildNoticeFooter(const CReportHeading &heading, const QString &prefix, int year);

    // The title block under the brand lines: title, page title, the outside ratings note's
    // data set name, gender label and page number, one to a line.
    static QString TitleBlock(const CReportHeading &heading, int page);

private:
    CReportPrinter &m_printer;
    const CReportHeading &m_heading;
    IPrintLogo *m_logo = nullptr;
};
