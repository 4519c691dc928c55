// kelvo-report --survey FILE --report TITLE [--targets CODES] [--media CODES] [--base CODES]
//              [--combo NAME=C+C+...]... [--gender 0|1|2] [--filter] [--hide-column] [--range FIRST-LAST]
//              [--ratings FILE] [--periods FIRST,LAST] [--order P,P,...] [--primary CODES] [--mean]
//              [--most-often] [--mixin]
//              [--ads N,N,...] [--costs X,X,...] [--exposure E,E,...] [--user-ratings R,R,...]
//              [--project NAME] [--group CODES[/NAME,...]]... [--percents M,C,A] [--remember]
// Computes a report without a window, through the same report controller the report window
// uses, answering its questions from the command line: the media and targets are the survey
// item codes given (separated by commas), the base the respondents who have all of the base
// codes (all adults when none are given). A selection whose option was not given stops the
// run with a message naming the option. --range answers the question for a range (of age
// groups, say) with the first and the last of the labels offered, counted from 1, in either
// order; --periods answers it with two of the labels by name (the survey periods of a trend).
// Without either the question is cancelled with a message naming them. Each --combo makes a combo of those media for this
// run only, chosen after the media in the order given (the survey's own combos are neither
// read nor written); --gender prints every page for total (0), men (1) or women (2); --filter
// ticks the report's option that leaves out media without audience, --hide-column the one that
// hides a column (a difference column, say); --ratings takes the
// outside ratings data set of the file in place of the one found for the survey. --order gives
// the order in which the chosen items (media, then combos) are shown, as their positions from 1
// in column order ("2,1" shows the second first); without it they keep the order chosen; an
// order that is not the positions 1 to n stops the run. --primary answers a report's primary
// choice: the primary media among the chosen media, or the primary targets of a report whose
// rows are targets. --ads, --costs and --exposure edit a schedule's rows, one
// entry a medium in --media order, as the user does: the medium's row is right-clicked and its
// edit answered with the entries given (an empty entry keeps the edit's own text); a medium the
// report dropped is passed over. For the Zarn report, --costs (spot rates) and --user-ratings
// are entered the same way, through the medium's row on a buying page (a medium without a row
// is passed over), and an entry the edit refuses stops the run with the edit's message; the
// Zarn Reach and Frequency report takes --ads, --costs and --user-ratings in its rows' edit,
// refused entries alike;
// --project loads the saved project of that name in place of the media (and target) choice.
// Reports that build groups of media take the first group from --media and the --combos; each
// --group answers Yes to "Select More Media?" and is the next group: the media of its codes and
// the run's combos it names (the last question is answered No).
// --percents answers every advertising campaign settings question of the ad budget calculator
// with the gross margin, customer and advertising percentages given; without it the question
// is cancelled.
// For every page in order it prints "== " and the page
// title, then each row of the page as the grid shows it (a top row shown as a line first) as
// the display texts of all its columns separated by tabs. A report that asks for targets only
// from its Targets button gets them from --targets after its pages, in one more block.
// Messages and the lists a report shows (its caption, then a name a line) go to standard error;
// a message said again in one run (a file that cannot be saved, say) is printed once.
// The run reads what the user's earlier choices and edits left (remembered media and targets,
// schedules, settings) but writes nothing to the user's folders (the documents folder and the
// settings): what the report would save stays in memory for the run alone. With --remember
// it is saved as the report window saves it after the same choices and edits; when any of it
// could not be saved (a full disk, a file size limit, a file where a folder belongs), the run
// prints its pages all the same, tells each failure once naming the file or folder and the
// system's reason, leaves what was saved before as it was, and exits with 1.
// The titles "Media Quick Profile" and "Target Quick Profile" profile one item (one medium or
// one --combo, or one target) over the base: --mean uses the mean in place of the median,
// --most-often the most-often audiences, --mixin switches on the outside ratings mix-in as
// the window's command does (nothing for a combo or a medium other than radio). Page 0 prints
// the heading's information lines, pages 1 to 6 one figure a line: its label, a tab, and its
// prefix, value and suffix.
// The Zip Code Mappers print the zip rows they map; each computation of a run that succeeds
// leaves the data file and the map script in the temporary folder, and the message that
// nothing opened them goes to standard error. A run that fails removes them; one of the two
// that cannot be written (a full disk) fails the run, with a message naming the file and the
// system's reason.
// A question the command line cannot answer, or one asked again after the report refused the
// first answer, is answered Cancel. An error prints its message on standard error and exits
// with 1; an option whose value is missing (at the end, or before another option) is one.
#include "common/HeldSaves.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/Range.h"
#include "common/SaveFile.h"
#include "common/UserNotifier.h"
#include "output/ReportGridPrinter.h"
#include "report/ReportController.h"
#include "report/ReportHeading.h"
#include "report/ReportHost.h"
#include "report/ScheduleEditText.h"
#include "report/ZarnDataEntry.h"
#include "reports/ReportCatalog.h"
#include "reports/planning/ComboNetReachReport.h"
#include "reports/planning/ZarnReachFrequencyReport.h"
#include "reports/planning/ZarnReport.h"
#include "reports/profile/QuickProfileKind.h"
#include "reports/profile/QuickProfileModel.h"
#include "reports/tabulation/ZipCodeMapper.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/CaptionArea.h"
#include "selection/SelectionChoice.h"
#include "survey/Survey.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// Appends the text in UTF-8. Pages print thousands of cells, nearly all plain ASCII: those
// are copied as they stand, the others converted.
void AppendUtf8(std::string &out, const QString &text)
{
    const char16_t *const begin = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = begin + text.size();
    if (std::all_of(begin, end, [](char16_t c) { return c < 0x80; })) {
        for (const char16_t *c = begin; c != end; ++c)
            out += static_cast<char>(*c);
    } else {
        const QByteArray bytes = text.toUtf8();
        out.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
}

QList<uint> ParseCodes(const QString &option, const QString &text, const QString &what = QStringLiteral("an item code"))
{
    QList<uint> codes;
    if (text.trimmed().isEmpty())
        return codes;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const uint code = part.trimmed().toUInt(&ok);
        if (!ok)
            throw CKelvoError(option + QStringLiteral(": \"") + part + QStringLiteral("\" is not ") + what);
        codes.append(code);
    }
    return codes;
}

