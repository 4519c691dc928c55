#pragma once

#include "common/ui/PopupMenu.h"
#include "report/ReportHeading.h"
#include "report/ui/BannerImage.h"
#include "report/ui/TextElement.h"
#include "output/ExcelChartLook.h"
#include "reports/profile/QuickGraphPane.h"
#include "reports/profile/QuickProfileModel.h"
#include "window/ui/ReportDlgBase.h"

#include <QList>
#include <QRect>

#include <memory>

class CFooterTextDlg;
class CReportInfoBox;
class CReportPrinter;
class CWindowCapture;
class CWidgetCaptionArea;
class IUserNotifier;
class QPushButton;
class QWidget;

// The Quick Profile window: one medium, combo or demographic item profiled on one screen, six
// small charts on the overview page (page 0) and one large chart on each of pages 1 to 6.
// The user switches pages, graph styles, genders, the base, the chosen item, mean or median,
// cume or most-often audiences and the outside ratings mix-in, and prints, captures or exports
// the profile. The figures come from a CQuickProfileModel; the window draws them and answers
// the model's questions with its dialogs (or, when given, a dialog host that answers instead).
//
// It is modeless and hidden, not destroyed, when closed; the launcher destroys it. Every
// command catches a raised text, shows it and abandons the command.
class CQuickProfileDlg : public CReportDlgBase
{
    Q_OBJECT
public:
    // Command ids of the window's own buttons and menu items.
    enum : int {
        SelsButton = 1222,
        FirstGraphButton = 1242, // "Graph 0" to "Graph 5": 1242 to 1247
        FirstPageCommand = 32942, // the Reports menu: pages 0 to 6
        StyleA = 32949,
        StyleB = 32950,
        StyleC = 32951,
        MaleCommand = 8,
        FemaleCommand = 9,
        TotalCommand = 10,
        SetLogoCommand = 1220,
        BackgroundCommand = 32952,
        UseMeanCommand = 32954,
        FooterImageCommand = 32965,
        FooterTextCommand = 32969,
        ScreenCaptureCommand = 32814,
        ExportCommand = 32980,
    };
    // The background colour indexes the Options menu switches between.
    enum : int { LightBackground = CQuickGraphPane::LightBackgroundIndex, PlainBackground = 15 };

    static const QString Caption;
    static const QString FooterFileName;
    static const QString HelpPageName;

    CQuickProfileDlg(const CSurvey &survey, const CRespondentSet &respondents, const CBaseLabelDisplay &bases,
                     const CLogoImage &logo, std::unique_ptr<CQuickProfileKind> kind, IReportHost *dialogs = nullptr,
                     IUserNotifier *notifier = nullptr, QWidget *parent = nullptr);
    ~CQuickProfileDlg() override;

    // The first showing: the outside ratings' averaging note, then the item choice. Cancel, or
    // a text raised by the first computation (shown), closes the window. True when it shows.
    bool Open();

    // Runs a command of the window's buttons and menus; a raised text is shown.
    void RunCommand(int id) override;

    // Shows the page in the style for the gender (no change and a message when the audience
    // has no persons).
    void ShowPage(int page, int style, int gender);

    // Prints the profile page, the page of respondent bases and, while mixed in, the page of
    // the outside ratings onto the printer's device.
    void PrintPages(CReportPrinter &printer);

    CQuickProfileModel &Model() { return *m_model; }
    const CQuickProfileModel &Model() const { return *m_model; }
    int Page() const { return m_page; }
    int Style() const { return m_style; }
    int Background() const { return m_background; }
    bool FooterUsesImage() const { return m_footerUsesImage; }
    const CReportHeading &Heading() const { return m_heading; }
    const CQuickGraphPaneSet &Panes() const { return m_panes; }
    const QList<QRect> &PaneRects() const { return m_paneRects; }
    CReportInfoBox *InfoBox() const { return m_infoBox; }
    QWidget *GraphArea() const { return m_graphArea; }
    CPopupMenu &ReportsMenu() { return m_reportsMenu; }
    CPopupMenu &GraphMenu() { return m_graphMenu; }
    CPopupMenu &GenderMenu() { return m_genderMenu; }
    CPopupMenu &OptionsMenu() { return m_optionsMenu; }
    CPopupMenu &ClipMenu() { return m_clipMenu; }
    CBannerImage &FooterImage() { return m_footerImage; }
    CTextElement &FooterText() { return m_footerText; }
    IReportHost &Host();

    // The two lines at the foot of a printed page: the demographics note and the notice.
    QStringList FootnoteLines() const;

protected:
    // The footer image dialog and the footer text dialog; true for OK. Tests replace them.
    virtual bool RunFooterImageDialog();
    virtual bool RunFooterTextDialog(CFooterTextDlg &dialog);

    void AddToolTips() override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The look of each chart the workbook gets (pages 2 to 6), from the panes of the style shown.
    QList<SExcelChartLook> ScreenCharts() const;

    class CHost;

    void BuildControls();
    void BuildMenus();
    // The six pane rectangles of the graph area, and the graph buttons moved onto them.
    void LayoutPanes();
    void DrawPage();
    // The panes of the current page over the current figures.
    void ShowPanes();
    void RunWindowCommand(int id);
    void SetGender(int gender);
    void Restart();
    void Close();
    void Print();
    void PrintFooterBand(CReportPrinter &printer);
    void PrintGraphs(CReportPrinter &printer);
    void PrintRatingsPage(CReportPrinter &printer);
    void ShowError(const QString &text);

    std::unique_ptr<CHost> m_host;
    std::unique_ptr<CQuickProfileModel> m_model;
    CQuickGraphPaneSet m_panes;
    CReportHeading m_heading;
    CBannerImage m_footerImage;
    CTextElement m_footerText;
    bool m_footerUsesImage = true;
    int m_page = 0;
    int m_style = StyleA;
    int m_background = LightBackground;
    bool m_shown = false;
    QList<QRect> m_paneRects;
    QList<QPushButton *> m_graphButtons;
    std::unique_ptr<CWindowCapture> m_capture;

    CReportInfoBox *m_infoBox = nullptr;
    std::unique_ptr<CWidgetCaptionArea> m_captionArea;
    QWidget *m_graphArea = nullptr;
    CPopupMenu m_reportsMenu;
    CPopupMenu m_graphMenu;
    CPopupMenu m_genderMenu;
    CPopupMenu m_optionsMenu;
    CPopupMenu m_clipMenu;
};
