/*
 * Builds the chart title dialogs. CGraphTitlesDlg shows one button for each title and a fonts
 * button. Each title button builds a CTitlePropertiesDlg over the first chart's title and
 * orientation accessors and runs it window-modal. The properties dialog must have its setters
 * called before it runs, because OnInitDialog reads the element, orientation, caption and title to
 * set its buttons and edit box. Frame styles go to every chart and to the template, while text and
 * orientation go through the first chart's accessors. Fonts go through CKELVOGraphFontDialog,
 * which starts from the first chart's font and on OK writes the chosen font into each listed slot
 * of every chart and of the template.
 */
#include "chart/ui/GraphTitlesDlg.h"

#include "chart/ui/ChartDialogParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Indexed by frame style in the same order as the Style group's buttons; AddToolTips reads kStyles
// entries, so the array must keep five.
const char *const kStyleTips[] = {
    "Click here to keep the graph title unadorned", "Click here to add a frame to the graph title",
    "Click here to add a drop shadow to the graph title",
    "Click here to make the title appear raised.  This works best if the background color of the graph is gray",
    "Click here to make the title appear lowered.  This works best if the background color of the graph is gray"};
// Indexed by orientation value 0 to 2, in the order of the Horizontal, Up and Down buttons.
const char *const kOrientationTips[] = {
    "Click here to orient the title horizontally (left to right reading order)",
    "Click here to orient the title in an up to down reading order",
    "Click here to orient the title in a down to up reading order"};

// The title buttons: text, object name, the word of their tool tip, the title's frame
// element and the caption of its properties dialog.
struct STitleButton
{
    const char *text, *name, *word;
    int element;
    const char *caption;
};
// Indexed by ETitle, so the rows must stay in the enum's order Top, Bottom, Left, Right; the
// constructor, AddToolTips and MakeTitleProperties all look rows up by title value.
const STitleButton kTitleButtons[] = {
    {"&Top", "topTitle", "top", 2, "Top Title Properties"},
    {"&Bottom", "bottomTitle", "bottom", 5, "Bottom Title Properties"},
    {"&Left", "leftTitle", "left", 3, "Left Title Properties"},
    {"&Right", "rightTitle", "right", 4, "Right Title Properties"},
};

} // namespace

// ---- One title ----