// A combo made for the run: its name and members.
struct CRunCombo
{
    QString name;
    QList<uint> codes;
};

// "NAME=C+C+...": a name before the first "=", then media codes separated by "+".
CRunCombo ParseCombo(const QString &text)
{
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    CRunCombo combo;
    if (equals > 0)
        combo.name = text.left(equals).trimmed();
    if (combo.name.isEmpty() || equals + 1 >= text.size())
        throw CKelvoError(QStringLiteral("--combo: \"") + text + QStringLiteral("\" is not NAME=CODE+CODE+..."));
    for (const QString &part : text.mid(equals + 1).split(QLatin1Char('+')))
        combo.codes.append(ParseCodes(QStringLiteral("--combo"), part));
    return combo;
}

// The combo's members among the survey's media, which combos are made of.
CItemList ComboMembers(const CSurvey &survey, const CRunCombo &combo)
{
    CItemList media;
    KSelection::CollectBasicMedia(survey, media);
    CItemList members;
    for (uint code : combo.codes) {
        int found = -1;
        for (int i = 0; i < media.GetCount() && found < 0; ++i) {
            if (media.GetCode(i) == code)
                found = i;
        }
        if (found < 0)
            throw CKelvoError(KNum::Format("--combo: %u is not a medium of the survey", code));
        members.AddFrom(media, found);
    }
    return members;
}

// A further group of media for the reports that ask "Select More Media?": the codes of its
// media and the store positions of its combos.
struct CRunGroup
{
    QList<uint> codes;
    QList<uint> combos;
};

