#pragma once

#include "common/ui/ToolTipDialog.h"
#include "report/ui/LogoImage.h"
#include "selection/BaseLabelDisplay.h"
#include "common/MediaRef.h"
#include "survey/SurveyFileLocator.h"

#include <QList>
#include <QMap>
#include <QString>

class QBoxLayout;
class QPushButton;

// What every report window has: the logo, a copy of the respondent-base description, the
// "Report on a Media" highlight and the current-survey record (both read from the settings
// when the window is made), the row of command buttons with their tool tips, the open flag
// the launcher reads, and the current year of the printed notice.
class CReportDlgBase : public CToolTipDialog
{
    Q_OBJECT
public:
    // Command ids of the window's buttons.
    enum ButtonId : int {
        BaseButton = 32875,
        MediaButton = 32874,
        TargetsButton = 32879,
        GridButton = 3,
        GraphButton = 4,
        PrevButton = 1001,
        ReportsButton = 1000,
        NextButton = 6,
        PrintButton = 7,
        ClipButton = 11,
        GendersButton = 1020,
        OptionsButton = 1021,
        HelpButton = 12,
        ExitButton = 13,
        ExposureButton = 1022,
        FindButton = 1023,
        SaveButton = 1024,
    };

    CReportDlgBase(const CBaseLabelDisplay &bases, const CLogoImage &logo, QWidget *parent = nullptr);
    ~CReportDlgBase() override;

    // True from construction until the window's close handling ran; the launcher treats a
    // window that is not open as gone.
    virtual bool IsOpen() const { return m_open; }
    int GetYear() const { return m_year; }

    // The picture name of an owner-drawn button ("GRID", "GRAPH", "NEXT", "PRINT", "CLIP",
    // "REPORTHELP", "PREV"); empty for the others, which look like plain push buttons.
    static QString ButtonBitmapName(int id);
    // The object name of the button of a command ("baseButton", "nextButton", ...).
    static QString ButtonObjectName(int id);

    // The button of a command id, or null.
    QPushButton *Button(int id) const { return m_buttons.value(id, nullptr); }

    CLogoImage &Logo() { return m_logo; }
    const CBaseLabelDisplay &BaseLabels() const { return m_bases; }
    void SetBaseLabels(const CBaseLabelDisplay &bases) { m_bases.Copy(bases); }
    const CMediaRef &Highlight() const { return m_highlight; }
    const CSurveyFileLocator &SurveyRecord() const { return m_survey; }

    // The logo options for the window's logo; on OK the choice becomes the logo.
    virtual void ChooseLogo();

    void AddToolTips() override;

protected:
    // A button of the window's rows: it sends its command id to RunCommand when clicked.
    // Buttons with a picture name are drawn from their pictures.
    QPushButton *AddButton(int id, const QString &caption, QBoxLayout *row);
    // Every command of the window's buttons and menus goes through here.
    virtual void RunCommand(int id) = 0;
    void SetOpen(bool open) { m_open = open; }

private:
    CLogoImage m_logo;
    CBaseLabelDisplay m_bases;
    CMediaRef m_highlight;
    CSurveyFileLocator m_survey;
    bool m_open = true;
    int m_year = 0;
    QMap<int, QPushButton *> m_buttons;
};
