#include "app/ReportLauncher.h"

#include "common/KelvoError.h"
#include "common/UserNotifier.h"
#include "report/ReportBase.h"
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
    if (IReportWindow *window = m_registry.Find(title); window && window->IsOpen()) {
        m_notifier.ShowMessage(title + QStringLiteral(" ") + QStringLiteral("is already open"));
        return false;
    }
    QString message;
    if (report->GetRunError(message)) {
        m_notifier.ShowMessage(message);
        return false;
    }
    // A window of the title that the user closed is replaced.
    CloseReport(title);
    if (!m_factory)
        return false;
    CReportWindowContext context;
    context.survey = m_survey;
    context.respondents = &m_respondents;
    context.baseDescription = &m_baseDescription;
    context.logo = m_logo;
    context.hasInternetMedia = m_survey && m_survey->HasInternetMedia();
    std::unique_ptr<IReportWindow> window;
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

bool CReportLauncher::OpenQuickProfile(int slot, const std::function<std::unique_ptr<IReportWindow>()> &maker)
{
    if (IReportWindow *window = m_registry.Slot(slot)) {
        if (window->IsOpen()) {
            m_notifier.ShowMessage(QStringLiteral("Already running"));
            return false;
        }
        m_registry.SetSlot(slot, nullptr);
    }
    std::unique_ptr<IReportWindow> window;
    try {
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

bool CReportLauncher::CloseReport(const QString &title)
{
    return m_registry.Remove(title);
}