// "CODES[/NAME,...]": media codes, then after "/" the names of run combos.
CRunGroup ParseGroup(const QString &text, const QList<CRunCombo> &combos)
{
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    CRunGroup group;
    group.codes = ParseCodes(QStringLiteral("--group"), slash < 0 ? text : text.left(slash));
    const QString names = slash < 0 ? QString() : text.mid(slash + 1);
    for (const QString &name : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int found = -1;
        for (int i = 0; i < combos.size() && found < 0; ++i) {
            if (combos[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found < 0)
            throw CKelvoError(QStringLiteral("--group: no --combo is named \"") + name.trimmed()
                              + QStringLiteral("\""));
        group.combos.append(static_cast<uint>(found));
    }
    if (group.codes.isEmpty() && group.combos.isEmpty())
        throw CKelvoError(QStringLiteral("--group: \"") + text + QStringLiteral("\" names no media and no combos"));
    return group;
}

// "M,C,A" of --percents: three numbers.
QList<double> ParsePercents(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    QList<double> values;
    bool ok = parts.size() == 3;
    for (const QString &part : parts) {
        bool read = false;
        values.append(part.trimmed().toDouble(&read));
        ok = ok && read && std::isfinite(values.last());
    }
    if (!ok)
        throw CKelvoError(QStringLiteral("--percents: \"") + text + QStringLiteral("\" is not three numbers M,C,A"));
    return values;
}

// The value of --gender: 0, 1 or 2.
int ParseGender(const QString &text)
{
    if (!QStringList{"0", "1", "2"}.contains(text))
        throw CKelvoError(QStringLiteral("--gender: \"") + text + QStringLiteral("\" is not 0, 1 or 2"));
    return text.toInt();
}

// "FIRST-LAST" of --range: two positions counted from 1.
CRange ParseRange(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    bool okFirst = false, okLast = false;
    const int first = parts.size() == 2 ? parts[0].trimmed().toInt(&okFirst) : 0;
    const int last = parts.size() == 2 ? parts[1].trimmed().toInt(&okLast) : 0;
    if (!okFirst || !okLast)
        throw CKelvoError(QStringLiteral("--range: \"") + text + QStringLiteral("\" is not FIRST-LAST"));
    return CRange(first, last);
}

// Answers the report's questions from the command line. A selection is answered with the
// candidates of the given codes, in the order given, and a media selection also with the run's
// combos (the only combos the report holds, so at store positions 0 and on); a choice the
// selection dialog would refuse (nothing chosen, more than one item where one is asked for) is
// refused with the dialog's reason. A question asked again means the report refused the
// answer: the same answer would be refused for ever, so it is answered Cancel. Messages are
// kept for standard error.
class CCommandLineHost : public CNullReportHost
{
public:
    // No media, targets, range or primary items: the option was not given. No order: the items
    // keep the order chosen.
    CCommandLineHost(const std::optional<QList<uint>> &media, const std::optional<QList<uint>> &targets, int combos,
                     const std::optional<CRange> &range, const std::optional<QStringList> &periods,
                     const std::optional<QList<uint>> &order, const std::optional<QList<uint>> &primary,
                     const QList<CRunGroup> &groups = {})
        : m_media(media), m_targets(targets), m_comboCount(combos), m_range(range), m_periods(periods),
          m_order(order), m_primary(primary), m_groups(groups)
    {
    }

    bool RunSelection(const CSelectionRequest &request, CSelectionReply &reply) override
    {
        reply = CSelectionReply();
        const QString question = QString::number(request.mode) + QLatin1Char(':') + request.caption;
        if (m_asked.contains(question))
            return false;
        m_asked.append(question);
        if (!request.candidates)
            return false;
        if (project && request.mode == CSelectionRequest::Media) {
            if (!request.showLoadProject) {
                messages.append(QStringLiteral("--project: the report offers no saved projects"));
                return false;
            }
            reply.loadProjectChosen = true;
            return false;
        }

        // The primary choice is made among the chosen media (a position finder) or among the
        // report's targets (a cross-tabulation), both asked in target mode.
        const bool primary = request.role == CSelectionRequest::Primary;
        const bool media = request.mode == CSelectionRequest::Media && !primary;
        const QString what = primary ? QStringLiteral("primary items") : media ? QStringLiteral("media")
                                                                                : QStringLiteral("targets");
        const QString option = primary ? QStringLiteral("primary") : what;
        // After a Yes to "Select More Media?" the media are those of the next --group.
        const bool grouped = media && groupsUsed > 0;
        const std::optional<QList<uint>> given = grouped ? std::optional<QList<uint>>(m_groups[groupsUsed - 1].codes)
                                                 : primary ? m_primary
                                                 : media   ? m_media
                                                           : m_targets;
        if (!given && !(media && m_comboCount > 0)) {
            messages.append(QStringLiteral("The report asks for its ") + what + QStringLiteral(": give them with --")
                            + option);
            return false;
        }
        // Each code's first place among the candidates.
        const QList<uint> &candidateCodes = request.candidates->Codes();
        QHash<uint, int> place;
        place.reserve(candidateCodes.size());
        for (qsizetype i = candidateCodes.size() - 1; i >= 0; --i)
            place.insert(candidateCodes[i], static_cast<int>(i));
        for (uint code : given.value_or(QList<uint>())) {
            const int found = place.value(code, -1);
            if (found < 0) {
                messages.append(primary ? KNum::Format("--primary: item %u is not among the items offered", code)
                                        : KNum::Format("Item %u is not among the report's ", code) + what);
                return false;
            }
            reply.chosen.AddFrom(*request.candidates, found);
            reply.positions.append(static_cast<uint>(found));
        }
        if (media && m_comboCount > 0) {
            if (!request.combos || request.combos->GetCount() < m_comboCount) {
                messages.append(QStringLiteral("The report's media choice offers no combos"));
                return false;
            }
            if (grouped) {
                reply.chosenCombos = m_groups[groupsUsed - 1].combos;
            } else {
                for (int i = 0; i < m_comboCount; ++i)
                    reply.chosenCombos.append(static_cast<uint>(i));
            }
            combosChosen = true;
        }

        const int items = reply.chosen.GetCount();
        const int combos = static_cast<int>(reply.chosenCombos.size());
        QString refusal = KSelection::CheckOk(items, combos);
        if (refusal.isEmpty() && !KSelection::FitsArity(request.arity, items, combos))
            refusal = QStringLiteral("The report takes one item of its ") + what;
        if (!refusal.isEmpty()) {
            messages.append(refusal);
            return false;
        }
        return true;
    }
    bool ChooseRange(const QString &, const QStringList &labels, CRange &range) override
    {
        if (m_periods) {
            const qsizetype first = labels.indexOf(m_periods->value(0));
            const qsizetype last = labels.indexOf(m_periods->value(1));
            if (m_periods->size() != 2 || first < 0 || last < 0) {
                messages.append(QStringLiteral("--periods: the periods offered are ") + labels.join(QLatin1Char(',')));
                return false;
            }
            range = CRange(static_cast<int>(first), static_cast<int>(last));
            return true;
        }
        if (!m_range) {
            messages.append(QStringLiteral("The report asks for a range: give --range FIRST-LAST or --periods FIRST,LAST"));
            return false;
        }
        for (int position : {m_range->GetStart(), m_range->GetEnd()}) {
            if (position < 1 || position > labels.size())
                throw CKelvoError(KNum::Format("--range: %d is not a position among the %d labels ", position,
                                               static_cast<int>(labels.size()))
                                  + labels.join(QStringLiteral(", ")));
        }
        range = CRange(std::min(m_range->GetStart(), m_range->GetEnd()) - 1,
                       std::max(m_range->GetStart(), m_range->GetEnd()) - 1);
        return true;
    }
    int ChooseFirstMedia(const QString &first, const QString &second, CSelectionRequest::Mode) override
    {
        QList<uint> order;
        if (!Order({first, second}, order)) {
            failed = true;
            return -1;
        }
        return static_cast<int>(order.first());
    }
    bool ChooseOrder(const QStringList &names, QList<uint> &order, CSelectionRequest::Mode) override
    {
        if (Order(names, order))
            return true;
        failed = true;
        return false;
    }
    // "Select More Media?" is Yes while a --group is left; the next media choice is then asked
    // afresh. Every other question is No.
    bool AskYesNo(const QString &text) override
    {
        if (text != QLatin1String(CComboNetReachReport::kMoreMediaQuestion) || groupsUsed >= m_groups.size())
            return false;
        ++groupsUsed;
        const QString media = QString::number(CSelectionRequest::Media) + QLatin1Char(':');
        m_asked.removeIf([&media](const QString &question) { return question.startsWith(media); });
        return true;
    }
    bool EditScheduleRow(const CScheduleRowRequest &request, CScheduleRowReply &reply) override
    {
        if (!rowTexts)
            return false;
        // The edit opens with the row's values as the window's does.
        reply.ads = rowTexts->ads.isEmpty() ? ScheduleEditText(request.ads) : rowTexts->ads;
        reply.costPerAd = rowTexts->costPerAd.isEmpty() ? ScheduleEditText(request.costPerAd) : rowTexts->costPerAd;
        reply.exposureIndex = rowTexts->exposureIndex.isEmpty() ? ScheduleEditText(request.exposureIndex)
                                                                 : rowTexts->exposureIndex;
        rowTexts.reset();
        rowEdited = true;
        return true;
    }
    int ChooseFromList(const QString &caption, const QStringList &names) override
    {
        if (!project || caption != QLatin1String("Available Projects"))
            return -1;
        const qsizetype chosen = names.indexOf(project->trimmed().toUpper());
        if (chosen < 0)
            messages.append(QStringLiteral("--project: no project ") + *project + QStringLiteral(" among ")
                            + names.join(QStringLiteral(", ")));
        return static_cast<int>(chosen);
    }
    bool EditZarnData(const CZarnDataRequest &request, CZarnDataReply &reply) override
    {
        if (!zarnTexts)
            return false;
        // An empty entry keeps the text the edit opens with.
        const CZarnDataTexts shown = KZarnData::InitialTexts(request);
        const CZarnDataTexts texts{zarnTexts->cost.isEmpty() ? shown.cost : zarnTexts->cost,
                                   zarnTexts->rating.isEmpty() ? shown.rating : zarnTexts->rating,
                                   zarnTexts->ads.isEmpty() ? shown.ads : zarnTexts->ads};
        zarnTexts.reset();
        zarnRefusal = KZarnData::Check(request, texts, reply);
        rowEdited = zarnRefusal.isEmpty();
        return rowEdited;
    }
    bool EditCampaignSettings(const CCalculatorValues &request, CCalculatorValues &reply) override
    {
        if (!percents)
            return false;
        reply = request;
        reply.Set(CCalculatorValues::kMarginRow, percents->value(0));
        reply.Set(CCalculatorValues::kCustomerRow, percents->value(1));
        reply.Set(CCalculatorValues::kAdvertisingRow, percents->value(2));
        reply.Recalculate();
        return true;
    }
    // A message said again in the run (a schedule that cannot be saved, at each of its edits)
    // is printed once.
    void ShowMessage(const QString &text) override
    {
        if (!told.contains(text)) {
            told.insert(text);
            messages.append(text);
        }
    }
    void ShowItemList(const QString &caption, const QStringList &names) override
    {
        messages.append(caption + QLatin1Char(':'));
        for (const QString &name : names)
            messages.append(QLatin1Char('\t') + name);
    }

    QStringList messages;
    QSet<QString> told;
    // Whether a media selection took the run's combos.
    bool combosChosen = false;
    // Whether an answer the command line gave did not fit its question.
    bool failed = false;
    // The texts the next row edit is answered with, and whether one was answered.
    std::optional<CScheduleRowReply> rowTexts;
    bool rowEdited = false;
    // The saved project that answers the media choice.
    std::optional<QString> project;
    // The texts the next buying-values edit is answered with, and its refusal.
    std::optional<CZarnDataTexts> zarnTexts;
    QString zarnRefusal;
    // The three percentages of --percents.
    std::optional<QList<double>> percents;
    // The --groups that answered "Select More Media?".
    qsizetype groupsUsed = 0;

private:
    // The order of --order for the items, or the order they came in without it; false (with
    // a message) when it is not the positions 1 to n, each once.
    bool Order(const QStringList &names, QList<uint> &order)
    {
        const int count = static_cast<int>(names.size());
        order.clear();
        if (!m_order) {
            for (int i = 0; i < count; ++i)
                order.append(static_cast<uint>(i));
            return true;
        }
        bool valid = m_order->size() == count;
        for (uint position : *m_order) {
            valid = valid && position >= 1 && position <= static_cast<uint>(count) && !order.contains(position - 1);
            order.append(position - 1);
        }
        if (!valid) {
            messages.append(KNum::Format("--order: not the positions 1 to %d of the chosen items, each once", count));
            order.clear();
        }
        return valid;
    }

    std::optional<QList<uint>> m_media;
    std::optional<QList<uint>> m_targets;
    int m_comboCount = 0;
    std::optional<CRange> m_range;
    std::optional<QStringList> m_periods;
    std::optional<QList<uint>> m_order;
    std::optional<QList<uint>> m_primary;
    QList<CRunGroup> m_groups;
    QStringList m_asked;
};

void PrintMessages(const QStringList &messages)
{
    for (const QString &message : messages)
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

// The data files and scripts a Zip Code Mapper writes stay in the temporary folder only for a
// run that succeeds, where its message names them. On every other way out they are removed:
// at Drop, before a failed run prints its messages (the message naming them goes too), or at
// the latest when the run ends without Keep.
class CMapFilesOfRun
{
public:
    CMapFilesOfRun(const CReportBase &report, QStringList &messages)
        : m_mapper(dynamic_cast<const CZipCodeMapper *>(&report)), m_messages(messages)
    {
    }
    ~CMapFilesOfRun() { Drop(); }
    CMapFilesOfRun(const CMapFilesOfRun &) = delete;
    CMapFilesOfRun &operator=(const CMapFilesOfRun &) = delete;

    void Keep() { m_mapper = nullptr; }
    void Drop()
    {
        if (!m_mapper)
            return;
        for (const QString &path : m_mapper->ExportedFiles()) {
            QFile::remove(path);
            m_messages.removeIf([&path](const QString &message) { return message.contains(path); });
        }
        m_mapper = nullptr;
    }

private:
    const CZipCodeMapper *m_mapper;
    QStringList &m_messages;
};

// What core code without a host has to say (a remembered choice of media or targets that
// cannot be saved) goes to standard error at once, each text once a run; its questions are
// answered No.
class CStandardErrorNotifier : public IUserNotifier
{
public:
    void ShowMessage(const QString &text, const QString &) override
    {
        if (m_told.contains(text))
            return;
        m_told.insert(text);
        PrintMessages({text});
    }
    bool AskYesNo(const QString &, const QString &) override { return false; }

private:
    QSet<QString> m_told;
};

// Ticks one option of the report (the one that leaves rows out, or the one that hides a
// column), as the options dialog would, keeping the other ticks.
void TickOption(CReportController &controller, CReportController::OptionItem::Kind kind)
{
    QList<bool> ticks;
    for (const CReportController::OptionItem &item : controller.OptionItems())
        ticks.append(item.kind == kind || item.tick);
    controller.ApplyOptions(ticks);
}

// The base of the run: the respondents who have every base code (all adults without any),
// and its description.
void BuildBase(const CSurvey &survey, const QList<uint> &baseCodes, CRespondentSet &base,
               CBaseLabelDisplay &description)
{
    survey.AllAdults(base);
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
}

// What a Quick Profile run switches after the first choice, as the window's commands would.
struct CQuickSwitches
{
    bool mean = false;
    bool mostOften = false;
    bool mixIn = false;
    int gender = -1;
};

// The Quick Profile of one item: the media kind takes one medium of --media or one --combo,
// the target kind one item of --targets. Page 0 prints the three information lines of the
// heading, pages 1 to 6 their figures (label, tab, prefix, value, suffix).
int RunQuickProfile(const CSurvey &survey, const CRespondentSet &base, const CBaseLabelDisplay &description,
                    bool media, const QList<CRunCombo> &combos, const QString &ratingsPath,
                    const CQuickSwitches &switches, CCommandLineHost &host)
{
    std::unique_ptr<CQuickProfileKind> kind;
    if (media)
        kind = std::make_unique<CQuickMediaKind>();
    else
        kind = std::make_unique<CQuickTargetKind>();
    if (!media && !combos.isEmpty())
        throw CKelvoError(QStringLiteral("--combo: the Target Quick Profile offers no combos"));
    CQuickProfileModel model(survey, base, description, std::move(kind), host);
    if (!ratingsPath.isEmpty())
        model.LoadRatingsFile(ratingsPath);
    for (const CRunCombo &combo : combos)
        model.AddOwnCombo(combo.name, ComboMembers(survey, combo));

    const auto fail = [&host](const QString &fallback) {
        if (host.messages.isEmpty())
            host.messages.append(fallback);
        PrintMessages(host.messages);
        return 1;
    };
    if (!model.ChooseAndRestart())
        return fail(QStringLiteral("The report was not opened"));
    if (switches.mostOften)
        model.ToggleMostOften();
    if (switches.mean)
        model.SwitchStatistic();
    if (switches.mixIn)
        model.ToggleMixIn();
    if (switches.gender >= 0)
        model.SetGender(switches.gender);
    if (!model.CheckAudience())
        return fail(QString());

    const CQuickProfileKind &shown = model.Kind();
    std::string out;
    const auto line = [&out](const QString &text) {
        out += text.toUtf8().toStdString();
        out += '\n';
    };
    for (int page = 0; page < CQuickProfileKind::kPageCount; ++page) {
        line(QStringLiteral("== ") + shown.GetPageTitle(page));
        if (page == 0) {
            const CReportHeading heading = model.BuildHeading(page);
            for (int i = 0; i < heading.GetHeadingLineCount(); ++i)
                line(heading.GetHeadingLine(i));
            continue;
        }
        for (const CQuickSeriesItem &figure : model.Figures(page)) {
            line(figure.GetLabel() + QLatin1Char('\t') + figure.GetPrefix() +
                 CQuickProfileModel::FormatNumber(figure.GetValue(), QStringLiteral("%3.1f")) + figure.GetSuffix());
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    PrintMessages(host.messages);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Each entry of a schedule option is empty or a text the row edit takes: digits only, at most
// nine of them.
QStringList CheckRowTexts(const QString &option, const QStringList &entries)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,9}$"));
    for (const QString &entry : entries) {
        if (!digits.match(entry).hasMatch())
            throw CKelvoError(option + QStringLiteral(": \"") + entry
                              + QStringLiteral("\" is not a whole number of at most nine digits"));
    }
    return entries;
}

// The row options: entry k of each list answers the row edit of medium k of --media.
struct CRowEdits
{
    QStringList ads, costs, exposure, ratings;

    bool IsEmpty() const { return ads.isEmpty() && costs.isEmpty() && exposure.isEmpty() && ratings.isEmpty(); }
    int Count() const
    {
        return static_cast<int>(std::max({ads.size(), costs.size(), exposure.size(), ratings.size()}));
    }
    CScheduleRowReply Texts(int k) const { return {ads.value(k), costs.value(k), exposure.value(k)}; }
};

// Refuses more entries than media.
void CheckEntryCount(const CRowEdits &edits, const QList<uint> &media, const char *options)
{
    if (edits.Count() > media.size())
        throw CKelvoError(QLatin1String(options)
                          + KNum::Format(": more entries than the %d media of --media", static_cast<int>(media.size())));
}

// Right-clicks the row of each medium with an entry on the Cume Buying page and answers its
// buying-values edit, as the user would; an entry the edit refuses stops the run.
void EditZarnRows(CReportController &controller, CCommandLineHost &host, const QList<uint> &media,
                  const CRowEdits &edits)
{
    if (!edits.ads.isEmpty() || !edits.exposure.isEmpty())
        throw CKelvoError(QStringLiteral("--ads, --exposure: the report has no schedule"));
    CheckEntryCount(edits, media, "--costs, --user-ratings");
    CReportBase &report = controller.Report();
    report.Pages().SetCurrentPage(CZarnReport::CumeBuyingPage);
    for (int k = 0; k < edits.Count(); ++k) {
        const CZarnDataTexts texts{edits.costs.value(k), edits.ratings.value(k), QString()};
        if (texts.cost.isEmpty() && texts.rating.isEmpty())
            continue;
        if (!controller.Recompute())
            throw CKelvoError(QStringLiteral("The report could not be computed"));
        const int medium = static_cast<int>(report.Media().Codes().indexOf(media[k]));
        int row = -1;
        for (int r = 0; r < report.GetPageRowCount() && row < 0 && medium >= 0; ++r) {
            if (report.Cells().Cell(r, 1).GetValue() == medium)
                row = r;
        }
        if (row < 0)
            continue; // no row: no audience in the target
        report.SetCurrentRowItem(row);
        host.zarnTexts = texts;
        host.zarnRefusal.clear();
        if (report.AcceptsRowClick(row, 0, 0))
            report.OnRowClicked(row, 0.0);
        else if (!host.zarnRefusal.isEmpty())
            throw CKelvoError(host.zarnRefusal);
        host.zarnTexts.reset();
    }
}

// Right-clicks the row of each medium with an entry and answers its edit, as the user would.
// A schedule over a Zarn project edits its rows in the Zarn data edit, which takes user ratings
// and no exposure index, and whose refusal stops the run.
void EditRows(CReportController &controller, CCommandLineHost &host, const QList<uint> &media, const CRowEdits &edits)
{
    const bool zarn = dynamic_cast<CZarnReachFrequencyReport *>(&controller.Report()) != nullptr;
    if (zarn && !edits.exposure.isEmpty())
        throw CKelvoError(QStringLiteral("--exposure: the report has no exposure index"));
    if (!zarn && !edits.ratings.isEmpty())
        throw CKelvoError(QStringLiteral("--user-ratings: the report has no user ratings"));
    if (!zarn)
        CheckRowTexts(QStringLiteral("--costs"), edits.costs);
    CheckEntryCount(edits, media, zarn ? "--ads, --costs, --user-ratings" : "--ads, --costs, --exposure");
    CReportBase &report = controller.Report();
    for (int k = 0; k < edits.Count(); ++k) {
        const CScheduleRowReply texts = edits.Texts(k);
        if (texts.ads.isEmpty() && texts.costPerAd.isEmpty() && texts.exposureIndex.isEmpty()
            && edits.ratings.value(k).isEmpty())
            continue;
        const int row = report.Media().Codes().indexOf(media[k]);
        if (row < 0)
            continue; // dropped by the report
        host.rowTexts = texts;
        host.rowEdited = false;
        if (zarn)
            host.zarnTexts = CZarnDataTexts{texts.costPerAd, edits.ratings.value(k), texts.ads};
        host.zarnRefusal.clear();
        if (report.AcceptsRowClick(row, 0, 0))
            report.OnRowClicked(row, 0.0);
        else if (!host.zarnRefusal.isEmpty())
            throw CKelvoError(host.zarnRefusal);
        if (!host.rowEdited)
            throw CKelvoError(QStringLiteral("--ads, --costs, --exposure: the report has no schedule row to edit"));
        host.rowTexts.reset();
        host.zarnTexts.reset();
    }
}

const char *const kUsage = "usage: kelvo-report --survey FILE --report TITLE [--targets CODES] [--media CODES] "
                           "[--base CODES] [--combo NAME=C+C+...]... [--gender 0|1|2] [--filter] [--hide-column] "
                           "[--range FIRST-LAST] [--ratings FILE] [--periods FIRST,LAST] [--order P,P,...] "
                           "[--primary CODES] [--mean] [--most-often] [--mixin] [--ads N,N,...] "
                           "[--costs X,X,...] [--exposure E,E,...] [--user-ratings R,R,...] [--project NAME] "
                           "[--group CODES[/NAME,...]]... [--percents M,C,A] [--remember]\n"
                           "Nothing is written to the documents folder or the settings unless --remember is "
                           "given; with it the choices and edits are saved as the report window saves them, "
                           "and the exit status is 1 when any of them could not be saved.";

int Run(const QStringList &args)
{
    QString surveyPath, title, targetText, mediaText, baseText, ratingsPath;
    bool haveTargets = false, haveMedia = false, filter = false, hideColumn = false, remember = false;
    int gender = -1;
    CQuickSwitches quick;
    QList<CRunCombo> combos;
    QStringList groupTexts;
    std::optional<CRange> range;
    std::optional<QStringList> periods;
    std::optional<QList<uint>> order, primary;
    CRowEdits rowEdits;
    std::optional<QString> project;
    std::optional<QList<double>> percents;
    for (int i = 1; i < args.size(); ++i) {
        const QString &option = args[i];
        bool *const flag = option == QLatin1String("--filter")       ? &filter
                           : option == QLatin1String("--hide-column") ? &hideColumn
                           : option == QLatin1String("--mean")       ? &quick.mean
                           : option == QLatin1String("--most-often") ? &quick.mostOften
                           : option == QLatin1String("--mixin")      ? &quick.mixIn
                           : option == QLatin1String("--remember")   ? &remember
                                                                     : nullptr;
        if (flag) {
            *flag = true;
            continue;
        }
        // The next argument is the option's value, unless it is another option: a value left
        // out before one ("--report --targets 9") is told as missing, not taken.
        const auto value = [&] {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--")))
                throw CKelvoError(option + QStringLiteral(" needs a value"));
            return args[++i];
        };
        if (option == QLatin1String("--survey"))
            surveyPath = value();
        else if (option == QLatin1String("--report"))
            title = value();
        else if (option == QLatin1String("--targets"))
            targetText = value(), haveTargets = true;
        else if (option == QLatin1String("--media"))
            mediaText = value(), haveMedia = true;
        else if (option == QLatin1String("--base"))
            baseText = value();
        else if (option == QLatin1String("--periods"))
            periods = value().split(QLatin1Char(','));
        else if (option == QLatin1String("--order"))
            order = ParseCodes(option, value(), QStringLiteral("a position"));
        else if (option == QLatin1String("--primary"))
            primary = ParseCodes(option, value());
        else if (option == QLatin1String("--group"))
            groupTexts.append(value());
        else if (option == QLatin1String("--range"))
            range = ParseRange(value());
        else if (option == QLatin1String("--ratings"))
            ratingsPath = value();
        else if (option == QLatin1String("--ads"))
            rowEdits.ads = CheckRowTexts(option, value().split(QLatin1Char(',')));
        else if (option == QLatin1String("--costs"))
            rowEdits.costs = value().split(QLatin1Char(','));
        else if (option == QLatin1String("--exposure"))
            rowEdits.exposure = CheckRowTexts(option, value().split(QLatin1Char(',')));
        else if (option == QLatin1String("--user-ratings"))
            rowEdits.ratings = value().split(QLatin1Char(','));
        else if (option == QLatin1String("--project"))
            project = value();
        else if (option == QLatin1String("--percents"))
            percents = ParsePercents(value());
        else if (option == QLatin1String("--combo"))
            combos.append(ParseCombo(value()));
        else if (option == QLatin1String("--gender"))
            gender = ParseGender(value());
        else
            throw CKelvoError(QStringLiteral("Unknown option ") + option);
    }
    if (surveyPath.isEmpty() || title.isEmpty())
        throw CKelvoError(QLatin1String(kUsage));
    // From here on the report may save what it remembers: only with --remember does it reach
    // the user's folders. There, a folder that cannot be made is told and what would be saved
    // below it held as without --remember, so that the pages are printed all the same.
    KHeldSaves::SetOn(!remember);
    KHeldSaves::SetHoldBelowFoldersNotMade(remember);
    CReportCatalogEntry chosen;
    for (const CReportCatalogEntry &entry : ReportCatalog()) {
        if (entry.title.compare(title, Qt::CaseInsensitive) == 0)
            chosen = entry;
    }
    const bool quickMedia = title.compare(QStringLiteral("Media Quick Profile"), Qt::CaseInsensitive) == 0;
    const bool quickTarget = title.compare(QStringLiteral("Target Quick Profile"), Qt::CaseInsensitive) == 0;
    if (!chosen.maker && !quickMedia && !quickTarget)
        throw CKelvoError(QStringLiteral("No report titled \"") + title + QStringLiteral("\""));
    if (!quickMedia && !quickTarget && (quick.mean || quick.mostOften || quick.mixIn))
        throw CKelvoError(QStringLiteral("--mean, --most-often and --mixin are options of the Quick Profiles"));
    if ((quickMedia || quickTarget) && filter)
        throw CKelvoError(QStringLiteral("--filter: the report has no option that leaves rows out"));

    std::optional<QList<uint>> targets, media;
    if (haveTargets)
        targets = ParseCodes(QStringLiteral("--targets"), targetText);
    if (haveMedia)
        media = ParseCodes(QStringLiteral("--media"), mediaText);
    const QList<uint> baseCodes = ParseCodes(QStringLiteral("--base"), baseText);

    const CSurvey survey(surveyPath, true);
    CRespondentSet base;
    CBaseLabelDisplay description;
    BuildBase(survey, baseCodes, base, description);
    if (quickMedia || quickTarget) {
        CCommandLineHost host(media, targets, static_cast<int>(combos.size()), range, periods, order, primary);
        quick.gender = gender;
        return RunQuickProfile(survey, base, description, quickMedia, combos, ratingsPath, quick, host);
    }

    std::unique_ptr<CReportBase> made = chosen.maker(survey, base, description);
    if (!ratingsPath.isEmpty())
        made->LoadRatingsFile(ratingsPath);
    if (chosen.needsRatings && !made->ThirdParty().IsLoaded())
        throw CKelvoError(QStringLiteral("The report needs an outside ratings data set: the survey has none (give "
                                         "one with --ratings FILE)"));
    for (const CRunCombo &combo : combos)
        made->AddOwnCombo(combo.name, ComboMembers(survey, combo));

    // As the launcher does: a report that refuses to run is not opened.
    QString refusal;
    if (made->GetRunError(refusal)) {
        PrintMessages({refusal});
        return 1;
    }
    QList<CRunGroup> groups;
    for (const QString &text : std::as_const(groupTexts))
        groups.append(ParseGroup(text, combos));
    CCommandLineHost host(media, targets, static_cast<int>(combos.size()), range, periods, order, primary, groups);
    host.project = project;
    host.percents = percents;
    CReportController controller(std::move(made), host);
    CMapFilesOfRun mapFiles(controller.Report(), host.messages);
    // What a run that fails has to say, once the files it leaves for no one are gone.
    const auto printFailure = [&] {
        mapFiles.Drop();
        PrintMessages(host.messages);
    };
    if (filter && !controller.HasOptionItem(CReportController::OptionItem::FilterRows))
        throw CKelvoError(QStringLiteral("--filter: the report has no option that leaves rows out"));
    if (hideColumn && !controller.HasOptionItem(CReportController::OptionItem::HideColumn))
        throw CKelvoError(QStringLiteral("--hide-column: the report has no option that hides a column"));
    if (!controller.Open() || host.failed) {
        mapFiles.Drop();
        if (host.messages.isEmpty())
            host.messages.append(QStringLiteral("The report was not opened"));
        PrintMessages(host.messages);
        return 1;
    }
    if (!combos.isEmpty() && !host.combosChosen) {
        printFailure();
        throw CKelvoError(QStringLiteral("The report's media choice offers no combos"));
    }
    if (host.groupsUsed < groups.size()) {
        printFailure();
        throw CKelvoError(QStringLiteral("--group: the report asks for no further group of media"));
    }
    if (!rowEdits.IsEmpty() && dynamic_cast<CZarnReport *>(&controller.Report()))
        EditZarnRows(controller, host, media.value_or(QList<uint>()), rowEdits);
    else if (!rowEdits.IsEmpty())
        EditRows(controller, host, media.value_or(QList<uint>()), rowEdits);
    if (filter)
        TickOption(controller, CReportController::OptionItem::FilterRows);
    if (hideColumn)
        TickOption(controller, CReportController::OptionItem::HideColumn);
    if (gender >= 0)
        controller.SetGender(gender);

    CReportBase &report = controller.Report();
    std::string out;
    auto printPage = [&](const QString &pageTitle) {
        out += "== ";
        AppendUtf8(out, pageTitle);
        out += '\n';
        const CPrintedGrid grid = CPrintedGrid::FromReport(report);
        for (int item = 0; item < grid.ItemCount(); ++item) {
            const CReportCellArray cells = grid.Cells(static_cast<uint>(item));
            for (int column = 0; column < cells.size(); ++column) {
                if (column > 0)
                    out += '\t';
                AppendUtf8(out, cells[column].CellDisplayText());
            }
            out += '\n';
        }
    };
    auto stop = [&] {
        std::fwrite(out.data(), 1, out.size(), stdout);
        printFailure();
        return 1;
    };
    // Opening the report computed its current page: when that is the first page and nothing
    // was changed since, it is printed as it stands, as the window shows it, and not computed
    // a second time (a report that writes files would write them twice).
    const bool firstPageComputed = report.Pages().GetCurrentPage() == 0 && rowEdits.IsEmpty() && !filter &&
                                   !hideColumn && gender < 0;
    for (int page = 0; page < report.Pages().GetPageCount(); ++page) {
        if (page == 0 && firstPageComputed) {
            printPage(report.Pages().GetPage(page).text);
            continue;
        }
        report.Pages().SetCurrentPage(page);
        if (!controller.Recompute() || host.failed)
            return stop();
        printPage(report.Pages().GetPage(page).text);
    }
    // A report that asks for its targets only from its Targets button gets them pressed, and
    // the page that shows them printed under the report's title for it.
    if (targets && report.Options().HasFlag(CReportOptions::NoTargetChoice)) {
        if (!controller.OnTargets())
            return stop();
        QString pageTitle;
        report.GetPageTitle(pageTitle, -1);
        printPage(pageTitle);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0) {
        printFailure();
        return 1;
    }
    mapFiles.Keep();
    // Messages that did not stop the computation still reach the user.
    PrintMessages(host.messages);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // A file size limit (ulimit -f) would kill the run at the first write past it: with the
    // signal ignored such a write fails as on a full disk, and the save is told as any other.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    static CStandardErrorNotifier notifier;
    SetAppNotifier(&notifier);
    try {
        const int status = Run(app.arguments());
        // Saves reach the user's folders only when the run is to remember: one that failed
        // there, told or not, leaves the run unsuccessful although its pages were printed.
        return status == 0 && KSave::FailureCount() > 0 ? 1 : status;
    } catch (const CKelvoError &e) {
        std::fprintf(stderr, "%s\n", e.text().toUtf8().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
