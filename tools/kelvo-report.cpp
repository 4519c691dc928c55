// kelvo-report --survey FILE --report TITLE --targets CODES --media CODES [--base CODES]
// Computes a report without a window, through the same report controller the report window
// uses, answering its questions from the command line: the media and targets are the survey
// item codes given (separated by commas), the base the respondents who have all of the base
// codes (all adults when none are given). For every page in order it prints "== " and the
// page title, then each row of the page in its final order as the display texts of all its
// columns separated by tabs. An error prints its message on standard error and exits with 1.
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "report/ReportController.h"
#include "report/ReportHost.h"
#include "reports/audience/RankerReport.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/CaptionArea.h"
#include "survey/Survey.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using ReportMaker =
    std::function<std::unique_ptr<CReportBase>(const CSurvey &, const CRespondentSet &, const CBaseLabelDisplay &)>;

template <class Report>
ReportMaker Make()
{
    return [](const CSurvey &survey, const CRespondentSet &base, const CBaseLabelDisplay &description) {
        return std::unique_ptr<CReportBase>(std::make_unique<Report>(&survey, base, description));
    };
}

// The reports the tool computes, by title.
QList<QPair<QString, ReportMaker>> Reports()
{
    return {
        {QStringLiteral("Ranker Report"), Make<CRankerReport>()},
    };
}

QList<uint> ParseCodes(const QString &option, const QString &text)
{
    QList<uint> codes;
    if (text.trimmed().isEmpty())
        return codes;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const uint code = part.trimmed().toUInt(&ok);
        if (!ok)
            throw CKelvoError(option + QStringLiteral(": \"") + part + QStringLiteral("\" is not an item code"));
        codes.append(code);
    }
    return codes;
}

// Answers the report's questions from the command line. A selection is answered with the
// candidates of the given codes, in the order given; messages are kept for standard error.
class CCommandLineHost : public CNullReportHost
{
public:
    CCommandLineHost(const QList<uint> &media, const QList<uint> &targets) : m_media(media), m_targets(targets) {}

    bool RunSelection(const CSelectionRequest &request, CSelectionReply &reply) override
    {
        const bool media = request.mode == CSelectionRequest::Media;
        const QList<uint> &codes = media ? m_media : m_targets;
        reply = CSelectionReply();
        if (!request.candidates)
            return false;
        for (uint code : codes) {
            int found = -1;
            for (int i = 0; i < request.candidates->GetCount() && found < 0; ++i) {
                if (request.candidates->GetCode(i) == code)
                    found = i;
            }
            if (found < 0) {
                messages.append(KNum::Format("Item %u is not among the report's ", code)
                                + (media ? QStringLiteral("media") : QStringLiteral("targets")));
                return false;
            }
            reply.chosen.AddFrom(*request.candidates, found);
            reply.positions.append(static_cast<uint>(found));
        }
        return !codes.isEmpty();
    }
    void ShowMessage(const QString &text) override { messages.append(text); }

    QStringList messages;

private:
    QList<uint> m_media;
    QList<uint> m_targets;
};

void PrintMessages(const QStringList &messages)
{
    for (const QString &message : messages)
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

int Run(const QStringList &args)
{
    QString surveyPath, title, targetText, mediaText, baseText;
    bool haveTargets = false, haveMedia = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString &option = args[i];
        if (i + 1 >= args.size())
            throw CKelvoError(option + QStringLiteral(" needs a value"));
        const QString value = args[++i];
        if (option == QLatin1String("--survey"))
            surveyPath = value;
        else if (option == QLatin1String("--report"))
            title = value;
        else if (option == QLatin1String("--targets"))
            targetText = value, haveTargets = true;
        else if (option == QLatin1String("--media"))
            mediaText = value, haveMedia = true;
        else if (option == QLatin1String("--base"))
            baseText = value;
        else
            throw CKelvoError(QStringLiteral("Unknown option ") + option);
    }
    if (surveyPath.isEmpty() || title.isEmpty() || !haveTargets || !haveMedia)
        throw CKelvoError(QStringLiteral(
            "usage: kelvo-report --survey FILE --report TITLE --targets CODES --media CODES [--base CODES]"));

    ReportMaker maker;
    for (const auto &entry : Reports()) {
        if (entry.first.compare(title, Qt::CaseInsensitive) == 0)
            maker = entry.second;
    }
    if (!maker)
        throw CKelvoError(QStringLiteral("No report titled \"") + title + QStringLiteral("\""));

    const QList<uint> targets = ParseCodes(QStringLiteral("--targets"), targetText);
    const QList<uint> media = ParseCodes(QStringLiteral("--media"), mediaText);
    const QList<uint> baseCodes = ParseCodes(QStringLiteral("--base"), baseText);

    const CSurvey survey(surveyPath, true);
    CRespondentSet base;
    survey.AllAdults(base);
    CBaseLabelDisplay description;
    if (baseCodes.isEmpty()) {
        description.SetNames({QStringLiteral("ADULTS AGE 18+")});
    } else {
        CItemList items;
        survey.AllItems(items, 0);
        QStringList names;
        for (uint code : baseCodes) {
            if (code >= static_cast<uint>(survey.DefinitionCount()))
                throw CKelvoError(KNum::Format("--base: %u is not an item of the survey", code));
            QString name;
            for (int i = 0; i < items.GetCount() && name.isEmpty(); ++i) {
                if (items.GetCode(i) == code)
                    name = items.GetName(i);
            }
            names.append(name);
        }
        CRespondentSet all;
        all.Copy(base);
        survey.SelectAll(baseCodes, false, all, base);
        description.SetNames(names);
        description.SetAnd(true);
    }
    const CMeasuredCaptionArea wideArea([](const QString &) { return 0; }, 1);
    description.Build(&wideArea, 1);

    CCommandLineHost host(media, targets);
    CReportController controller(maker(survey, base, description), host);
    if (!controller.Open()) {
        if (host.messages.isEmpty())
            host.messages.append(QStringLiteral("The report was not opened"));
        PrintMessages(host.messages);
        return 1;
    }

    CReportBase &report = controller.Report();
    std::string out;
    for (int page = 0; page < report.Pages().GetPageCount(); ++page) {
        report.Pages().SetCurrentPage(page);
        if (!controller.Recompute()) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            PrintMessages(host.messages);
            return 1;
        }
        out += "== ";
        out += report.Pages().GetPage(page).text.toUtf8().toStdString();
        out += '\n';
        const CGridTable &cells = report.Cells();
        const int rows = std::min(report.GetPageRowCount(), cells.GetRowCount());
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < cells.GetColumnCount(); ++column) {
                if (column > 0)
                    out += '\t';
                out += cells.Cell(row, column).CellDisplayText().toUtf8().toStdString();
            }
            out += '\n';
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    // Messages that did not stop the computation still reach the user.
    PrintMessages(host.messages);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        return Run(app.arguments());
    } catch (const CKelvoError &e) {
        std::fprintf(stderr, "%s\n", e.text().toUtf8().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
