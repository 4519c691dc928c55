#pragma once

#include "common/ItemList.h"
#include "report/ReportHost.h"
#include "reports/profile/QuickGraphLayout.h"
#include "reports/profile/QuickProfileKind.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/ComboStore.h"
#include "survey/DemoGroupTable.h"
#include "survey/RespondentSet.h"
#include "survey/ThirdPartyData.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CAverageKind;
class CExportTarget;
class CReportHeading;
class CSurvey;

// What one computation of the Quick Profile gives: the audience (the base respondents who
// have any chosen item), the persons of the base and of the audience, the audience's percent
// of the base, and the figures of the seven pages (page 0's list stays empty).
struct CQuickProfileFigures
{
    CRespondentSet audience;
    double basePersons = 0;
    double audiencePersons = 0;
    double audiencePercent = 0;
    CQuickSeriesList lists[CQuickProfileKind::kPageCount];
};

// The Quick Profile of one medium, combo or demographic item without its window: the choice
// of the item, the base and the gender it is profiled over, the figures of every page (the
// audience summary on page 1, the five demographic groups on pages 2 to 6), the heading and
// the spreadsheet export. The window draws the figures and asks the user through the host.
//
// A computation that raises a text (such as "Wrong # of Home Value Groups") leaves the
// figures, the base, the gender and the choice as they were; the text goes to the caller.
class CQuickProfileModel
{
public:
    // Message of a page shown for an audience of no persons.
    static QString ZeroPopulationMessage();
    // Message of a survey without one home-owner item.
    static QString NoHomeOwnerMessage();
    // The survey item whose share of the audience page 1 shows.
    static QString HomeOwnerItemName();

    // Copies the respondent base and its description (they become the base and the kept
    // base), fills the candidates from the kind and builds the demographic groups over the
    // survey's items. The outside ratings of the survey are loaded when it has them.
    CQuickProfileModel(const CSurvey &survey, const CRespondentSet &base, const CBaseLabelDisplay &bases,
                       std::unique_ptr<CQuickProfileKind> kind, IReportHost &host);
    ~CQuickProfileModel();
    CQuickProfileModel(const CQuickProfileModel &) = delete;
    CQuickProfileModel &operator=(const CQuickProfileModel &) = delete;

    // --- Operations ---

    // The codes of the chosen items, turned into their most-often codes while the kind
    // profiles most-often audiences.
    void GetChosenCodes(QList<uint> &out) const;
    QList<uint> GetChosenCodes() const;
    // Asks for one item (media also offer the user's combos), with the last choice of the
    // kind's choice file preselected. On OK the chosen item or combo becomes the choice and
    // the mix-in is switched off; the positions of a chosen item are remembered, a combo
    // leaves the file as it was. False for Cancel, which changes nothing.
    bool ChooseItems();
    // The audience over the base and the totals.
    void ComputeTotals(CQuickProfileFigures &figures) const;
    // Every figure list over the audience of the totals; raises the text of a survey whose
    // home-value items do not fit the brackets.
    void ComputeFigures(CQuickProfileFigures &figures) const;
    // The percent of the audience in every item of the demographic group, and with addOther
    // an "OTHER" figure of what the items leave to 100 when they add up to less than 99.
    void FillGroupPage(int group, CQuickSeriesList &figures, bool addOther) const;
    // ComputeTotals and ComputeFigures; the new figures replace the old ones when complete.
    void RecomputeAll();
    // The base becomes the kept base's respondents of the gender (0 total, 1 male, 2
    // female) and everything is computed again.
    void SetGender(int gender);
    // Back to the kept base, for the total, and everything computed again.
    void Restart();
    // The current base becomes the kept base; Restart.
    void AdoptBase();
    // Switches the statistic of page 1 between the median and the mean.
    void ToggleMeanMedian();
    // The text a report cell shows for the value in the printf format: thousands separators
    // in the integer part, "*" for a plain zero.
    static QString FormatNumber(double value, const QString &format);
    // The heading of a page: title, chosen item, page title, survey, base, gender, the
    // outside ratings while mixed in, and unless hidden the three information lines.
    CReportHeading BuildHeading(int page) const;
    // "Media Quick Profile" or "Target Quick Profile": the heading's title, and the name the
    // exported workbook is saved under.
    QString Title() const;
    // Shows the outside ratings' averaging note (media only, with ratings loaded): always,
    // or with onlyWithMixIn only while the mix-in is on.
    void ShowAveragingNotice(bool onlyWithMixIn);

