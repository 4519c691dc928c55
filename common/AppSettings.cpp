/*
 * Maps the program's named values onto the inherited CRegistrySettings store. Each method reads or
 * writes one or a few values through GetString, GetInt and GetBool or their Write counterparts,
 * and passes the default used when a value is absent. The survey choice and the media highlight
 * are stored as groups of three values. The picture choice is a path plus a type number that the
 * Is queries compare.
 */
#include "common/AppSettings.h"

#include "common/Constants.h"
#include "common/PathName.h"
#include "common/MediaRef.h"

QString CAppSettings::GetKeyName() const
{
    return KConst::SettingsKeyName;
}

bool CAppSettings::GetBool(const QString &name, bool defaultValue) const
{
    // Only forwards to the base store; the override adds no behaviour.
    return CRegistrySettings::GetBool(name, defaultValue);
}

int CAppSettings::LoadCurrentSurvey(SurveyChoice &choice) const
{
    choice.surveyPath = GetString(CurrentSurveyPath, QString());
    // The path must be read first because the folder's default is derived from it when no folder
    // is stored.
    choice.dataFolder = GetDefaultSurveyFolder(choice.surveyPath);
    choice.listIndex = GetCurrentSurveyIndex();
    return choice.listIndex;
}

void CAppSettings::SaveCurrentSurvey(const SurveyChoice &choice)
{
    WriteString(CurrentSurveyPath, choice.surveyPath);
    WriteDefaultSurveyFolder(choice.dataFolder);
    WriteCurrentSurveyIndex(choice.listIndex);
}

void CAppSettings::ClearCurrentSurvey()
{
    SurveyChoice empty;
    // The explicit 0 overrides the struct's default of -1, so after clearing,
    // GetCurrentSurveyIndex returns 0 rather than its absent default.
    empty.listIndex = 0;
    SaveCurrentSurvey(empty);
}

QString CAppSettings::GetDefaultSurveyFolder(const QString &surveyPath) const
{
    return GetString(DefaultSurveyFolder, CPathName(surveyPath).GetFolder());
}

void CAppSettings::WriteDefaultSurveyFolder(const QString &folder)
{
    WriteString(DefaultSurveyFolder, folder);
}

int CAppSettings::GetCurrentSurveyIndex() const
{
    return GetInt(CurrentSurveyIndex, -1);
}

void CAppSettings::WriteCurrentSurveyIndex(int index)
{
    WriteInt(CurrentSurveyIndex, index);
}

void CAppSettings::LoadReportOnMedia(CMediaRef &highlight) const
{
    const QString label = GetString(ReportOnMediaLabel, QString());
    // The label is read in either case but kept only when the flag holds.
    if (GetBool(ReportOnMediaExists, false))
        highlight.SetName(label);
    else
        highlight.Clear();
    // The default is read after SetName or Clear has run, so it is whatever colour the highlight
    // holds at that point; colours up to 0x00FFFFFF pass through int unchanged.
    highlight.SetColor(static_cast<KColorRef>(
        GetInt(ReportOnMediaColor, static_cast<int>(highlight.GetColor()))));
}

void CAppSettings::SaveReportOnMedia(const CMediaRef &highlight)
{
    WriteString(ReportOnMediaLabel, highlight.GetName());
    WriteBool(ReportOnMediaExists, highlight.IsSet());
    WriteInt(ReportOnMediaColor, static_cast<int>(highlight.GetColor()));
}

QString CAppSettings::GetImagePath() const
{
    return GetString(ImagePath, QString());
}

void CAppSettings::WriteImagePath(const QString &path)
{
    WriteString(ImagePath, path);
}

void CAppSettings::SetUserImage(const QString &path)
{
    WriteImagePath(path);
    // The path is written before the type, so the type never points at an unwritten path.
    WriteInt(ImageType, ImageFromUser);
}

void CAppSettings::SetImageFromSurvey()
{
    WriteInt(ImageType, ImageFromSurvey);
}

void CAppSettings::SetImageNone()
{
    WriteInt(ImageType, ImageNone);
}

bool CAppSettings::IsImageFromSurvey() const
{
    // An absent type counts as the survey's logo. A stored value outside 0 to 2, such as 5, makes
    // both queries false.
    return GetInt(ImageType, ImageFromSurvey) == ImageFromSurvey;
}

bool CAppSettings::IsImageNone() const
{
    return GetInt(ImageType, ImageFromSurvey) == ImageNone;
}

bool CAppSettings::GetShowSampleSize() const
{
    return GetBool(KConst::ShowSampleSize, false);
}

bool CAppSettings::GetShowGridKey() const
{
    return GetBool(KConst::ShowGridKey, false);
}

bool CAppSettings::GetNoChangeSurveyOnStartup() const
{
    return GetBool(KConst::NoChangeSurveyOnStartup, false);
}

bool CAppSettings::GetShowRespondentColumn() const
{
    return GetBool(KConst::ShowRespCol, false);
}

bool CAppSettings::GetShowNonRadioInMixIn() const
{
    return GetBool(KConst::ShowNonRadioInMixIn, false);
}

bool CAppSettings::GetChartsStart3D() const
{
    return GetBool(KConst::DefaultTo2DGraphs, false);
}
