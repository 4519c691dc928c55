/*
 * Test doubles and a fixture for driving a report controller without a window. CPagedTestReport is
 * a report over a survey fixture whose rows, summary, option labels, footnote and failures a test
 * sets directly; it logs each computation, page-change hook, option, non-radio switch and save.
 * CRecordingView records each request the controller makes of the window. ControllerFixture builds
 * the report, lets the test shape it, and then Make moves it into a controller wired to the
 * scripted host and the recording view.
 */
#pragma once

#include "common/KelvoError.h"
#include "report/ReportController.h"
#include "tests/report/SelectionFixture.h"
#include "tests/support/ScriptedReportHost.h"

#include <QStringList>

namespace KTestCtl {

// A report whose pages, options and rows a test sets; it logs every computation, page
// change hook, option and save.
class CPagedTestReport : public CReportBase
{
public:
    explicit CPagedTestReport(const KTestSel::SurveyFixture &f) : CReportBase(f.survey.get(), f.adults, f.bases)
    {
        m_title = QStringLiteral("Paged Test");
        m_columns.append(CColumnItem(0.6, QStringLiteral("Station"), 0, false));
        m_columns.append(CColumnItem(0.4, QStringLiteral("Persons"), 2, false));
        // Sorting stays off so table row i holds rows[i] after FillCells, which the Find tests
        // index by.
        m_cells.SetSortAfterCompute(false);
    }

    // Pages of the graph kinds; a separator flag before the pages listed.
    void SetPages(const QList<int> &kinds, const QList<int> &separators = {})
    {
        // Clearing first makes a second call replace the constructor's pages instead of adding to
        // them.
        m_pages.RemoveAll();
        for (int i = 0; i < kinds.size(); ++i)
            m_pages.AddPage(CTextIdItem{QStringLiteral("Page %1").arg(i), kinds[i],
                                        static_cast<quint8>(separators.contains(i) ? 1 : 0)},
                            0);
    }

    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    void FillCells() override
    {
        // The page and gender are logged before any failure, so a failed computation still leaves
        // its line in the log.
        log.append(QStringLiteral("compute page %1 gender %2").arg(m_pages.GetCurrentPage()).arg(m_gender.GetGender()));
        if (failCompute)
            throw CKelvoError(QStringLiteral("Could not compute"));
        for (int i = 0; i < rows.size(); ++i) {
            m_cells.Cell(i, 0).SetValue(rows[i], i, false);
            // QList::value gives an empty string when rowValues is shorter than rows, so tests may
            // leave it empty.
            m_cells.Cell(i, 1).SetValue(rowValues.value(i), i, false);
        }
        // Like a report with a page that has no chart, the computation says whether the page
        // can be graphed.
        if (!pagesWithoutGraphs.isEmpty()) {
            // Only the GraphsAllowed bit is recomputed: it is cleared while a page listed in
            // pagesWithoutGraphs is current and set for every other page, and the other flags are
            // kept.
            const int others = m_options.GetFlags() & ~CReportOptions::GraphsAllowed;
            m_options.SetFlags(pagesWithoutGraphs.contains(m_pages.GetCurrentPage())
                                   ? others
                                   : others | CReportOptions::GraphsAllowed);
        }
    }
    void BeforePageChange() override { log.append(QStringLiteral("before page change")); }
    void OnComputed(QStringList &lines) override { lines = summary; }
    void GetSelectionLines(QStringList &) override {}
    void GetOptionLabels(QStringList &out) override { out = optionLabels; }
    void SetOption(int option) override { log.append(QStringLiteral("option %1").arg(option)); }
    void SetIncludeNonRadioMedia(bool include) override
    {
        log.append(QStringLiteral("non-radio %1").arg(include));
    }
    void GetExtraFootnote(QString &out) override { out = footnote; }
    bool HasPdMedia() override { return pdMedia; }
    bool IsModified() override { return modified; }
    void OnSave() override
    {
        log.append(QStringLiteral("save"));
        if (failSave)
            throw CKelvoError(QStringLiteral("Could not save"));
    }
    void GetRowItemKinds(QList<int> &out) override
    {
        // An empty list defers to the base report's kinds.
        if (kinds.isEmpty())
            CReportBase::GetRowItemKinds(out);
        else
            out = kinds;
    }

    using CReportBase::m_columns;
    using CReportBase::m_media;
    using CReportBase::m_options;
    using CReportBase::m_pages;
    using CReportBase::m_thirdParty;

    QStringList rows;
    QStringList rowValues;
    QStringList summary;
    QStringList optionLabels;
    QList<int> kinds;
    QList<int> pagesWithoutGraphs;
    QString footnote;
    bool pdMedia = false;
    bool modified = false;
    bool failCompute = false;
    bool failSave = false;
    QStringList log;
};

// A window that records what the controller asked of it.
class CRecordingView : public IReportControllerView
{
public:
    void OnRecomputed() override { events.append(QStringLiteral("recomputed")); }
    void SetGraphKind(int kind) override { events.append(QStringLiteral("graph kind %1").arg(kind)); }
    void RunGraphCommand(int command) override { events.append(QStringLiteral("graph %1").arg(command)); }
    void ShowGridView() override { events.append(QStringLiteral("grid view")); }
    void ComputeAllPages() override { events.append(QStringLiteral("compute graphs")); }
    void RestoreGrid() override { events.append(QStringLiteral("restore grid")); }
    void UpdateStackedItem() override { events.append(QStringLiteral("stacked item")); }
    void SetGridLines(bool show) override { events.append(QStringLiteral("grid lines %1").arg(show)); }
    void ChooseLogo() override { events.append(QStringLiteral("logo")); }
    void SelectGridRow(int position) override { events.append(QStringLiteral("select %1").arg(position)); }
    void OnPagesChanged() override { events.append(QStringLiteral("pages")); }
    void OnBasesChanged() override { events.append(QStringLiteral("bases")); }
    void OnClosed() override { events.append(QStringLiteral("closed")); }

    QStringList events;
};

// A survey, a report on it with the given pages, the scripted host and a recording view.
// Make() hands the report, as the test shaped it, to a controller over the host and view.
struct ControllerFixture
{
    // The defaults give one page of kind 0 and no option flags; tests pass other kinds and flags
    // to shape the report before Make.
    explicit ControllerFixture(const QList<int> &pageKinds = {0}, int flags = 0)
    {
        owned = std::make_unique<CPagedTestReport>(survey);
        report = owned.get();
        report->SetPages(pageKinds);
        report->m_options.SetFlags(flags);
    }

    CReportController &Make()
    {
        // After this owned is empty; the report stays reachable through report, now owned by the
        // controller.
        controller = std::make_unique<CReportController>(std::move(owned), host);
        controller->SetView(&view);
        return *controller;
    }

    // Clears what was recorded so far.
    void Forget()
    {
        // Tests call this between steps so each assertion sees only what the last action recorded.
        report->log.clear();
        view.events.clear();
        host.messages.clear();
        host.questions.clear();
    }

    // Members are destroyed in reverse order, so the controller and the report it owns go before
    // the view, host and survey they refer to.
    KTestSel::SurveyFixture survey;
    KTest::CScriptedReportHost host;
    CRecordingView view;
    std::unique_ptr<CPagedTestReport> owned;
    CPagedTestReport *report = nullptr;
    std::unique_ptr<CReportController> controller;
};

} // namespace KTestCtl