    // --- What the window's commands do ---

    // ChooseItems and, on OK, Restart. False for Cancel.
    bool ChooseAndRestart();
    // A new respondent base from the host; on OK the item is chosen again (Cancel keeps the
    // items) and the new base adopted. False when the base was not changed.
    bool ChangeBase();
    // Cume or most-often audiences (media), then Restart.
    void ToggleMostOften();
    // ToggleMeanMedian and RecomputeAll.
    void SwitchStatistic();
    // Whether the mix-in of the outside ratings can be switched: media with the ratings
    // loaded, one medium chosen (no combo) that is a radio station.
    bool CanMixIn() const;
    // Switches the mix-in and computes again when CanMixIn; otherwise does nothing and
    // returns false.
    bool ToggleMixIn();
    // True when the audience has persons; otherwise shows ZeroPopulationMessage.
    bool CheckAudience();
    // The group pages as a spreadsheet: the sheet "Corvane" with its rows below the charts
    // (first the heading of the profile: title, survey, chosen item, base, gender and the
    // information lines), one chart request per page 2 to 6 over the page's figures.
    void ExportTo(CExportTarget &target);

    // --- State ---

    const CSurvey &Survey() const { return m_survey; }
    CQuickProfileKind &Kind() { return *m_kind; }
    const CQuickProfileKind &Kind() const { return *m_kind; }
    IReportHost &Host() const { return m_host; }
    const CQuickSeriesList &Figures(int page) const;
    const CQuickSeriesList *FigureLists() const { return m_state.figures.lists; }
    const CRespondentSet &Base() const { return m_state.base; }
    const CRespondentSet &KeptBase() const { return m_state.keptBase; }
    const CRespondentSet &Audience() const { return m_state.figures.audience; }
    const CBaseLabelDisplay &Bases() const { return m_state.bases; }
    double BasePersons() const { return m_state.figures.basePersons; }
    double AudiencePersons() const { return m_state.figures.audiencePersons; }
    double AudiencePercent() const { return m_state.figures.audiencePercent; }
    int Gender() const { return m_state.gender; }
    const CAverageKind &Statistic() const { return *m_state.statistic; }
    bool UsesMean() const;
    bool IsMixedIn() const { return m_state.mixIn; }
    bool HidesHeaders() const { return m_hideHeaders; }
    void SetHideHeaders(bool hide) { m_hideHeaders = hide; }
    const CItemList &Candidates() const { return m_candidates; }
    const CItemList &AllMedia() const { return m_allMedia; }
    const CItemList &Chosen() const { return m_state.chosen; }
    QString ChosenName() const { return m_state.chosenName; }
    // The member names of a chosen combo; empty when an item was chosen.
    const QStringList &ComboBreakdown() const { return m_state.comboBreakdown; }
    const QList<uint> &ChosenCombos() const { return m_state.chosenCombos; }
    CComboStore &Combos() { return m_combos; }
    // Offers this combo in place of the user's saved combos (which are then neither read nor
    // written), for a choice made without the user.
    void AddOwnCombo(const QString &name, const CItemList &members);
    // Takes the outside ratings data set of the file in place of the one found for the survey.
    void LoadRatingsFile(const QString &path);
    const CDemoGroupTable &Groups() const { return m_state.groups; }
    const CThirdPartyData &Ratings() const { return m_ratings; }

private:
    // Everything a flow changes, kept whole when a computation fails.
    struct State
    {
        CRespondentSet base;
        CRespondentSet keptBase;
        CBaseLabelDisplay bases;
        int gender = 0;
        CDemoGroupTable groups;
        CItemList chosen;
        QString chosenName;
        QStringList comboBreakdown;
        QList<uint> chosenCombos;
        bool mixIn = false;
        const CAverageKind *statistic = nullptr;
        CQuickProfileFigures figures;
    };

    // Runs the change; when it raises, the state (and the kind's most-often flag) goes back
    // to what it was and the text goes on to the caller.
    template <class Change>
    auto Atomically(Change change);
    void RebuildBases();
    void BuildGroups();

    const CSurvey &m_survey;
    IReportHost &m_host;
    CHostNotifier m_notifier;
    std::unique_ptr<CQuickProfileKind> m_kind;
    CItemList m_candidates;
    CItemList m_allMedia;
    CItemList m_allItems;
    CComboStore m_combos;
    bool m_ownCombos = false;
    CThirdPartyData m_ratings;
    bool m_hideHeaders = false;
    State m_state;
};
