#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The spot rates and ratings the user gave the media of the buying reports, kept per survey in
// "params.zarn": a text-line file of 3n + 1 lines for n media, the count first ("%d"), then the
// n names, the n rates and the n ratings ("%f"), each in the order of the names.
class CZarnParams
{
public:
    virtual ~CZarnParams() = default;

    virtual double DefaultRating() const { return 0.0; }
    virtual double DefaultRate() const { return 0.0; }
    // The file becomes "params.zarn" in the folder (given with its trailing separator).
    virtual void SetFolder(const QString &folder);
    // Sizes rates and ratings to the names, every rate DefaultRate and every rating
    // DefaultRating.
    virtual void SetDefaults(const QStringList &names, QList<double> &rates, QList<double> &ratings) const;
    // Writes the file, whole or not at all. False when it could not be written, with the
    // message in error. A missing rate or rating is written as the default.
    virtual bool Save(const QStringList &names, const QList<double> &rates, const QList<double> &ratings,
                      QString *error = nullptr) const;
    // Copies the three lists into the object.
    virtual void SetData(const QStringList &names, const QList<double> &rates, const QList<double> &ratings);
    // Reads the lines written by FormatLines. Raises an error, leaving the lists as they were,
    // unless they are laid out as FormatLines lays them out: a whole count of at least 0, then
    // exactly the lines it needs, every rate and rating wholly a finite number.
    virtual void ParseLines(const QStringList &lines, QStringList &names, QList<double> &rates,
                            QList<double> &ratings) const;
    virtual void FormatLines(const QStringList &names, const QList<double> &rates,
                             const QList<double> &ratings, QStringList &lines) const;
    // The lines of medium i (counting from 1) of n: its rating and its rate.
    virtual int RatingLine(int i, int n) const { return i + 2 * n; }
    virtual int RateLine(int i, int n) const { return i + n; }
    // Reads the file into the object. False, with the lists emptied, when there is no file.
    // A file that is there but cannot be read (not a regular file, far too large), that ends
    // inside a line or whose lines are not as FormatLines writes them raises "The saved spot
    // rates and ratings <path> could not be read." (with the report's defaults), leaving the
    // object and the file unchanged.
    virtual bool Load();
    // The position of the name among the names, -1 when it is not there.
    virtual int IndexOf(const QString &name) const;

    QString GetPath() const { return m_path; }
    const QStringList &Names() const { return m_names; }
    const QList<double> &Rates() const { return m_rates; }
    const QList<double> &Ratings() const { return m_ratings; }

private:
    QString m_path;
    QStringList m_names;
    QList<double> m_rates;
    QList<double> m_ratings;
};
