#pragma once

#include <QList>
#include <QString>

// A list of unsigned numbers (the media or items last chosen in a report) kept in a file of
// the user's data folder, one "%d" line per value; an empty list is the absence of the file.
class CSavedIndexList : public QList<uint>
{
public:
    // Empties the list and sets the path to the user data folder of the subfolder (created
    // when missing) followed by the file name, then reads the file's whitespace-separated
    // decimal numbers up to its end or to the first text that is not a number. False, with
    // the list empty, when the file is missing or cannot be read. A folder that cannot be
    // found or made raises its error (shown once, by the command that asked).
    bool Load(const QString &subfolder, const QString &fileName);

    // False while no path is set. An empty list deletes the file. Otherwise the file is
    // replaced whole; when it cannot be written the user is told and false returned.
    bool Save();

    // Replaces the list with the values, then saves.
    bool CopyAndSave(const QList<uint> &values);

    QString GetPath() const { return m_path; }

private:
    QString m_path;
};
