#pragma once

#include "common/Range.h"
#include "report/CalculatorValues.h"
#include "report/GridTable.h"
#include "selection/StringPairItem.h"
#include "common/ItemList.h"
#include "common/Numbers.h"
#include "common/UserNotifier.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CBaseLabelDisplay;
class CComboStore;
class CRespondentSet;
class CSurveyBase;
class ICaptionArea;

// What a report hands its host when it asks the user to choose media or targets.
struct CSelectionRequest
{
    enum Mode { Targets = 0, Media = 1 };
    // Which of a report's selections this is: its ordinary choice, or a second choice of the
    // same mode asked before or after it (such as the primary medium among the chosen media).
    enum Role { Main = 0, Primary = 1 };

    Mode mode = Targets;
    Role role = Main;
    QString caption; // empty: the dialog's own "Media Selection" or "Target Selection"
    const CSurveyBase *survey = nullptr;
    const CRespondentSet *base = nullptr;
    const CItemList *candidates = nullptr;
    QList<uint> preselected;            // positions in candidates chosen last time
    CStringPairArray categories;        // empty for targets
    int arity = 0;                      // 1 one item, -1 any number, n at most n
    // User combos offered beside the media, and the positions chosen so far.
    const CComboStore *combos = nullptr;
    QList<uint> chosenCombos;
    // Candidates with too few respondents are greyed: the note, one flag per candidate
    // (1 = enough respondents) and the minimum. No flags: nothing is greyed.
    QString lowBaseNote;
    const CFlagArray *lowBaseFlags = nullptr;
    int minimumRespondents = 0;
    // Media mode lists the candidates, not the survey's selectable media. Without it the
    // positions above and in the reply are still those of the candidates.
    bool useGivenMediaList = false;
    // Targets shown while a highlight medium is set get its reach and index beside them,
    // unless the report turns them off.
    bool enableMediaColumns = true;
    bool showLoadProject = false;
};

// The user's answer to a selection request.
struct CSelectionReply
{
    CItemList chosen;
    QList<uint> positions;    // positions of the chosen items in the candidates
    QList<uint> chosenCombos; // positions of the chosen user combos
    // Closed to change the minimum number of respondents, and the new minimum.
    bool minimumChanged = false;
    int newMinimum = 0;
    bool loadProjectChosen = false;
};

struct CScheduleRowReply;

// What a report hands its host when the user edits one row of a schedule: the row's number of
// ads, cost per ad and exposure index.
struct CScheduleRowRequest
{
    QString name;
    int ads = 0;
    double costPerAd = 0.0;
    int exposureIndex = -1;
    bool showExposure = true; // false: the row's kind has no exposure index
    // The grid row clicked, highlighted while the edit is open, and the click's height in the
    // grid's rows area; the edit opens below the row, or above it near the bottom of the screen.
    int gridRow = -1;
    int clickY = 0;
    // The cost per ad that meets a cost-per-point objective for the ads and exposure index
    // that the edit's texts give, read as OK reads them.
    std::function<double(double objective, const CScheduleRowReply &texts)> costForObjective;
};

// The three texts of the row's edit as the user left them; the report reads them.
struct CScheduleRowReply
{
    QString ads;
    QString costPerAd;
    QString exposureIndex;
};

// The exposure index that an edit's text gives: the text read as a number as far as it is one
// (none is 0), bounded to 1 .. 100, its whole part.
inline int ExposureIndexFromText(const QString &text)
{
    const double value = KNum::Atof(text);
    return value >= 100.0 ? 100 : value >= 1.0 ? static_cast<int>(value) : 1;
}

// The cost-per-point objective the user gave, and whether it applies to every row of the
// schedule ("Apply to All") or to the selected ones ("Apply to Selections").
struct CCostPointReply
{
    double objective = 0.0;
    bool applyToAll = true;
};

// What a report hands its host when the user edits the buying values of one medium: its name,
// cost per ad, rating and number of ads, which fields are shown, and the lowest rating
// allowed (-1 for none).
struct CZarnDataRequest
{
    QString mediaName;
    double cost = 0.0;
    double rating = 0.0;
    int ads = 0;
    bool showAds = false;
    bool showRating = true;
    double minimumRating = -1.0;
};

// The values the user confirmed; a field that was not shown keeps the request's value.
struct CZarnDataReply
{
    double cost = 0.0;
    double rating = 0.0;
    int ads = 0;
};

// Everything a report needs from the user and from the window that shows it. The report
// window implements it; a report built only to be checked gets the null host, which answers
// "cancel"; tests script it.
class IReportHost
{
public:
    virtual ~IReportHost() = default;

