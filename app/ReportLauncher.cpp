/*
 * Opens report windows through the factory and keeps them in the registry, under the report's
 * title or, for Quick Profiles, under a slot. Each open checks the registry first, and shows
 * refusals and caught errors through the notifier, returning false.
 */
#include "app/ReportLauncher.h"

#include "common/KelvoError.h"
#include "common/UserNotifier.h"
#include "report/ReportBase.h"
#include "reports/profile/QuickProfileKind.h"
#include "survey/Survey.h"

CReportLauncher::CReportLauncher(CReportWindowRegistry &registry, IUserNotifier &notifier)
    : m_registry(registry), m_notifier(notifier)
{
}

bool CReportLauncher::OpenReport(std::unique_ptr<CReportBase> report)
{
    if (!report)
        return false;
    const QString title = report->GetTitle();
    // An open window of the same title refuses the report; the report is destroyed when the
    // function returns.
    if (IReportWindow *window = m_registry.Find(title); window && window->IsOpen()) {
        m_notifier.ShowMessage(title + QStringLiteral(" ") + QStringLiteral("is already open"));
        return false;
    }
    QString message;
    // GetRunError fills the message and returns true when the report cannot run.
    if (report->GetRunError(message)) {
        m_notifier.ShowMessage(message);
        return false;
    }
    // A window of the title that the user closed is replaced.
    CloseReport(title);
    // Without a factory the stale window has still been removed, and nothing replaces it.
    if (!m_factory)
        return false;
    const CReportWindowContext context = Context();
    std::unique_ptr<IReportWindow> window;
    // Only CKelvoError is caught here; a window that comes back null is not registered.
    try {
        window = m_factory->CreateReportWindow(std::move(report), context);
    } catch (const CKelvoError &error) {
        m_notifier.ShowMessage(error.text());
        return false;
    }
    if (!window)
        return false;
    m_registry.Register(title, std::move(window));
    return true;
}

bool CReportLauncher::OpenMadeReport(const ReportMaker &maker)
{
    if (!maker || !m_survey)
        return false;
    // The maker's errors become messages; the text of a std::exception is read as local 8-bit.
    try {
        return OpenReport(maker(*m_survey, m_respondents, m_baseDescription));
    } catch (const CKelvoError &error) {
        m_notifier.ShowMessage(error.text());
    } catch (const std::exception &error) {
        m_notifier.ShowMessage(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

bool CReportLauncher::OpenQuickProfile(int slot, const std::function<std::unique_ptr<IReportWindow>()> &maker)
{
    // A closed window still held in the slot is dropped before the maker runs. A maker failure
    // therefore leaves the slot empty rather than holding the old window.
    if (IReportWindow *window = m_registry.Slot(slot)) {
        if (window->IsOpen()) {
            m_notifier.ShowMessage(QStringLiteral("Already running"));
            return false;
        }
        m_registry.SetSlot(slot, nullptr);
    }
    std::unique_ptr<IReportWindow> window;
    try {
        // A null maker counts like a null window: false, with nothing stored.
        window = maker ? maker() : nullptr;
    } catch (const CKelvoError &error) {
        m_notifier.ShowMessage(error.text());
        return false;
    }
    if (!window)
        return false;
    m_registry.SetSlot(slot, std::move(window));
    return true;
}

bool CReportLauncher::OpenQuickProfile(int slot, std::unique_ptr<CQuickProfileKind> kind)
{
    if (!m_factory || !m_survey || !kind)
        return false;
    // std::function needs a copyable callable and unique_ptr only moves, so the kind is held in a
    // shared pointer that the lambda copies. The kind is moved out when the lambda runs, and
    // Context is read at that moment.
    auto owned = std::make_shared<std::unique_ptr<CQuickProfileKind>>(std::move(kind));
    return OpenQuickProfile(slot, [this, owned] { return m_factory->CreateQuickProfileWindow(std::move(*owned), Context()); });
}

CReportWindowContext CReportLauncher::Context() const
{
    CReportWindowContext context;
    context.survey = m_survey;
    // The context points at the launcher's own base and description, so those pointers hold only
    // while the launcher lives.
    context.respondents = &m_respondents;
    context.baseDescription = &m_baseDescription;
    context.logo = m_logo;
    // False when there is no survey.
    context.hasInternetMedia = m_survey && m_survey->HasInternetMedia();
    return context;
}

bool CReportLauncher::CloseReport(const QString &title)
{
    return m_registry.Remove(title);
}
