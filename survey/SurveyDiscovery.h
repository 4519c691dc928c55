#pragma once

#include "common/Constants.h"
#include "common/FileTitleList.h"
#include "survey/SurveyFileLocator.h"

#include <QString>
#include <QStringList>

// What the Change Survey dialog does, without the window: lists the surveys of a folder (this
// program's ".kelvo" files and the sibling format's ".hdm" files, each title once), turns a
// listed title into a survey path, and describes a survey in four lines.
class CSurveyDiscovery
{
public:
    // Listing and lookup order of the survey file extensions.
    static QStringList SurveyExtensions() { return {KConst::SurveyDescriptorExtension, QStringLiteral(".hdm")}; }
    // Shown when a survey's information cannot be read.
    static QString UnreadableText() { return QStringLiteral("The information of this survey cannot be read."); }

    CSurveyDiscovery();

    // Remembers the folder (ending in a separator) and lists the upper-cased titles of its
    // surveys, without extension, each once. Returns the titles.
    const QStringList &ListSurveyFiles(const QString &folder);
    const QStringList &Titles() const { return m_titles; }
    const QString &DataFolder() const { return m_folder; }

    // The record for the listed title at the index: the index, the folder, and the ".kelvo"
    // path when that file exists (in any letter case), else the ".hdm" path. An index outside
    // the list gives index -1 and leaves the path alone.
    void ResolveSurveyPath(int index, CSurveyFileLocator &record) const;

    // The four description lines of the survey at the path, joined with line breaks, and
    // whether it is of this program's own format. A survey that cannot be read is described
    // as unreadable.
    static QString Describe(const QString &path, bool &native);

private:
    QString m_folder;
    CFileTitleList m_titles;
};
