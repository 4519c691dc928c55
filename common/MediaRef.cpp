/*
 * The highlight name is trimmed when stored and each compared name is trimmed too, so " TV "
 * matches a highlight set from "tv".
 */
#include "common/MediaRef.h"

CMediaRef::CMediaRef(const QString &name)
{
    if (!name.isEmpty())
        SetName(name);
}

bool CMediaRef::Matches(const QString &name) const
{
    return m_set && QString::compare(name.trimmed(), m_name, Qt::CaseInsensitive) == 0;
}

KColorRef CMediaRef::ColorFor(const QString &name, KColorRef defaultColor) const
{
    return Matches(name) ? m_color : defaultColor;
}

void CMediaRef::SetName(const QString &name)
{
    m_name = name.trimmed();
    m_set = true;
}
