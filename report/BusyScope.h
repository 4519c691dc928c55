#pragma once

#include "report/ReportHost.h"

// Holds the host's busy indication open from its making until End() or its end, so that a
// computation that raises still closes it.
class CBusyScope
{
public:
    explicit CBusyScope(IReportHost &host) : m_host(host) { m_host.BeginBusy(); }
    ~CBusyScope() { End(); }
    CBusyScope(const CBusyScope &) = delete;
    CBusyScope &operator=(const CBusyScope &) = delete;

    // Closes the indication early (before a message is shown); the end then does nothing.
    void End()
    {
        if (m_open) {
            m_open = false;
            m_host.EndBusy();
        }
    }

private:
    IReportHost &m_host;
    bool m_open = true;
};
