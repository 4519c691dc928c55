#pragma once

#include "common/NamedListItem.h"

#include <QLatin1String>

// Fixed texts, numbers and small tables shared across the program. They are read-only;
// texts convert to QString where needed.
namespace KConst {

// ---- Graph menu -------------------------------------------------------------------------------

// One item of a report window's graph menu. Items whose graph-only flag is 1 are greyed while
// the grid rather than a graph is shown.
struct GraphMenuItem
{
    const char *label; // "&" marks the menu accelerator
    int commandId;
    unsigned char graphOnly;
};

enum GraphCommand {
    CmdPieLabelled = 32775,
    CmdPieLegend = 32826,
    CmdStackedBar = 32776,
    CmdHorizontalBar = 32773,
    CmdVerticalBar = 32774,
    CmdLineGraph = 33006,
    CmdMaleFemaleTotal = 32777,
    CmdToggleDataGraphed = 32856,
    CmdToggle3D = 32842,
    CmdGraphTitles = 32834,
    CmdGraphLabelFonts = 32835,
    CmdGraphColors = 32836,
    CmdRotate3D = 32837,
    CmdBarSize = 32839,
    CmdExplodePie = 32838,
    CmdGraphBackground = 32841,
    CmdExportGraph = 32840,
    CmdGraphDefaults = 32815,
    CmdSaveGraphOptions = 32845,
    CmdLoadGraphOptions = 32846,
};

// The first seven items choose the kind of chart; the others act on a shown graph.
inline constexpr GraphMenuItem GraphMenuItems[] = {
    {"Pie Chart (Labelled Slices)", CmdPieLabelled, 0},
    {"Pie Chart (Legend)", CmdPieLegend, 0},
    {"Stacked Bar", CmdStackedBar, 0},
    {"&Horizontal Bar", CmdHorizontalBar, 0},
    {"&Vertical Bar", CmdVerticalBar, 0},
    {"&Line Graph", CmdLineGraph, 0},
    {"&Male/Female/Total", CmdMaleFemaleTotal, 0},
    {"Toggle Data Graphed", CmdToggleDataGraphed, 1},
    {"Toggle 2D/3D", CmdToggle3D, 1},
    {"Graph &Titles", CmdGraphTitles, 1},
    {"Graph Label &Fonts", CmdGraphLabelFonts, 1},
    {"Graph &Colors (Bar/Slice)", CmdGraphColors, 1},
    {"Rotate &3D Graph", CmdRotate3D, 1},
    {"&Bar Graph Size/Width", CmdBarSize, 1},
    {"&Explode/Implode Pie Slices", CmdExplodePie, 1},
    {"G&raph Background", CmdGraphBackground, 1},
    {"E&xport Graph", CmdExportGraph, 1},
    {"Graph &Defaults", CmdGraphDefaults, 1},
    {"&Save Graph Options", CmdSaveGraphOptions, 1},
    {"&Load Graph Options", CmdLoadGraphOptions, 1},
};

// The graph menu item of a command; null for a command the menu does not hold.
inline constexpr const GraphMenuItem *FindGraphMenuItem(int commandId)
{
    for (const GraphMenuItem &item : GraphMenuItems) {
        if (item.commandId == commandId)
            return &item;
    }
    return nullptr;
}

// ---- Outside ratings data keys ------------------------------------------------------------------
// Each key suffix is a dot followed by one of these words.

inline constexpr const char *RatingKindSuffixes[] = {"cume", "aqh"};
inline constexpr const char *DaypartSuffixes[] = {
    "mon - sun 6 to 12", "mon - fri 6 to 10", "mon - fri 10 to 3",
    "mon - fri 3 to 7",  "mon - fri 6 to 7",  "mon - fri combined",
};
inline constexpr QLatin1String AverageCombiningLabel("Average combining:");

// ---- Extensions of the user's files (with the dot) ---------------------------------------------

inline constexpr QLatin1String MediaSetExtension(".ums");
inline constexpr QLatin1String TargetSetExtension(".uts");
inline constexpr QLatin1String ZipCodeSetExtension(".zcd");
inline constexpr QLatin1String CitySetExtension(".cit");
inline constexpr QLatin1String CountySetExtension(".cou");
inline constexpr QLatin1String ZarnProjectExtension(".zrp");
inline constexpr QLatin1String SurveyCompanionExtension(".ovf");

// ---- Settings ---------------------------------------------------------------------------------

inline constexpr QLatin1String SettingsKeyName("Software\\Corvane");
inline constexpr QLatin1String ShowSampleSize("Show Sample Size");
inline constexpr QLatin1String ShowGridKey("Show Grid Key");
inline constexpr QLatin1String NoChangeSurveyOnStartup("No Change Survey On Startup");
// True means charts start three-dimensional (the stored name is kept for existing settings).
inline constexpr QLatin1String DefaultTo2DGraphs("Default to 2D Graphs");
inline constexpr QLatin1String ShowRespCol("Show Resp Col");
inline constexpr QLatin1String ShowNonRadioInMixIn("Show Non-Radio in Third Party Mix-in Reports");

// ---- Recurring labels and texts ---------------------------------------------------------------

inline constexpr QLatin1String AdultsBaseLabel("ADULTS AGE 18+");
inline constexpr QLatin1String PdNote("[PD] = Media projected via the PD algorithm.");
inline constexpr QLatin1String TotalCombinedNetReach("TOTAL COMBINED NET REACH");
// The blank row of a net reach listing: a text row without name, persons or rating. Copies
// of it separate the groups and the combo definitions.
inline const CNamedListItem BlankListRow(1, QString(), 0, 0.0);
inline constexpr QLatin1String UserMediaRating("User\nMedia\nRating");
inline constexpr QLatin1String HomeOwnerItem("HOME OWNER--DWELLING UNIT--OWNED");
inline constexpr QLatin1String ScreenCaptureMenuText("&Screen Capture");
inline constexpr const char PercentFormat[] = "%3.1f%%";
inline constexpr QLatin1String ReleaseDate("4/5/2013");

// The base address of the help web site; page addresses are this, "data/help/", the page
// name and ".htm".
inline constexpr QLatin1String HelpSiteAddress("https://help.corvane.example/kelvo/");
// The help-line notice shown in the main dialog.
inline constexpr QLatin1String SupportNotice("For help with Kelvo call the Corvane help line at 555-0142.");

// ---- Companion files and folders --------------------------------------------------------------

inline constexpr QLatin1String HelpFolder("help/");
// This program and the sibling cross-tabulation program; files are looked up ignoring case.
inline constexpr QLatin1String ProgramFileName("kelvo32.exe");
inline constexpr QLatin1String SiblingProgramFileName("Qdrl32.exe");
// Survey file extensions of this program and of the sibling, without the dot.
inline constexpr QLatin1String SurveyExtension("kelvo");
inline constexpr QLatin1String SiblingSurveyExtension("qds");
inline constexpr QLatin1String CorruptSurveyMessage("File is corrupted or is an older version");

// ---- Constants of single parts of the program --------------------------------------------------

inline constexpr const char *WeekdayTimeRanges[] = {
    "5AM & 10AM", "10AM & 3PM", "3PM & 7PM", "7PM & MIDNIGHT", "MIDNIGHT & 5AM", "5AM & 7PM",
};
inline constexpr const char CellNumberFormat[] = "%5.0f";
inline constexpr QLatin1String SurveyDescriptorExtension(".kelvo");
inline constexpr QLatin1String SurveyPatternPrefix("ccc");
inline constexpr QLatin1String InternetNoEmailItem("INTERNET (NO EMAIL)");
inline constexpr QLatin1String SetLogoOption("Set Logo");

// The rows of the advertising-return calculator; an empty prefix or suffix is the empty text.
struct CalculatorRowLabel
{
    const char *label;
    const char *prefix;
    const char *suffix;
};

inline constexpr CalculatorRowLabel CalculatorRowLabels[] = {
    {"AVERAGE DOLLARS SPENT BY TARGET HOUSEHOLDS PER YEAR", "$", ""},
    {"GROSS MARGIN % ((REVENUE - COST OF GOODS SOLD) / REVENUE) * 100", "", "%"},
    {"GROSS MARGIN DOLLARS", "$", ""},
    {"NUMBER OF TARGET CONSUMERS REACHED BY MEDIUM", "", ""},
    {"WHAT % OF PEOPLE EXPOSED TO AD CAMPAIGN WILL BECOME CUSTOMERS?", "", "%"},
    {"POTENTIAL # OF CUSTOMERS REACHED", "", ""},
    {"TOTAL GROSS REVENUE POTENTIAL PER YEAR", "$", ""},
    {"% OF GROSS REVENUE POTENTIAL ALLOCATED TO ADVERTISING", "", "%"},
    {"DOLLARS INVESTED IN ADVERTISING CAMPAIGN", "$", ""},
};

} // namespace KConst

// The names the rest of the program uses for the two shared tables.
using KConst::GraphMenuItem;
using KConst::CalculatorRowLabel;
using KConst::CalculatorRowLabels;
