#pragma once

#include "app/ReportCommandTable.h"
#include "app/ReportWindowRegistry.h"
#include "selection/BaseLabelDisplay.h"
#include "survey/RespondentSet.h"

#include <functional>
#include <memory>

class CLogoImage;
class CQuickProfileKind;
class CReportBase;
class CSurvey;
class IUserNotifier;

// What a new report window is made with besides its report.
struct CReportWindowContext
{
    const CSurvey *survey = nullptr;
    const CRespondentSet *respondents = nullptr;
    const CBaseLabelDisplay *baseDescription = nullptr;
    // The owner's logo, which the window copies.
    const CLogoImage *logo = nullptr;
    bool hasInternetMedia = false;
};

// Makes the windows the launcher opens. The report window implements it; tests give fakes.
class IReportWindowFactory
{
public:
    virtual ~IReportWindowFactory() = default;

    // A modeless window that takes the report. It may close itself at once (the user declined
    // a choice); it is registered all the same.
    virtual std::unique_ptr<IReportWindow> CreateReportWindow(std::unique_ptr<CReportBase> report,
                                                              const CReportWindowContext &context) = 0;
    // A modeless Quick Profile window of the kind, opened at once (its first item choice and
    // computation); one that closed itself at once is kept all the same. None by default.
    virtual std::unique_ptr<IReportWindow> CreateQuickProfileWindow(std::unique_ptr<CQuickProfileKind> kind,
                                                                    const CReportWindowContext &context)
    {
        (void)kind;
        (void)context;
        return nullptr;
    }
};

// Turns a freshly made report into an open report window, at most one per report title, and
// opens the Quick Profile windows, at most one per kind. It holds what its owner's reports
// are computed against: the survey (not owned), the respondent base and its description.
// Its windows go into a registry that may be shared with other launchers.
class CReportLauncher
{
public:
    CReportLauncher(CReportWindowRegistry &registry, IUserNotifier &notifier);
    virtual ~CReportLauncher() = default;

    void SetWindowFactory(IReportWindowFactory *factory) { m_factory = factory; }
    IReportWindowFactory *WindowFactory() const { return m_factory; }

    // Opens the report's window, or refuses it (its title is open already, its run check
    // fails, no window can be made) and destroys it. Returns whether a window was registered.
    virtual bool OpenReport(std::unique_ptr<CReportBase> report);
    // Makes a report over the launcher's survey, base and description and opens it; a message
    // raised while making it is shown. Nothing happens without a maker or a survey.
    bool OpenMadeReport(const ReportMaker &maker);
    // Opens a Quick Profile window in the slot by the maker; refused with "Already running"
    // while the slot's window is open. A message raised by the maker is shown and the slot
    // stays empty. Returns whether a window was stored.
    virtual bool OpenQuickProfile(int slot, const std::function<std::unique_ptr<IReportWindow>()> &maker);
    // The same, with the window of the kind made by the window factory.
    bool OpenQuickProfile(int slot, std::unique_ptr<CQuickProfileKind> kind);
    // Destroys the window registered under the title; true when there was one.
    virtual bool CloseReport(const QString &title);
    // Destroys every window of the registry.
    void CloseAllReports() { m_registry.CloseAll(); }

    void SetSurvey(const CSurvey *survey) { m_survey = survey; }
    void SetLogo(const CLogoImage *logo) { m_logo = logo; }
    const CSurvey *Survey() const { return m_survey; }
    CRespondentSet &Respondents() { return m_respondents; }
    const CRespondentSet &Respondents() const { return m_respondents; }
    CBaseLabelDisplay &BaseDescription() { return m_baseDescription; }
    const CBaseLabelDisplay &BaseDescription() const { return m_baseDescription; }
    CReportWindowRegistry &Registry() const { return m_registry; }
    IUserNotifier &Notifier() const { return m_notifier; }

private:
    CReportWindowContext Context() const;

    CReportWindowRegistry &m_registry;
    IUserNotifier &m_notifier;
    IReportWindowFactory *m_factory = nullptr;
    const CSurvey *m_survey = nullptr;
    const CLogoImage *m_logo = nullptr;
    CRespondentSet m_respondents;
    CBaseLabelDisplay m_baseDescription;
};
