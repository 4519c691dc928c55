#pragma once

#include "chart/GraphTemplate.h"
#include "chart/ReportGraph.h"
#include "chartlib/ChartPropertyTable.h"
#include "common/ui/ToolTipDialog.h"

#include <QFontDialog>

#include <memory>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// One title of the charts: its text (only when the window shows one chart), the style of its
// frame on every chart and in the template, and for the side titles its direction. Every
// change shows at once.
class CTitlePropertiesDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxTitle = 80;
    static constexpr int kStyles = 5;

    explicit CTitlePropertiesDlg(const CReportGraphList &graphs, QWidget *parent = nullptr);

    // What the dialog edits, set before it runs: the first chart's title accessor, the chart
    // element of the title's frame, its direction accessor (none for the top and bottom
    // titles) and the caption.
    void SetTitle(const CChartProperty &title) { m_title = title; }
    void SetElement(int element) { m_element = element; }
    void SetOrientation(std::optional<CChartProperty> orientation) { m_orientation = orientation; }
    void SetCaption(const QString &caption) { m_caption = caption; }
    // The template that keeps the frame style.
    void SetTemplate(CGraphTemplate *graphTemplate) { m_template = graphTemplate; }

    void AddToolTips() override;

    // The title text: its first 80 characters, on the first chart.
    void TakeTitleText(const QString &text);
    void SetFrameStyle(int style);
    void SetOrientationValue(int value);

    QLineEdit *TitleEdit() const { return m_edit; }

protected:
    bool OnInitDialog() override;

private:
    CReportGraphList m_graphs;
    CGraphTemplate *m_template = nullptr;
    CChartProperty m_title;
    int m_element = 2;
    std::optional<CChartProperty> m_orientation;
    QString m_caption;
    QLineEdit *m_edit = nullptr;
    QRadioButton *m_styles[kStyles] = {};
    QGroupBox *m_orientationGroup = nullptr;
    QRadioButton *m_orientations[3] = {};
};

// "Graph Titles": a button for each of the four titles of the charts, and one for the title
// fonts. With more than one chart only the top title and the fonts can be changed.
class CGraphTitlesDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    // The four titles, as the buttons offer them.
    enum ETitle { Top, Bottom, Left, Right };

    CGraphTitlesDlg(const CReportGraphList &graphs, CGraphTemplate &graphTemplate, QWidget *parent = nullptr);

    void AddToolTips() override;

    // The properties dialog of one title, set up over the first chart's accessors.
    std::unique_ptr<CTitlePropertiesDlg> MakeTitleProperties(ETitle title);
    void EditTitle(ETitle title);
    // The title fonts (chart fonts 0 and 1) from the font dialog.
    void ChooseTitleFonts();

    QPushButton *Button(ETitle title) const { return m_buttons[title]; }

protected:
    bool OnInitDialog() override;

private:
    CReportGraphList m_graphs;
    CGraphTemplate &m_template;
    QPushButton *m_buttons[4] = {};
};

// The font dialog of the charts: the font chosen goes into each of its chart font slots, on
// every chart and in the graph template.
class CKELVOGraphFontDialog : public QFontDialog
{
    Q_OBJECT
public:
    explicit CKELVOGraphFontDialog(QWidget *parent = nullptr);

    void AddFontIndex(int index) { m_indexes.append(index); }
    const QList<int> &FontIndexes() const { return m_indexes; }

    // Starts from the first chart's font of the first slot, when it has one.
    void Prepare(const CReportGraphList &graphs);
    // The font to every slot of every chart and of the template; each chart is redrawn.
    void Apply(const QFont &font, const CReportGraphList &graphs, CGraphTemplate &graphTemplate) const;
    // Runs the dialog; OK applies the font, Cancel changes nothing. True on OK.
    bool ChooseAndApply(const CReportGraphList &graphs, CGraphTemplate &graphTemplate);

private:
    QList<int> m_indexes;
};
