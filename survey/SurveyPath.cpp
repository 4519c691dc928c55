/*
 * Derives related paths from a survey path: the respondent path puts "resp_" before the title in
 * the same folder, and the descriptor path removes "resp_" and appends the descriptor extension.
 */
#include "survey/SurveyPath.h"

#include "common/Constants.h"

namespace {
const QString kRespPrefix = QStringLiteral("resp_");
}

CPathName CSurveyPath::RespondentPath() const
{
    return CPathName(GetFolder() + kRespPrefix + GetTitle());
}

int CSurveyPath::FindRespondentPrefix() const
{
    return static_cast<int>(GetPath().indexOf(kRespPrefix));
}

QString CSurveyPath::DescriptorPath() const
{
    const int at = FindRespondentPrefix();
    if (at < 0)
        return GetPath();
    // Only the first "resp_" is removed, so "data/resp_north" gives "data/north" plus the
    // extension.
    return GetPath().left(at) + GetPath().mid(at + kRespPrefix.size()) + KConst::SurveyDescriptorExtension;
}

bool CSurveyPath::IsDescriptorPath() const
{
    const QString &path = GetPath();
    return path.contains(KConst::SurveyDescriptorExtension) || path.contains(QLatin1String(".x"))
        || path.contains(kRespPrefix);
}
