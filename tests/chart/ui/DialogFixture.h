#pragma once

#include "tests/chart/ChartFixture.h"

#include "chart/GraphPanel.h"
#include "chart/ui/PatternItem.h"
#include "chartlib/ChartModel.h"
#include "common/Constants.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace KTestChart {

// A chart that counts how it was asked to redraw.
class CCountingChart : public CReportChart
{
public:
    explicit CCountingChart(IUserNotifier *notifier) : CReportChart(notifier) {}
    void Refresh() override
    {
        ++refreshes;
        CReportChart::Refresh();
    }
    void RefreshView() override
    {
        ++viewRefreshes;
        CReportChart::RefreshView();
    }
    int refreshes = 0, viewRefreshes = 0;
};

class CDialogTestReport : public CChartTestReport
{
public:
    explicit CDialogTestReport(const SurveyFixture &f, IUserNotifier &notifier) : CChartTestReport(f), m_notifier(notifier) {}
    CReportGraph *CreateGraph() override { return new CCountingChart(&m_notifier); }

private:
    IUserNotifier &m_notifier;
};

// The graph side of a report window without windows: the charts are made headless.
class CHeadlessGraphHost : public IGraphViewHost
{
public:
    explicit CHeadlessGraphHost(CReportBase &report) : rows(report) {}
    IGraphGridRows *GraphGrid() override { return &rows; }
    bool IsGraphView() const override { return graphView; }
    void SetGraphView(bool on) override { graphView = on; }
    void GoToPage(int) override {}
    void RefreshPages(int) override {}
    QString ChooseGraphFile(int, const QString &) override { return path; }
    void ShowMessage(const QString &text, const QString & = QString()) override { messages.append(text); }
    bool AskYesNo(const QString &, const QString & = QString()) override { return true; }

    CReportPageRows rows;
    bool graphView = false;
    QString path;
    QStringList messages;
};

// One to six charts of a small page, shown with a graph command, for the dialogs to work on.
struct DialogFixture
{
    explicit DialogFixture(int graphs = 1, int command = KConst::CmdVerticalBar,
                           const QList<Row> &page = {{"waaa", 10}, {"wbbb", 20}, {"wccc", 30}})
        : report(survey, notifier), host(report), panel(report, host)
    {
        report.Options().SetValue(3, graphs);
        report.SetRows(page);
        for (int gender : {1, 2})
            report.SetRows(page, gender);
        for (const Row &row : page)
            report.seriesLabels.append(row.label);
        report.Recompute();
        host.rows.Refill();
        panel.SetGraphArea(QRect(0, 0, 900, 600));
        panel.RunCommand(command);
    }

    CReportGraphList Graphs() const { return panel.Graphs(); }
    CGraphTemplate &Template() { return panel.Template(); }
    CCountingChart &Chart(int i) { return dynamic_cast<CCountingChart &>(*panel.Graph(i)); }
    CChartModel &Model(int i) { return *Chart(i).GetChart(); }

    // The template written to a ".kgs" file and read back into a fresh one.
    CGraphTemplate SavedAndLoaded()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("look.kgs"));
        Template().Save(path, notifier);
        CGraphTemplate loaded;
        loaded.SetDefaults(false);
        loaded.Load(path, false, notifier);
        return loaded;
    }

    SurveyFixture survey;
    KTest::CRecordingNotifier notifier;
    CDialogTestReport report;
    CHeadlessGraphHost host;
    CGraphPanel panel;
};

// A dialog's control of that name and class; a failure when there is none.
template <typename T>
T *Child(QWidget &dialog, const char *name)
{
    T *child = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// What an owner-drawn list hands its drawing function for an entry painted into an image.
inline SDrawItem DrawRecord(QPainter &painter, const QRect &rect, int item = -1, bool selected = false,
                            const QPalette &palette = QPalette())
{
    SDrawItem record;
    record.painter = &painter;
    record.rect = rect;
    record.item = item;
    record.selected = selected;
    record.palette = palette;
    return record;
}

// Acts on the modal dialog that the next call opens, once it is up.
inline void WhenModal(const std::function<void(QWidget &)> &act, int tries = 50)
{
    QTimer::singleShot(tries == 50 ? 0 : 20, [act, tries] {
        if (QWidget *modal = QApplication::activeModalWidget())
            act(*modal);
        else if (tries > 0)
            WhenModal(act, tries - 1);
    });
}

} // namespace KTestChart