CTitlePropertiesDlg::CTitlePropertiesDlg(const CReportGraphList &graphs, QWidget *parent)
    : CToolTipDialog(parent), m_graphs(graphs)
{
    setObjectName(QStringLiteral("titlePropertiesDialog"));
    setWindowTitle(QStringLiteral("Title Properties"));
    auto *labelGroup = new QGroupBox(QStringLiteral("Label"), this);
    auto *labelBox = new QVBoxLayout(labelGroup);
    m_edit = new QLineEdit(labelGroup);
    m_edit->setObjectName(QStringLiteral("titleEdit"));
    m_edit->setMinimumWidth(280);
    labelBox->addWidget(m_edit);

    // m_styles is filled from this group, and a choice there reaches SetFrameStyle with its style
    // as an int.
    QGroupBox *styleGroup =
        MakeRadioGroup(this, QStringLiteral("Style"), BorderStyleTexts(),
                       {QStringLiteral("noneStyle"), QStringLiteral("framedStyle"), QStringLiteral("dropShadowStyle"),
                        QStringLiteral("raisedStyle"), QStringLiteral("loweredStyle")},
                       m_styles, [this](int style) { SetFrameStyle(style); });
    // Kept in a member so OnInitDialog can disable the whole group when the title has no
    // orientation accessor.
    m_orientationGroup = MakeRadioGroup(
        this, QStringLiteral("Orientation"),
        {QStringLiteral("&Horizontal"), QStringLiteral("&Up"), QStringLiteral("&Down")},
        {QStringLiteral("horizontalOrientation"), QStringLiteral("upOrientation"), QStringLiteral("downOrientation")},
        m_orientations, [this](int value) { SetOrientationValue(value); });
    m_orientationGroup->setObjectName(QStringLiteral("orientationGroup"));

    QPushButton *close = MakeCloseButton(this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(labelGroup, 0, 0, 1, 2);
    layout->addWidget(styleGroup, 1, 0);
    layout->addWidget(m_orientationGroup, 1, 1);
    layout->addWidget(close, 2, 0, 1, 2, Qt::AlignHCenter);
}

bool CTitlePropertiesDlg::OnInitDialog()
{
    CToolTipDialog::OnInitDialog();
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
    // With no charts the style falls back to 0; if the first chart reports a style outside 0 to 4,
    // the check below leaves every style button unchecked.
    const int style = m_graphs.isEmpty() ? 0 : m_graphs.first()->GetBorderStyle(m_element);
    if (style >= 0 && style < kStyles)
        m_styles[style]->setChecked(true);
    // Only the left and right titles get an orientation accessor from MakeTitleProperties; a
    // stored value outside 0 to 2 leaves all three buttons unchecked.
    if (m_orientation) {
        const int value = m_orientation->GetInt();
        if (value >= 0 && value < 3)
            m_orientations[value]->setChecked(true);
    } else {
        // The top and bottom titles always read across: that is shown, and cannot be changed.
        m_orientations[0]->setChecked(true);
        m_orientationGroup->setEnabled(false);
        for (QRadioButton *button : m_orientations)
            button->setEnabled(false);
    }
    // With several charts each keeps its own title: the text cannot be edited here.
    if (m_graphs.size() > 1) {
        m_edit->setEnabled(false);
    } else {
        // The text is filled in before the signal is connected, so loading the edit box does not
        // write the title back or redraw the chart.
        m_edit->setText(m_title.GetString());
        connect(m_edit, &QLineEdit::textChanged, this, &CTitlePropertiesDlg::TakeTitleText);
    }
    return true;
}

void CTitlePropertiesDlg::AddToolTips()
{
    AddToolTip(m_edit, QStringLiteral("Type in the new title for the graph.  This takes effect immediately (as you type)"));
    for (int s = 0; s < kStyles; ++s)
        AddToolTip(m_styles[s], QString::fromLatin1(kStyleTips[s]));
    for (int o = 0; o < 3; ++o)
        AddToolTip(m_orientations[o], QString::fromLatin1(kOrientationTips[o]));
}

void CTitlePropertiesDlg::TakeTitleText(const QString &text)
{
    // A 90-character entry stores only its first 80 characters. Only the first chart redraws,
    // because m_title is that chart's accessor.
    m_title.SetString(text.left(kMaxTitle));
    if (!m_graphs.isEmpty())
        m_graphs.first()->Refresh();
}

void CTitlePropertiesDlg::SetFrameStyle(int style)
{
    // The style goes to every chart and each one is redrawn at once, unlike text and orientation,
    // which touch only the first chart.
    for (CReportGraph *graph : m_graphs) {
        graph->SetBorderStyle(m_element, style);
        graph->Refresh();
    }
    // The template copy is written only when a template was set and the element is a valid index
    // into its border styles.
    if (m_template && m_element >= 0 && m_element < CGraphTemplate::kBorderCount)
        m_template->borderStyles[m_element] = style;
}

void CTitlePropertiesDlg::SetOrientationValue(int value)
{
    // Top and bottom titles have no orientation, so calls for them change nothing.
    if (!m_orientation)
        return;
    m_orientation->SetInt(value);
    if (!m_graphs.isEmpty())
        m_graphs.first()->Refresh();
}

// ---- The four titles ----

CGraphTitlesDlg::CGraphTitlesDlg(const CReportGraphList &graphs, CGraphTemplate &graphTemplate, QWidget *parent)
    : CToolTipDialog(parent), m_graphs(graphs), m_template(graphTemplate)
{
    setObjectName(QStringLiteral("graphTitlesDialog"));
    setWindowTitle(QStringLiteral("Graph Titles"));
    auto *layout = new QGridLayout(this);
    for (int t = 0; t < 4; ++t) {
        m_buttons[t] = new QPushButton(QString::fromLatin1(kTitleButtons[t].text), this);
        m_buttons[t]->setObjectName(QString::fromLatin1(kTitleButtons[t].name));
        // t is captured by value so each button opens its own title; the cast relies on the button
        // order matching ETitle.
        connect(m_buttons[t], &QPushButton::clicked, this, [this, t] { EditTitle(static_cast<ETitle>(t)); });
    }
    // Laid out round the middle as the titles sit round a chart.
    layout->addWidget(m_buttons[Top], 0, 1);
    layout->addWidget(m_buttons[Left], 1, 0);
    layout->addWidget(m_buttons[Right], 1, 2);
    layout->addWidget(m_buttons[Bottom], 2, 1);
    auto *fonts = new QPushButton(QStringLiteral("&Fonts"), this);
    fonts->setObjectName(QStringLiteral("fonts"));
    connect(fonts, &QPushButton::clicked, this, &CGraphTitlesDlg::ChooseTitleFonts);
    layout->addWidget(fonts, 1, 1);
    QPushButton *close = MakeCloseButton(this);
    layout->addWidget(close, 3, 1);
}

bool CGraphTitlesDlg::OnInitDialog()
{
    CToolTipDialog::OnInitDialog();
    // With several charts only the top title and the fonts stay available; the bottom, left and
    // right buttons are disabled.
    if (m_graphs.size() > 1) {
        for (ETitle title : {Bottom, Left, Right})
            m_buttons[title]->setEnabled(false);
    }
    return true;
}

void CGraphTitlesDlg::AddToolTips()
{
    for (int t = 0; t < 4; ++t)
        AddToolTip(m_buttons[t], QStringLiteral("Click on this to change the %1 title of the graph.  A dialog box will "
                                                "appear that will let you customize the title")
                                     .arg(QString::fromLatin1(kTitleButtons[t].word)));
    // These two tips are found by object name, so the names set in the constructor and by
    // MakeCloseButton must match these strings.
    AddToolTip(QStringLiteral("fonts"), QStringLiteral("Click on this to change the fonts of the graph titles"));
    AddToolTip(QStringLiteral("close"), QStringLiteral("Click here when you are finished customizing the graph titles"));
}

std::unique_ptr<CTitlePropertiesDlg> CGraphTitlesDlg::MakeTitleProperties(ETitle title)
{
    auto dialog = std::make_unique<CTitlePropertiesDlg>(m_graphs, this);
    dialog->SetTemplate(&m_template);
    dialog->SetElement(kTitleButtons[title].element);
    dialog->SetCaption(QString::fromLatin1(kTitleButtons[title].caption));
    // With no charts the dialog keeps a default title and no orientation, and EditTitle still runs
    // it.
    if (m_graphs.isEmpty())
        return dialog;
    CReportGraph &first = *m_graphs.first();
    switch (title) {
    case Top:
        dialog->SetTitle(first.GetTopTitleProperty());
        break;
    case Bottom:
        dialog->SetTitle(first.GetBottomTitleProperty());
        break;
    case Left:
        dialog->SetTitle(first.GetLeftTitleProperty());
        // Only the side titles get an orientation; top and bottom leave it empty, which
        // OnInitDialog shows as a fixed horizontal choice.
        dialog->SetOrientation(first.GetLeftTitleOrientationProperty());
        break;
    case Right:
        dialog->SetTitle(first.GetRightTitleProperty());
        dialog->SetOrientation(first.GetRightTitleOrientationProperty());
        break;
    }
    return dialog;
}

void CGraphTitlesDlg::EditTitle(ETitle title)
{
    // The dialog is owned here and destroyed when exec returns; each change has already been
    // applied while it ran.
    std::unique_ptr<CTitlePropertiesDlg> dialog = MakeTitleProperties(title);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->exec();
}

void CGraphTitlesDlg::ChooseTitleFonts()
{
    CKELVOGraphFontDialog dialog(this);
    // Slots 0 and 1 are the title fonts; the label-fonts command uses slots 2 and 3.
    dialog.AddFontIndex(0);
    dialog.AddFontIndex(1);
    dialog.ChooseAndApply(m_graphs, m_template);
}

// ---- Chart fonts ----

CKELVOGraphFontDialog::CKELVOGraphFontDialog(QWidget *parent) : QFontDialog(parent)
{
    setObjectName(QStringLiteral("graphFontDialog"));
    // Our own dialog on every desktop; the chart takes face, size, weight, italic and
    // underline of the font chosen.
    setOptions(QFontDialog::DontUseNativeDialog);
}

void CKELVOGraphFontDialog::Prepare(const CReportGraphList &graphs)
{
    SLogFontRecord current;
    // The dialog starts on the first chart's font of the first slot only when the chart reports
    // one; otherwise it keeps the dialog's default font.
    if (!graphs.isEmpty() && !m_indexes.isEmpty() && graphs.first()->GetFont(m_indexes.first(), current))
        setCurrentFont(current.ToFont());
}

void CKELVOGraphFontDialog::Apply(const QFont &font, const CReportGraphList &graphs, CGraphTemplate &graphTemplate) const
{
    // The font is converted once and written to each slot of each chart; slots outside the
    // template's range still reach the charts but are skipped in the template.
    const SLogFontRecord record = SLogFontRecord::FromFont(font);
    for (CReportGraph *graph : graphs) {
        for (int index : m_indexes) {
            graph->SetFont(index, record);
            if (index >= 0 && index < CGraphTemplate::kFontCount)
                graphTemplate.fonts[index] = record;
        }
        // Each chart redraws once, after all its slots are set.
        graph->Refresh();
    }
}

bool CKELVOGraphFontDialog::ChooseAndApply(const CReportGraphList &graphs, CGraphTemplate &graphTemplate)
{
    Prepare(graphs);
    setWindowModality(Qt::WindowModal);
    // Cancel returns before Apply, so charts and template stay as they were.
    if (exec() != QDialog::Accepted)
        return false;
    Apply(selectedFont(), graphs, graphTemplate);
    return true;
}
