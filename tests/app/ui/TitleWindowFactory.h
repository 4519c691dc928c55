#pragma once

#include "app/ReportLauncher.h"
#include "report/ReportBase.h"

#include <QStringList>

#include <memory>

namespace KTest {

// Makes report windows that only note their opening and closing, by report title.
class CTitleWindowFactory : public IReportWindowFactory
{
public:
    class Window : public IReportWindow
    {
    public:
        Window(QString title, QStringList &log) : m_title(std::move(title)), m_log(log) {}
        QString Title() const override { return m_title; }
        bool IsOpen() const override { return true; }
        void Raise() override {}
        void Close() override { m_log.append(QStringLiteral("close ") + m_title); }

    private:
        QString m_title;
        // Refers to the factory's log, so the factory must outlive every window it made.
        QStringList &m_log;
    };

    std::unique_ptr<IReportWindow> CreateReportWindow(std::unique_ptr<CReportBase> report,
                                                      const CReportWindowContext &) override
    {
        // The report is not kept; it is destroyed when this returns, and only its title lives on
        // in the window.
        log.append(QStringLiteral("open ") + report->GetTitle());
        return std::make_unique<Window>(report->GetTitle(), log);
    }

    QStringList log;
};

} // namespace KTest
