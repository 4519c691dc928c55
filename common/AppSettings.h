#pragma once

#include "common/RegistrySettings.h"

class CMediaRef;

// What the settings keep of the current survey: its position in the Change Survey list
// (-1 for none), its file path and the folder the Change Survey dialog lists.
struct SurveyChoice
{
    int listIndex = -1;
    QString surveyPath;
    QString dataFolder; // ends in a separator
};

// The program's named settings on top of the generic store.
class CAppSettings : public CRegistrySettings
{
public:
    // Value names.
    static constexpr QLatin1String CurrentSurveyPath{"Current Survey Path"};
    static constexpr QLatin1String DefaultSurveyFolder{"Default Survey Folder"};
    static constexpr QLatin1String CurrentSurveyIndex{"Current Survey Index"};
    static constexpr QLatin1String ReportOnMediaLabel{"Report On a Media Label"};
    static constexpr QLatin1String ReportOnMediaExists{"Report on a Media Exists"};
    static constexpr QLatin1String ReportOnMediaColor{"Report on a Media Color"};
    static constexpr QLatin1String ImagePath{"Image Path"};
    static constexpr QLatin1String ImageType{"Image Type"};
    // The base address of the help web site; no site comes with the program.
    static constexpr QLatin1String HelpSite{"Help Site Address"};

    // "Image Type": the survey's own logo, the user's picture file, or no picture.
    enum { ImageFromSurvey = 0, ImageFromUser = 1, ImageNone = 2 };

    QString GetKeyName() const override;
    bool GetBool(const QString &name, bool defaultValue) const override;

    // Current survey: path (default empty), then the folder (default: the path's folder
    // part), then the index (default -1). Returns the index.
    int LoadCurrentSurvey(SurveyChoice &choice) const;
    // Writes path, folder and index, in this order.
    void SaveCurrentSurvey(const SurveyChoice &choice);
    // Saves an empty choice: empty path and folder, index 0.
    void ClearCurrentSurvey();
    QString GetDefaultSurveyFolder(const QString &surveyPath) const;
    void WriteDefaultSurveyFolder(const QString &folder);
    int GetCurrentSurveyIndex() const;
    void WriteCurrentSurveyIndex(int index);

    // "Report on a Media" highlight: the label is set when the stored flag holds, else the
    // highlight is cleared; the colour defaults to the highlight's current one.
    void LoadReportOnMedia(CMediaRef &highlight) const;
    void SaveReportOnMedia(const CMediaRef &highlight);

    // Logo picture.
    QString GetImagePath() const;
    void WriteImagePath(const QString &path);
    void SetUserImage(const QString &path); // writes the path, then type 1
    void SetImageFromSurvey();
    void SetImageNone();
    bool IsImageFromSurvey() const;
    bool IsImageNone() const;

    // Display flags (every one false by default).
    bool GetShowSampleSize() const;
    bool GetShowGridKey() const;
    bool GetNoChangeSurveyOnStartup() const;
    bool GetShowRespondentColumn() const;
    bool GetShowNonRadioInMixIn() const;
    // The value named "Default to 2D Graphs": true means charts start three-dimensional.
    bool GetChartsStart3D() const;
};
