/*
 * Turns a made report or a Quick Profile kind into an open window and wraps it in an entry the
 * window registry can ask for its title, raise and close. Each window gets the logo chosen by a
 * settings object built for that call, and an empty base description when the context gives none.
 */
#include "app/ui/ReportWindowFactory.h"

#include "common/AppSettings.h"
#include "report/ReportBase.h"
#include "reports/profile/QuickProfileKind.h"
#include "reports/profile/ui/QuickProfileDlg.h"
#include "window/ui/ReportDlg.h"
#include "survey/SurveyFileLocator.h"

namespace {

// A report window (or a Quick Profile window) as the window registry sees it.
template <class Window>
class CReportWindowEntry : public IReportWindow
{
public:
    // The entry owns the window, so destroying the entry destroys the window with it.
    CReportWindowEntry(std::unique_ptr<Window> window, const QString &title)
        : m_window(std::move(window)), m_title(title)
    {
    }

    QString Title() const override { return m_title; }
    bool IsOpen() const override { return m_window->IsOpen(); }
    void Raise() override
    {
        // Restores a minimized window first, so raising and activating it brings it into view.
        m_window->showNormal();
        m_window->raise();
        m_window->activateWindow();
    }
    void Close() override
    {
        // Closing a window that is already closed does nothing; an open one goes through its Exit
        // command.
        if (m_window->IsOpen())
            m_window->RunCommand(CReportDlgBase::ExitButton);
    }

private:
    std::unique_ptr<Window> m_window;
    QString m_title;
};

// The logo the settings choose: none, the user's picture, or the market's own beside the survey.
CLogoImage SettingsLogo()
{
    CLogoImage logo;
    // Built on each call rather than shared, so each window takes the choice current when it
    // opens.
    const CAppSettings settings;
    if (settings.IsImageNone())
        return logo;
    if (settings.IsImageFromSurvey()) {
        SurveyChoice choice;
        // The survey logo comes from the remembered survey choice, not from the survey in the
        // window context.
        settings.LoadCurrentSurvey(choice);
        logo.LoadFile(CSurveyFileLocator::FromChoice(choice).GetLogoPath());
    } else {
        logo.LoadFile(settings.GetImagePath());
    }
    return logo;
}

} // namespace

std::unique_ptr<IReportWindow> CReportWindowFactory::CreateReportWindow(std::unique_ptr<CReportBase> report,
                                                                        const CReportWindowContext &context)
{
    if (!report)
        return nullptr;
    // Read before the report is moved into the window, after which the pointer is empty.
    const QString title = report->GetTitle();
    const CBaseLabelDisplay none;
    const CBaseLabelDisplay &bases = context.baseDescription ? *context.baseDescription : none;
    auto window = std::make_unique<CReportDlg>(std::move(report), bases, SettingsLogo(), context.hasInternetMedia,
                                               nullptr, m_notifier);
    window->Open();
    return std::make_unique<CReportWindowEntry<CReportDlg>>(std::move(window), title);
}

std::unique_ptr<IReportWindow> CReportWindowFactory::CreateQuickProfileWindow(std::unique_ptr<CQuickProfileKind> kind,
                                                                              const CReportWindowContext &context)
{
    // Unlike a report window, a Quick Profile also needs the survey and respondents; a missing one
    // yields no window.
    if (!kind || !context.survey || !context.respondents)
        return nullptr;
    // For a kind whose noun is "Age", the entry's title becomes "Age Quick Profile".
    const QString title = kind->GetNoun() + QStringLiteral(" Quick Profile");
    const CBaseLabelDisplay none;
    const CBaseLabelDisplay &bases = context.baseDescription ? *context.baseDescription : none;
    auto window = std::make_unique<CQuickProfileDlg>(*context.survey, *context.respondents, bases, SettingsLogo(),
                                                     std::move(kind), nullptr, m_notifier);
    window->Open();
    return std::make_unique<CReportWindowEntry<CQuickProfileDlg>>(std::move(window), title);
}
