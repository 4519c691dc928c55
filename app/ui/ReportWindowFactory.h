#pragma once

#include "app/ReportLauncher.h"

class IUserNotifier;

// Makes the report windows of the program: a report window over each new report, with the
// logo the settings name and the launcher's base description, opened at once (the report's
// media and target choice, then its first computation).
class CReportWindowFactory : public IReportWindowFactory
{
public:
    // Messages of the windows go to the notifier (the program's when null).
    explicit CReportWindowFactory(IUserNotifier *notifier = nullptr) : m_notifier(notifier) {}

    std::unique_ptr<IReportWindow> CreateReportWindow(std::unique_ptr<CReportBase> report,
                                                      const CReportWindowContext &context) override;
    std::unique_ptr<IReportWindow> CreateQuickProfileWindow(std::unique_ptr<CQuickProfileKind> kind,
                                                            const CReportWindowContext &context) override;

private:
    IUserNotifier *m_notifier;
};
