// The program's settings file, as the start-up reads it: the current survey, the "Report on a
// Media" highlight, the logo choice and the display flags.
#include "common/AppSettings.h"
#include "common/KelvoError.h"
#include "common/MediaRef.h"
#include "fuzz/FuzzSupport.h"

#include <QSettings>

namespace {

void Run(const uint8_t *data, size_t size)
{
    // Where the store keeps its file: the organisation is the last part of the key name.
    static const QString key = CAppSettings().GetKeyName();
    static const QString path =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, key.mid(key.lastIndexOf(QLatin1Char('\\')) + 1))
            .fileName();
    KFuzz::WriteInput(path, data, size);

    const CAppSettings settings;
    SurveyChoice choice;
    settings.LoadCurrentSurvey(choice);
    settings.GetDefaultSurveyFolder(choice.surveyPath);
    CMediaRef highlight;
    settings.LoadReportOnMedia(highlight);
    settings.GetImagePath();
    settings.IsImageFromSurvey();
    settings.IsImageNone();
    settings.GetShowSampleSize();
    settings.GetShowGridKey();
    settings.GetNoChangeSurveyOnStartup();
    settings.GetShowRespondentColumn();
    settings.GetShowNonRadioInMixIn();
    settings.GetChartsStart3D();
}

} // namespace

KELVO_FUZZ_MAIN(settings, Run)