    // Runs the media or target selection; true for OK with the reply filled.
    virtual bool RunSelection(const CSelectionRequest &request, CSelectionReply &reply) = 0;
    // Runs the respondent-base choice over the set and its description, which it rewrites
    // in place when the user confirms; true when the base changed.
    virtual bool EditRespondentBase(const CSurveyBase &survey, CRespondentSet &base,
                                    CBaseLabelDisplay &description, bool allowZipBases) = 0;
    // A one-line text prompt with the caption; false for Cancel.
    virtual bool PromptText(const QString &caption, QString &text) = 0;
    // A single choice from a list; the chosen index, -1 for Cancel.
    virtual int ChooseFromList(const QString &caption, const QStringList &names) = 0;
    // A start and an end among range labels (such as age groups "18-24" ... "65+"), under the
    // caption. The range comes in with the positions to preselect (an open end preselects no
    // end) and goes out with the first and the last chosen position, first not after last.
    // False for Cancel, the range unchanged.
    virtual bool ChooseRange(const QString &caption, const QStringList &labels, CRange &range) = 0;
    // A list of names under the caption, only to be read.
    virtual void ShowItemList(const QString &caption, const QStringList &names) = 0;
    // Which of two items, media or targets, is shown first: 0 the first named, 1 the second;
    // -1 when the question was closed without a choice.
    virtual int ChooseFirstMedia(const QString &first, const QString &second, CSelectionRequest::Mode items) = 0;
    // The order in which the named items, media or targets, are shown: on true, entry k of
    // order is the position in names of the item shown at k + 1, one entry per name. false
    // for Cancel.
    virtual bool ChooseOrder(const QStringList &names, QList<uint> &order, CSelectionRequest::Mode items) = 0;

    // The edit of one schedule row; true for OK with the texts in the reply.
    virtual bool EditScheduleRow(const CScheduleRowRequest &request, CScheduleRowReply &reply) = 0;
    // The cost-per-point objective; false for Cancel.
    virtual bool ChooseCostPointObjective(CCostPointReply &reply) = 0;
    // The edit of one medium's buying values; true for OK with the checked values in the reply.
    virtual bool EditZarnData(const CZarnDataRequest &request, CZarnDataReply &reply) = 0;
    // The advertising campaign settings over the calculator's values: the user edits the three
    // percentages; true for OK with the recalculated values in the reply.
    virtual bool EditCampaignSettings(const CCalculatorValues &request, CCalculatorValues &reply) = 0;

    // A message with an OK button, and a Yes/No question (true for Yes).
    virtual void ShowMessage(const QString &text) = 0;
    virtual bool AskYesNo(const QString &text) = 0;

    // Progress of a long count ("Computing..." over steps), and the busy indication of a
    // computation. Begin and End come in pairs.
    virtual void BeginProgress(const QString &text, int steps) = 0;
    virtual void StepProgress() = 0;
    virtual void EndProgress() = 0;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;

    // The grid rows in the grid's order: all of them, or only the selected ones.
    virtual QList<int> GetGridRows(bool selectedOnly) const = 0;
    // The description box the base caption is fitted to; null when there is none.
    virtual const ICaptionArea *GetCaptionArea() const = 0;

    // The report asks its window to close, or to recompute and show the current page again.
    virtual void RequestClose() = 0;
    virtual void RequestRecompute() = 0;
};

// The host of a report that has no window: every question is cancelled or answered No,
// messages are dropped, the grid shows no rows.
class CNullReportHost : public IReportHost
{
public:
    bool RunSelection(const CSelectionRequest &, CSelectionReply &) override { return false; }
    bool EditRespondentBase(const CSurveyBase &, CRespondentSet &, CBaseLabelDisplay &, bool) override
    {
        return false;
    }
    bool PromptText(const QString &, QString &) override { return false; }
    int ChooseFromList(const QString &, const QStringList &) override { return -1; }
    bool ChooseRange(const QString &, const QStringList &, CRange &) override { return false; }
    void ShowItemList(const QString &, const QStringList &) override {}
    bool EditScheduleRow(const CScheduleRowRequest &, CScheduleRowReply &) override { return false; }
    bool ChooseCostPointObjective(CCostPointReply &) override { return false; }
    bool EditZarnData(const CZarnDataRequest &, CZarnDataReply &) override { return false; }
    bool EditCampaignSettings(const CCalculatorValues &, CCalculatorValues &) override { return false; }
    int ChooseFirstMedia(const QString &, const QString &, CSelectionRequest::Mode) override { return -1; }
    bool ChooseOrder(const QStringList &, QList<uint> &, CSelectionRequest::Mode) override { return false; }
    void ShowMessage(const QString &) override {}
    bool AskYesNo(const QString &) override { return false; }
    void BeginProgress(const QString &, int) override {}
    void StepProgress() override {}
    void EndProgress() override {}
    void BeginBusy() override {}
    void EndBusy() override {}
    QList<int> GetGridRows(bool) const override { return {}; }
    const ICaptionArea *GetCaptionArea() const override { return nullptr; }
    void RequestClose() override {}
    void RequestRecompute() override {}

    // One shared instance for reports without a host.
    static CNullReportHost &Instance()
    {
        static CNullReportHost host;
        return host;
    }
};

// Messages and questions of code that reports through a notifier, passed on to a report host.
class CHostNotifier : public IUserNotifier
{
public:
    explicit CHostNotifier(IReportHost &host) : m_host(host) {}
    void ShowMessage(const QString &text, const QString &) override { m_host.ShowMessage(text); }
    bool AskYesNo(const QString &text, const QString &) override { return m_host.AskYesNo(text); }

private:
    IReportHost &m_host;
};
